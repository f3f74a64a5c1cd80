#include "dbase/code_page.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <iconv.h>
#include <stdexcept>
#include <utility>

namespace dbase {

namespace {

struct DriverEntry {
    std::uint8_t driver;
    CodePage codePage;
};

// Language-driver bytes as dBASE IV/5, FoxPro and Visual FoxPro write them. Where several bytes
// name one code page, the first entry is the one we write: 0xC9 for 1251 (read the same way by
// python's dbfread and LibreOffice), 0x03 for 1252, 0x65 for 866.
constexpr std::array kDrivers{
    DriverEntry{0x01, 437},   DriverEntry{0x02, 850},  DriverEntry{0x03, 1252},
    DriverEntry{0x04, 10000}, DriverEntry{0x08, 865},  DriverEntry{0x09, 437},
    DriverEntry{0x0A, 850},   DriverEntry{0x0B, 437},  DriverEntry{0x0D, 437},
    DriverEntry{0x0E, 850},   DriverEntry{0x0F, 437},  DriverEntry{0x10, 850},
    DriverEntry{0x11, 437},   DriverEntry{0x12, 850},  DriverEntry{0x13, 932},
    DriverEntry{0x14, 850},   DriverEntry{0x15, 437},  DriverEntry{0x16, 850},
    DriverEntry{0x17, 865},   DriverEntry{0x18, 437},  DriverEntry{0x19, 437},
    DriverEntry{0x1A, 850},   DriverEntry{0x1B, 437},  DriverEntry{0x1C, 863},
    DriverEntry{0x1D, 850},   DriverEntry{0x1F, 852},  DriverEntry{0x22, 852},
    DriverEntry{0x23, 852},   DriverEntry{0x24, 860},  DriverEntry{0x25, 850},
    DriverEntry{0x65, 866},   DriverEntry{0x26, 866},  DriverEntry{0x37, 850},
    DriverEntry{0x40, 852},   DriverEntry{0x4D, 936},  DriverEntry{0x4E, 949},
    DriverEntry{0x4F, 950},   DriverEntry{0x50, 874},  DriverEntry{0x57, 1252},
    DriverEntry{0x58, 1252},  DriverEntry{0x59, 1252}, DriverEntry{0x64, 852},
    DriverEntry{0x66, 865},   DriverEntry{0x67, 861},  DriverEntry{0x6A, 737},
    DriverEntry{0x6B, 857},   DriverEntry{0x6C, 863},  DriverEntry{0x78, 950},
    DriverEntry{0x79, 949},   DriverEntry{0x7A, 936},  DriverEntry{0x7B, 932},
    DriverEntry{0x7C, 874},   DriverEntry{0x7D, 1255}, DriverEntry{0x7E, 1256},
    DriverEntry{0x96, 10007}, DriverEntry{0xC8, 1250}, DriverEntry{0xC9, 1251},
    DriverEntry{0xCA, 1254},  DriverEntry{0xCB, 1253}, DriverEntry{0xCC, 1257},
};

// Runs one iconv conversion over the whole input. Returns nullopt at the first sequence that
// cannot be converted, unless `replacement` is given: then that text stands for the offending
// input byte and conversion goes on after it.
std::optional<std::string> convert(void* descriptor, std::string_view input,
                                   const char* replacement) {
    auto* cd = static_cast<iconv_t>(descriptor);
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    std::string output;
    std::array<char, 1024> buffer{};
    char* in = const_cast<char*>(input.data());
    size_t inLeft = input.size();
    while (inLeft > 0) {
        char* out = buffer.data();
        size_t outLeft = buffer.size();
        const size_t rc = iconv(cd, &in, &inLeft, &out, &outLeft);
        const int error = errno;
        output.append(buffer.data(), buffer.size() - outLeft);
        if (rc != static_cast<size_t>(-1) || error == E2BIG)
            continue;
        // EILSEQ, or EINVAL for a sequence cut short at the end of the input
        if (replacement == nullptr)
            return std::nullopt;
        output += replacement;
        ++in;
        --inLeft;
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
    return output;
}

} // namespace

std::optional<CodePage> codePageOfLanguageDriver(std::uint8_t driver) {
    for (const DriverEntry& entry : kDrivers)
        if (entry.driver == driver)
            return entry.codePage;
    return std::nullopt;
}

std::optional<std::uint8_t> languageDriverOfCodePage(CodePage codePage) {
    if (codePage == kKazakhCodePage)
        codePage = 1251;
    for (const DriverEntry& entry : kDrivers)
        if (entry.codePage == codePage)
            return entry.driver;
    return std::nullopt;
}

std::string codePageName(CodePage codePage) {
    switch (codePage) {
    case kKazakhCodePage:
        return "RK1048";
    case 65001:
        return "UTF-8";
    case 54936:
        return "GB18030";
    case 936:
        return "GBK";
    case 950:
        return "BIG5";
    case 10000:
        return "MACINTOSH";
    case 10007:
        return "MAC-CYRILLIC";
    default:
        return "CP" + std::to_string(codePage);
    }
}

std::optional<CodePage> codePageOfName(std::string_view name) {
    while (!name.empty() && std::isspace(static_cast<unsigned char>(name.front())) != 0)
        name.remove_prefix(1);
    while (!name.empty() && std::isspace(static_cast<unsigned char>(name.back())) != 0)
        name.remove_suffix(1);
    std::string upper(name);
    for (char& c : upper)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    for (const std::string_view kazakh : {"RK1048", "KZ-1048", "KZ1048", "STRK1048-2002"})
        if (upper == kazakh)
            return kKazakhCodePage;
    if (upper == "UTF-8" || upper == "UTF8")
        return 65001;
    std::string_view number = upper;
    for (const std::string_view prefix : {"WINDOWS-", "ANSI ", "CP"})
        if (number.substr(0, prefix.size()) == prefix) {
            number.remove_prefix(prefix.size());
            break;
        }
    if (number.empty() || number.size() > 5 ||
        !std::all_of(number.begin(), number.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    const CodePage codePage = std::stoi(std::string(number));
    try {
        TextCodec probe(codePage);
    } catch (const std::invalid_argument&) {
        return std::nullopt;
    }
    return codePage;
}

TextCodec::TextCodec(CodePage codePage) : codePage_(codePage) {
    const std::string name = codePageName(codePage);
    iconv_t to = iconv_open("UTF-8", name.c_str());
    iconv_t from = iconv_open(name.c_str(), "UTF-8");
    if (to == reinterpret_cast<iconv_t>(-1) || from == reinterpret_cast<iconv_t>(-1)) {
        if (to != reinterpret_cast<iconv_t>(-1))
            iconv_close(to);
        if (from != reinterpret_cast<iconv_t>(-1))
            iconv_close(from);
        throw std::invalid_argument("code page " + std::to_string(codePage) +
                                    " cannot be converted on this system");
    }
    toUtf8_ = to;
    fromUtf8_ = from;
}

TextCodec::~TextCodec() {
    release();
}

TextCodec::TextCodec(TextCodec&& other) noexcept
    : codePage_(other.codePage_), toUtf8_(std::exchange(other.toUtf8_, nullptr)),
      fromUtf8_(std::exchange(other.fromUtf8_, nullptr)) {}

TextCodec& TextCodec::operator=(TextCodec&& other) noexcept {
    if (this != &other) {
        release();
        codePage_ = other.codePage_;
        toUtf8_ = std::exchange(other.toUtf8_, nullptr);
        fromUtf8_ = std::exchange(other.fromUtf8_, nullptr);
    }
    return *this;
}

void TextCodec::release() noexcept {
    if (toUtf8_ != nullptr)
        iconv_close(static_cast<iconv_t>(toUtf8_));
    if (fromUtf8_ != nullptr)
        iconv_close(static_cast<iconv_t>(fromUtf8_));
    toUtf8_ = fromUtf8_ = nullptr;
}

namespace {
bool isAscii(std::string_view text) {
    for (const char c : text)
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    return true;
}
} // namespace

std::optional<std::string> TextCodec::decode(std::string_view bytes) const {
    // Every code page we meet is ASCII-compatible: plain ASCII needs no conversion.
    if (isAscii(bytes))
        return std::string(bytes);
    return convert(toUtf8_, bytes, nullptr);
}

std::string TextCodec::decodeLenient(std::string_view bytes) const {
    if (isAscii(bytes))
        return std::string(bytes);
    return *convert(toUtf8_, bytes, "\xEF\xBF\xBD");
}

std::optional<std::string> TextCodec::encode(std::string_view utf8) const {
    if (isAscii(utf8))
        return std::string(utf8);
    return convert(fromUtf8_, utf8, nullptr);
}

} // namespace dbase
