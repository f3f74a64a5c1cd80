#include "coursedb/table.h"

#include "coursedb/plain_text.h"

namespace coursedb {

std::optional<std::size_t> Table::findColumn(std::string_view wanted) const {
    for (std::size_t i = 0; i < columns.size(); ++i)
        if (equalsIgnoringAsciiCase(columns[i].name, wanted))
            return i;
    return std::nullopt;
}

} // namespace coursedb
