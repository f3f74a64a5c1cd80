#pragma once
// Code pages of dBASE tables: the language-driver byte (offset 29 of the table header) named as
// a Windows code page number, the names of code pages (as a .cpg file beside a table gives them,
// see dbase/code_page_file.h), and the conversion of field text between a code page and UTF-8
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

// RK1048 (KZ-1048), the Kazakh code page: 1251 with 16 rarely used Serbian, Macedonian,
// Ukrainian and Belarusian letters (Ќ Ћ Ў Ј Ґ Є Ї Ѕ and their small forms) replaced by the
// Kazakh letters Қ Һ Ұ Ә Ө Ғ Ү Ң (and small), so Russian text is byte-identical. It has
// no Windows number and no language-driver byte of its own: we number it 1048, and tables in it
// carry the 1251 driver byte (old readers still read the Russian) and a .cpg naming "RK1048".
inline constexpr CodePage kKazakhCodePage = 1048;

// The code page of the tables coursebook creates for learners' records (the builder's register,
// a new trajectory table, the work tables): it holds Kazakh, Russian and English names.
inline constexpr CodePage kRecordsCodePage = kKazakhCodePage;

// The code page a language-driver byte stands for; nullopt for 0 and for bytes we do not know.
std::optional<CodePage> codePageOfLanguageDriver(std::uint8_t driver);

// The language-driver byte we write for a code page; nullopt when no dBASE driver names it
// (such a code page can be read with, but not created with). RK1048 gets the 1251 byte.
std::optional<std::uint8_t> languageDriverOfCodePage(CodePage codePage);

// The code page's name as iconv and .cpg files spell it: "RK1048", "UTF-8", "CP1251" ...
std::string codePageName(CodePage codePage);

// The code page a name stands for, letter case and surrounding blanks aside: the names above,
// "KZ-1048", "STRK1048-2002", "UTF8", "WINDOWS-1251", "ANSI 1251" or a bare number ("1251").
// nullopt for any other text, and for a number iconv cannot convert.
std::optional<CodePage> codePageOfName(std::string_view name);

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
