#pragma once
// Decoding of the text bytes Jet stores in text and memo fields into UTF-8.
//
// Jet 4 stores UTF-16LE, or, when the bytes begin with FF FE, the "compressed" form:
// runs of one byte per character (U+0000..U+00FF) and runs of UTF-16LE code units,
// each 00 byte switching between the two. Jet 3 stores single bytes in a code page
// the file does not record. Neither function throws on odd input: an unpaired
// surrogate, a dangling byte or a byte the code page lacks becomes U+FFFD.
#include <iconv.h>
#include <string>
#include <string_view>

namespace coursedb {

// Jet 4 text or memo bytes (plain or compressed UTF-16LE) to UTF-8. Characters beyond
// the Basic Multilingual Plane (surrogate pairs) are kept.
std::string decodeJet4Text(std::string_view stored);

// Jet 3 text or memo bytes in one code page to UTF-8, the converter opened once for every text.
class Jet3TextDecoder {
public:
    // `charset`: an iconv name such as "CP1252"; throws DataError when iconv does not know it.
    explicit Jet3TextDecoder(const char* charset);
    ~Jet3TextDecoder();
    Jet3TextDecoder(const Jet3TextDecoder&) = delete;
    Jet3TextDecoder& operator=(const Jet3TextDecoder&) = delete;

    std::string operator()(std::string_view stored) const;

private:
    iconv_t converter_;
};

// Jet 3 text or memo bytes in code page `charset` to UTF-8 (one text: Jet3TextDecoder for
// many). Throws DataError when iconv does not know `charset`.
std::string decodeJet3Text(std::string_view stored, const char* charset);

} // namespace coursedb
