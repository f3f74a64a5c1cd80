#pragma once
// Code pages of dBASE tables: the language-driver byte (offset 29 of the table header) named as
// a Windows code page number, and the conversion of field text between that code page and UTF-8
// (through glibc's iconv).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace dbase {

// A Windows code page number: 437, 850, 866, 1250, 1251, 1252 ... ; 65001 is UTF-8, 54936 is
// GB18030, 936 is GBK, 950 is Big5.
using CodePage = int;

// The code page tables get when their language-driver byte is 0 or unknown and the caller names
// none: the Cyrillic Windows code page of the courses this program plays.
inline constexpr CodePage kDefaultCodePage = 1251;

// The code page a language-driver byte stands for; nullopt for 0 and for bytes we do not know.
std::optional<CodePage> codePageOfLanguageDriver(std::uint8_t driver);

// The language-driver byte we write for a code page; nullopt when no dBASE driver names it
// (such a code page can be read with, but not created with).
std::optional<std::uint8_t> languageDriverOfCodePage(CodePage codePage);

// Converts text between one code page and UTF-8. Owns two iconv descriptors; movable.
class TextCodec {
public:
    // Throws std::invalid_argument when iconv knows no conversion for the code page.
    explicit TextCodec(CodePage codePage);
    ~TextCodec();
    TextCodec(TextCodec&& other) noexcept;
    TextCodec& operator=(TextCodec&& other) noexcept;
    TextCodec(const TextCodec&) = delete;
    TextCodec& operator=(const TextCodec&) = delete;

    CodePage codePage() const { return codePage_; }

    // Bytes in the code page -> UTF-8; nullopt when a byte has no meaning in the code page.
    std::optional<std::string> decode(std::string_view bytes) const;
    // Like decode, but a byte without meaning becomes U+FFFD, so reading never fails.
    std::string decodeLenient(std::string_view bytes) const;
    // UTF-8 -> bytes in the code page; nullopt when a character does not exist in the code page
    // or the text is not valid UTF-8.
    std::optional<std::string> encode(std::string_view utf8) const;

private:
    void release() noexcept;

    CodePage codePage_ = 0;
    void* toUtf8_ = nullptr;   // iconv_t
    void* fromUtf8_ = nullptr; // iconv_t
};

} // namespace dbase
