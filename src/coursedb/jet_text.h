#pragma once
// Decoding of the text bytes Jet stores in text and memo fields into UTF-8.
//
// Jet 4 stores UTF-16LE, or, when the bytes begin with FF FE, the "compressed" form:
// runs of one byte per character (U+0000..U+00FF) and runs of UTF-16LE code units,
// each 00 byte switching between the two. Jet 3 stores single bytes in a code page
// the file does not record. Neither function throws on odd input: an unpaired
// surrogate, a dangling byte or a byte the code page lacks becomes U+FFFD.
#include <string>
#include <string_view>

namespace coursedb {

// Jet 4 text or memo bytes (plain or compressed UTF-16LE) to UTF-8. Characters beyond
// the Basic Multilingual Plane (surrogate pairs) are kept.
std::string decodeJet4Text(std::string_view stored);

// Jet 3 text or memo bytes in code page `charset` (an iconv name such as "CP1252") to
// UTF-8. Throws DataError when iconv does not know `charset`.
std::string decodeJet3Text(std::string_view stored, const char* charset);

} // namespace coursedb
