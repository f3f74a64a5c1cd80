/*
 * Replaces every C0 control byte, DEL and two-byte C1 sequence of a UTF-8 string with U+FFFD in
 * one pass. All other bytes are copied as they are, so multibyte characters pass through whole.
 */
#include "printable_text.h"

namespace report {

namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD"; // U+FFFD

bool isC0OrDelete(unsigned char byte) {
    return byte < 0x20 || byte == 0x7F;
}

// U+0080-U+009F in UTF-8: C2 80 to C2 9F.
bool isC1At(std::string_view text, std::size_t i) {
    return static_cast<unsigned char>(text[i]) == 0xC2 && i + 1 < text.size() &&
           static_cast<unsigned char>(text[i + 1]) >= 0x80 &&
           static_cast<unsigned char>(text[i + 1]) <= 0x9F;
}

} // namespace

std::string printableText(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        if (isC0OrDelete(static_cast<unsigned char>(utf8[i]))) {
            out += kReplacement;
        } else if (isC1At(utf8, i)) {
            out += kReplacement;
            // Skips the C1 character's second byte, so C2 85 yields one replacement.
            ++i;
        } else {
            out += utf8[i];
        }
    }
    return out;
}

} // namespace report
