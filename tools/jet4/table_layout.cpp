#include "table_layout.h"

#include "coursedb/jet_format.h"

namespace jet4 {
namespace {

namespace jet = coursedb::jet;

struct TypeFacts {
    std::uint8_t code;
    std::uint16_t fixedSize; // 0 for variable columns and Yes/No
    bool variable;
    bool longValue;
    bool compressible;
};

TypeFacts factsOf(ColumnType type) {
    switch (type) {
    case ColumnType::YesNo:
        return {jet::kBooleanType, 0, false, false, false};
    case ColumnType::Integer:
        return {jet::kIntegerType, 2, false, false, false};
    case ColumnType::LongInteger:
        return {jet::kLongIntegerType, 4, false, false, false};
    case ColumnType::Double:
        return {jet::kDoubleType, 8, false, false, false};
    case ColumnType::DateTime:
        return {jet::kDateTimeType, 8, false, false, false};
    case ColumnType::Binary:
        return {jet::kBinaryType, 0, true, false, false};
    case ColumnType::Text:
        return {jet::kTextType, 0, true, false, true};
    case ColumnType::OleObject:
        return {jet::kOleType, 0, true, true, false};
    case ColumnType::Memo:
        return {jet::kMemoType, 0, true, true, true};
    }
    return {};
}

std::uint16_t declaredLengthOf(const Column& column, const TypeFacts& facts) {
    switch (column.type) {
    case ColumnType::Text:
        return static_cast<std::uint16_t>(2 * column.textLength);
    case ColumnType::Binary:
        return 255;
    case ColumnType::YesNo:
        return 1;
    default:
        return facts.fixedSize;
    }
}

} // namespace

TableLayout layOutTable(const std::vector<Column>& columns) {
    TableLayout table;
    for (const auto& column : columns) {
        const auto facts = factsOf(column.type);
        ColumnLayout layout;
        layout.column = column;
        layout.typeCode = facts.code;
        layout.number = static_cast<std::uint16_t>(table.columns.size());
        layout.variable = facts.variable;
        layout.longValue = facts.longValue;
        layout.compressible = facts.compressible;
        layout.declaredLength = declaredLengthOf(column, facts);
        if (facts.variable) {
            layout.variableSlot = table.variableCount++;
        } else {
            layout.fixedOffset = table.fixedAreaSize;
            layout.fixedSize = facts.fixedSize;
            table.fixedAreaSize = static_cast<std::uint16_t>(table.fixedAreaSize + facts.fixedSize);
        }
        table.columns.push_back(std::move(layout));
    }
    return table;
}

} // namespace jet4
