#pragma once
// The codes of blocks, modules and units (`kodbl`, `kodmod`, `kodun`): text of two
// decimal digits in a well-made course ("01" to "99"), but used as they stand wherever a
// code is copied, so a code stored as "1" stays "1".
#include <optional>
#include <string>
#include <string_view>

namespace content {

// The three codes that name one unit.
struct UnitCodes {
    std::string kodbl;
    std::string kodmod;
    std::string kodun;
    bool operator==(const UnitCodes&) const = default;
};

// True for exactly two decimal digits.
bool isTwoDigitCode(std::string_view code);

// A code read as an integer, as the content browser does: optional blanks around an
// optional sign and decimal digits. std::nullopt for anything else or a value beyond int.
std::optional<int> codeAsInteger(std::string_view code);

// The decimal text of n, with "0" put in front when n <= 9: 0 -> "00", 7 -> "07",
// 100 -> "100" (and -1 -> "0-1", as the rule gives).
std::string codeFromInteger(int n);

} // namespace content
