#include "dbase/json_dump.h"

#include "dbase/field_value.h"

#include <cerrno>
#include <cstdlib>

namespace dbase {

namespace {

using Json = nlohmann::ordered_json;

constexpr std::string_view kWhitespace = " \t\n\r\v\f";

Json rawValue(std::string_view bytes) {
    return Json{{"base64", base64(bytes)}};
}

std::optional<long long> parseInteger(std::string_view text) {
    if (text.empty())
        return std::nullopt;
    std::size_t at = (text[0] == '-' || text[0] == '+') ? 1 : 0;
    if (at == text.size())
        return std::nullopt;
    std::string digits(text.substr(0, at));
    bool previousDigit = false;
    for (; at < text.size(); ++at) {
        const char c = text[at];
        if (c >= '0' && c <= '9') {
            digits += c;
            previousDigit = true;
        } else if (c == '_' && previousDigit && at + 1 < text.size()) {
            previousDigit = false;
        } else {
            return std::nullopt;
        }
    }
    errno = 0;
    char* end = nullptr;
    const long long value = std::strtoll(digits.c_str(), &end, 10);
    if (errno != 0 || *end != '\0')
        return std::nullopt;
    return value;
}

std::optional<double> parseFloat(std::string text) {
    for (char& c : text)
        if (c == ',')
            c = '.';
    if (text.empty())
        return std::nullopt;
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    if (*end != '\0')
        return std::nullopt;
    return value;
}

Json numberValue(std::string_view raw, bool integerFirst) {
    const std::string_view text = trim(trim(raw, kWhitespace), "*");
    if (trim(text, kWhitespace).empty())
        return nullptr;
    if (integerFirst)
        if (const auto integer = parseInteger(trim(text, kWhitespace)))
            return *integer;
    if (const auto real = parseFloat(std::string(trim(text, kWhitespace))))
        return *real;
    return rawValue(raw);
}

bool isLeapYear(long year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

Json dateValue(std::string_view raw) {
    const auto part = [&](std::size_t at, std::size_t length) {
        return raw.size() >= at + length ? parseInteger(trim(raw.substr(at, length), kWhitespace))
                                         : std::nullopt;
    };
    const auto year = part(0, 4);
    const auto month = part(4, 2);
    const auto day = part(6, 2);
    static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (year && month && day && *year >= 1 && *year <= 9999 && *month >= 1 && *month <= 12 &&
        *day >= 1 &&
        *day <= kDays[*month - 1] + (*month == 2 && isLeapYear(static_cast<long>(*year)) ? 1 : 0)) {
        char text[48];
        std::snprintf(text, sizeof text, "%04lld-%02lld-%02lld", *year, *month, *day);
        return text;
    }
    if (trim(raw, " 0").empty())
        return nullptr;
    return rawValue(raw);
}

Json textValue(const TextCodec& codec, std::string_view bytes) {
    if (const auto text = codec.decode(bytes))
        return *text;
    return rawValue(bytes);
}

Json fieldValue(const Table& table, int field, const TextCodec& codec) {
    const FieldDef& def = table.fields()[static_cast<std::size_t>(field)];
    const bool visualFoxPro =
        table.version() == 0x30 || table.version() == 0x31 || table.version() == 0x32;
    const bool level7 = (table.version() & 0x07) == 0x04;
    const bool memo = def.type == 'M' || def.type == 'G' || def.type == 'P' || def.type == 'W' ||
                      (def.type == 'B' && !visualFoxPro);
    try {
        if (memo) {
            if (table.isBlank(field))
                return nullptr;
            const std::string bytes = table.bytes(field);
            return def.type == 'M' ? textValue(codec, bytes) : rawValue(bytes);
        }
        const std::string raw = table.bytes(field);
        switch (def.type) {
        case 'C':
        case 'V':
            return textValue(codec, trimRight(raw, std::string_view(" \0", 2)));
        case 'N':
            return numberValue(raw, true);
        case 'F':
            return numberValue(raw, false);
        case 'D':
            return dateValue(raw);
        case 'L':
            switch (classifyLogical(raw.empty() ? ' ' : raw[0])) {
            case LogicalByte::True:
                return true;
            case LogicalByte::False:
                return false;
            case LogicalByte::Empty:
                if (raw.empty() || raw[0] != '\0')
                    return nullptr;
                break;
            case LogicalByte::Invalid:
                break;
            }
            return rawValue(raw);
        case 'I':
        case '+':
            return raw.size() == 4 ? Json(storedInteger(raw, level7)) : rawValue(raw);
        case 'O':
        case 'B':
            return raw.size() == 8 ? Json(doubleLE(raw)) : rawValue(raw);
        case 'Y':
            return raw.size() == 8 ? Json{{"decimal", currencyText(int64LE(raw))}} : rawValue(raw);
        case 'T':
        case '@':
            if (raw.size() != 8)
                return rawValue(raw);
            if (const auto iso = storedDateTimeIso(def.type, raw))
                return *iso;
            return nullptr;
        default:
            return rawValue(raw);
        }
    } catch (const DataError& error) {
        return Json{{"error", error.what()}};
    }
}

} // namespace

std::string base64(std::string_view bytes) {
    static const char kAlphabet[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const auto byte = [&](std::size_t k) {
            return k < bytes.size() ? static_cast<unsigned char>(bytes[k]) : 0u;
        };
        const unsigned triple = byte(i) << 16 | byte(i + 1) << 8 | byte(i + 2);
        out += kAlphabet[(triple >> 18) & 63];
        out += kAlphabet[(triple >> 12) & 63];
        out += i + 1 < bytes.size() ? kAlphabet[(triple >> 6) & 63] : '=';
        out += i + 2 < bytes.size() ? kAlphabet[triple & 63] : '=';
    }
    return out;
}

Json fieldsJson(const Table& table) {
    Json fields = Json::array();
    for (const FieldDef& field : table.fields())
        fields.push_back({{"name", field.name},
                          {"type", std::string(1, field.type)},
                          {"length", field.length},
                          {"decimal_count", field.decimals}});
    return fields;
}

Json recordsJson(Table& table) {
    const TextCodec codec(table.codePage());
    Json records = Json::array();
    table.first();
    for (long i = 0; i < table.recordCount(); ++i) {
        if (i > 0)
            table.next();
        Json record = Json::object();
        for (int field = 0; field < table.fieldCount(); ++field)
            record[table.fields()[static_cast<std::size_t>(field)].name] =
                fieldValue(table, field, codec);
        records.push_back(std::move(record));
    }
    return records;
}

Json tableJson(Table& table) {
    return Json{{"fields", fieldsJson(table)}, {"records", recordsJson(table)}};
}

} // namespace dbase
