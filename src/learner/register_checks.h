#pragma once
// The checks of a registration that every records store makes alike: whether a login or a name
// can be stored in a field of a code page and a width, and the name cut to fit. The server store
// checks against the widths and code page of the tables a classroom is exported to, so that every
// learner it registers can move back into dBASE tables unchanged.
#include "dbase/code_page.h"
#include "learner/learner_register.h"

#include <optional>
#include <string>
#include <vector>

class QCollator;

namespace learner {

// Width of `fio` in the registers coursebook makes.
inline constexpr int kNameWidth = 100;

// A character field that a text must fit into.
struct FieldRoom {
    dbase::CodePage codePage;
    int width;
};

// An outcome refused for `refusal`.
RegistrationOutcome refused(Refusal refusal, int limit = 0,
                            std::vector<std::string> unstorable = {});

// The name an attempt registers under: the new learner's, or the one chosen from the register.
const std::string& attemptedName(const RegistrationAttempt& attempt);

// The refusal of an attempt without a login or a name; nullopt when both are given.
std::optional<RegistrationOutcome> checkFilledIn(const RegistrationAttempt& attempt);

// The characters of `text` that the code page cannot store, each once, in the order of the text.
std::vector<std::string> unstorableCharacters(const std::string& text, dbase::CodePage codePage);

// The refusal for a login that some field cannot hold, or nullopt when every field can.
std::optional<RegistrationOutcome> checkLoginFits(const std::string& login,
                                                  const std::vector<FieldRoom>& rooms);

// The longest beginning of `name` that fits the field, cut between whole letters (grapheme
// clusters, so a letter keeps its accents), in its stored form. `name` must be encodable.
std::string cutToFit(const std::string& name, const FieldRoom& room);

// Sorts register names by `collator`, names that compare equal staying in register order.
void sortNames(std::vector<std::string>& names, const QCollator& collator);

} // namespace learner
