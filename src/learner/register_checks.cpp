/*
 * Registration checks shared by records stores, built on dbase::TextCodec. checkFilledIn and
 * checkLoginFits each return a refused outcome or nullopt. unstorableCharacters lists what a code
 * page cannot encode. cutToFit shortens a name to a field's width in encoded bytes, and sortNames
 * orders register names with a QCollator.
 */
#include "learner/register_checks.h"

#include "learner/trajectory.h"

#include <QCollator>
#include <QString>
#include <QTextBoundaryFinder>

#include <algorithm>

namespace learner {

RegistrationOutcome refused(Refusal refusal, int limit, std::vector<std::string> unstorable) {
    return {refusal, limit, std::move(unstorable), false, std::nullopt};
}

const std::string& attemptedName(const RegistrationAttempt& attempt) {
    return attempt.newLearner ? attempt.newName : attempt.chosenName;
}

std::optional<RegistrationOutcome> checkFilledIn(const RegistrationAttempt& attempt) {
    if (attempt.login.empty())
        return refused(Refusal::EmptyLogin);
    if (attemptedName(attempt).empty())
        return refused(Refusal::EmptyName);
    return std::nullopt;
}

std::vector<std::string> unstorableCharacters(const std::string& text, dbase::CodePage codePage) {
    const dbase::TextCodec codec(codePage);
    std::vector<std::string> unstorable;
    // The text is walked by code point and each character is encoded alone; a character the code
    // page lacks is listed once however often it occurs, e.g. "x€€" gives ["€"] when € is not
    // encodable.
    for (const char32_t character : QString::fromStdString(text).toStdU32String()) {
        std::string utf8 = QString::fromUcs4(&character, 1).toStdString();
        if (!codec.encode(utf8) &&
            std::find(unstorable.begin(), unstorable.end(), utf8) == unstorable.end()) {
            unstorable.push_back(std::move(utf8));
        }
    }
    return unstorable;
}

std::optional<RegistrationOutcome> checkLoginFits(const std::string& login,
                                                  const std::vector<FieldRoom>& rooms) {
    // The narrowest width is found first, so LoginTooLong reports the smallest width among all
    // rooms rather than the room that failed; with no rooms the loop never runs and the end
    // iterator is never read.
    const auto narrowest = std::min_element(rooms.begin(), rooms.end(),
                                            [](auto& a, auto& b) { return a.width < b.width; });
    for (const auto& room : rooms) {
        const auto encoded = dbase::TextCodec(room.codePage).encode(login);
        if (!encoded)
            return refused(Refusal::LoginNotEncodable, 0,
                           unstorableCharacters(login, room.codePage));
        // Width counts encoded bytes, not characters.
        if (static_cast<int>(encoded->size()) > room.width)
            return refused(Refusal::LoginTooLong, narrowest->width);
    }
    return std::nullopt;
}

std::string cutToFit(const std::string& name, const FieldRoom& room) {
    const dbase::TextCodec codec(room.codePage);
    // The encode result is dereferenced unchecked, relying on the precondition that the name is
    // encodable.
    if (static_cast<int>(codec.encode(name)->size()) <= room.width)
        return name;
    const QString text = QString::fromStdString(name);
    QTextBoundaryFinder letters(QTextBoundaryFinder::Grapheme, text);
    qsizetype fits = 0;
    // The prefix grows one grapheme boundary at a time until one overflows, e.g. width 3 and a
    // name of four one-byte letters keeps three; if the first letter alone overflows, fits stays 0
    // and the result is empty.
    while (letters.toNextBoundary() >= 0) {
        const auto encoded = codec.encode(text.left(letters.position()).toStdString());
        if (static_cast<int>(encoded->size()) > room.width)
            break;
        fits = letters.position();
    }
    // storedForm drops any spaces the cut leaves at the end.
    return storedForm(text.left(fits).toStdString());
}

void sortNames(std::vector<std::string>& names, const QCollator& collator) {
    // A stable sort keeps names that compare equal in register order.
    std::stable_sort(names.begin(), names.end(), [&](const std::string& a, const std::string& b) {
        return collator.compare(QString::fromStdString(a), QString::fromStdString(b)) < 0;
    });
}

} // namespace learner
