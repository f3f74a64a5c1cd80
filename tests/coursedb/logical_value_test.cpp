#include "common/data_error.h"
#include "coursedb/logical_value.h"

#include <gtest/gtest.h>

using coursedb::Cell;
using coursedb::ColumnType;
using coursedb::logicalValue;

namespace {

struct LogicalCase {
    Cell cell;
    ColumnType type;
    std::optional<bool> expected;
};

TEST(LogicalValue, YesNoNumbersAndTextTellEmptyFromFalse) {
    const LogicalCase cases[] = {
        {"1", ColumnType::Boolean, true},
        {"0", ColumnType::Boolean, false},
        {"0", ColumnType::Integer, false},
        {"-1", ColumnType::Integer, true},
        {"2", ColumnType::Byte, true},
        {"0.0000", ColumnType::Currency, false},
        {"0.5", ColumnType::Double, true},
        {std::nullopt, ColumnType::LongInteger, std::nullopt},
        {"True", ColumnType::Text, true},
        {"FALSE", ColumnType::Text, false},
        {"1", ColumnType::Text, true},
        {"0", ColumnType::Text, false},
        {" 0 ", ColumnType::Text, false},
        {"", ColumnType::Text, std::nullopt},
        {"  ", ColumnType::Text, std::nullopt},
        {std::nullopt, ColumnType::Text, std::nullopt},
        {"true", ColumnType::Memo, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(logicalValue(c.cell, c.type, "f"), c.expected)
            << "cell \"" << c.cell.value_or("NULL") << "\"";
}

TEST(LogicalValue, OtherValuesAreADataErrorNamingTheFieldAndValue) {
    try {
        logicalValue("yes please", ColumnType::Text, "unit.mdb: table \"kb\", field \"kaz\"");
        FAIL() << "accepted a text that is no truth value";
    } catch (const DataError& error) {
        const std::string message = error.what();
        EXPECT_NE(message.find("unit.mdb: table \"kb\", field \"kaz\""), std::string::npos);
        EXPECT_NE(message.find("yes please"), std::string::npos);
    }
    EXPECT_THROW(logicalValue("2015-06-24", ColumnType::DateTime, "f"), DataError);
    EXPECT_THROW(logicalValue("", ColumnType::Ole, "f"), DataError);
}

} // namespace
