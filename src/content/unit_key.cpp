#include "content/unit_key.h"

#include "coursedb/plain_text.h"

namespace content {

std::string unitKey(const UnitCodes& codes) {
    return codes.kodbl + "x" + codes.kodmod + "x" + codes.kodun;
}

UnitCodes splitUnitKey(std::string_view key) {
    key = coursedb::withoutSurroundingBlanks(key);
    UnitCodes codes;
    std::string* const parts[] = {&codes.kodbl, &codes.kodmod, &codes.kodun};
    std::size_t part = 0;
    for (const char c : key) {
        if (c == 'x')
            ++part;
        else if (part < 3)
            *parts[part] += c;
    }
    return codes;
}

} // namespace content
