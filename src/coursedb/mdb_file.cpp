#include "coursedb/mdb_file.h"

#include "common/data_error.h"
#include "coursedb/jet_text.h"
#include "coursedb/plain_text.h"

// libmdb 1.0.0 includes glib inside its extern "C" block: glib and iconv come first.
#include <glib.h>
#include <iconv.h>
#include <mdbtools.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace coursedb {
namespace {

constexpr int rowOffsetMask = 0x1FFF;
// The first 4 bytes of a memo or OLE header: flags in the top two bits, the length below.
constexpr long longValueLengthMask = 0x3FFFFFFF;
// Memory reserved ahead for one long value at the most; a damaged header may claim 1 GiB.
constexpr std::size_t longValueReserveLimit = 16 << 20;
constexpr std::size_t longValueChunk = 2 * MDB_PGSIZE; // one LVAL row never exceeds a page

ColumnType columnType(int libmdbType) {
    switch (libmdbType) {
    case MDB_BOOL:
        return ColumnType::Boolean;
    case MDB_BYTE:
        return ColumnType::Byte;
    case MDB_INT:
        return ColumnType::Integer;
    case MDB_LONGINT:
        return ColumnType::LongInteger;
    case MDB_MONEY:
        return ColumnType::Currency;
    case MDB_FLOAT:
        return ColumnType::Single;
    case MDB_DOUBLE:
        return ColumnType::Double;
    case MDB_DATETIME:
        return ColumnType::DateTime;
    case MDB_BINARY:
        return ColumnType::Binary;
    case MDB_TEXT:
        return ColumnType::Text;
    case MDB_OLE:
        return ColumnType::Ole;
    case MDB_MEMO:
        return ColumnType::Memo;
    case MDB_REPID:
        return ColumnType::ReplicationId;
    case MDB_NUMERIC:
        return ColumnType::Numeric;
    default:
        return ColumnType::Other;
    }
}

// Columns whose value libmdb turns into text for us (numbers, dates, ids).
bool readThroughBinding(ColumnType type) {
    switch (type) {
    case ColumnType::Boolean:
    case ColumnType::Binary:
    case ColumnType::Text:
    case ColumnType::Ole:
    case ColumnType::Memo:
        return false;
    default:
        return true;
    }
}

struct TableDefCloser {
    void operator()(MdbTableDef* table) const { mdb_free_tabledef(table); }
};
using TableDefPtr = std::unique_ptr<MdbTableDef, TableDefCloser>;

} // namespace

struct MdbFile::Handle {
    MdbHandle* mdb = nullptr;
    ~Handle() {
        if (mdb)
            mdb_close(mdb);
    }
};

MdbFile::MdbFile(const std::filesystem::path& path) : path_(path), handle_(new Handle) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error))
        throw DataError(path.string() + ": the course database file does not exist");
    handle_->mdb = mdb_open(path.c_str(), MDB_NOFLAGS);
    if (!handle_->mdb)
        throw DataError(path.string() + ": not an Access database that can be read");
    if (!mdb_read_catalog(handle_->mdb, MDB_TABLE))
        throw DataError(path.string() +
                        ": the table catalogue of the Access database is unreadable");
}

MdbFile::~MdbFile() = default;
MdbFile::MdbFile(MdbFile&&) noexcept = default;
MdbFile& MdbFile::operator=(MdbFile&&) noexcept = default;

std::vector<std::string> MdbFile::tableNames() const {
    std::vector<std::string> names;
    MdbHandle* mdb = handle_->mdb;
    for (unsigned i = 0; i < mdb->num_catalog; ++i) {
        auto* entry = static_cast<MdbCatalogEntry*>(g_ptr_array_index(mdb->catalog, i));
        if (mdb_is_user_table(entry))
            names.emplace_back(entry->object_name);
    }
    return names;
}

namespace {

// Reads a memo or OLE value whose 12-byte header lies at `start` in the current page.
// The bytes come back exactly as stored, however many pages they span; std::nullopt
// when the page chain holds more than the header's length (a damaged or looping chain).
std::optional<std::string> readLongValue(MdbHandle* mdb, MdbColumn* column, int start, int size) {
    if (size < MDB_MEMO_OVERHEAD)
        return std::string();
    unsigned char header[MDB_MEMO_OVERHEAD];
    std::memcpy(header, mdb->pg_buf + start, MDB_MEMO_OVERHEAD);
    const auto declaredLength =
        static_cast<std::size_t>(mdb_get_int32(header, 0) & longValueLengthMask);
    std::vector<char> chunk(longValueChunk);
    void* const previousBinding = column->bind_ptr;
    column->bind_ptr = chunk.data();
    column->cur_value_start = start;
    column->cur_value_len = size;
    std::optional<std::string> value(std::in_place);
    std::size_t length = mdb_ole_read(mdb, column, header, chunk.size());
    while (length > 0) {
        if (value->size() + length > declaredLength) {
            value.reset();
            break;
        }
        if (value->empty())
            value->reserve(std::min(declaredLength, longValueReserveLimit));
        value->append(chunk.data(), length);
        length = mdb_ole_read_next(mdb, column, header);
    }
    column->bind_ptr = previousBinding;
    return value;
}

} // namespace

Table MdbFile::readTable(std::string_view name) const {
    MdbHandle* mdb = handle_->mdb;
    MdbCatalogEntry* found = nullptr;
    for (unsigned i = 0; i < mdb->num_catalog && !found; ++i) {
        auto* entry = static_cast<MdbCatalogEntry*>(g_ptr_array_index(mdb->catalog, i));
        if (mdb_is_user_table(entry) && equalsIgnoringAsciiCase(entry->object_name, name))
            found = entry;
    }
    if (!found)
        throw DataError(path_.string() + ": the database has no table \"" + std::string(name) +
                        "\"");
    TableDefPtr tableDef(mdb_read_table(found));
    if (!tableDef || !mdb_read_columns(tableDef.get()))
        throw DataError(path_.string() + ": table \"" + found->object_name + "\" cannot be read");
    MdbTableDef* def = tableDef.get();

    Table table;
    table.name = found->object_name;
    const unsigned columnCount = def->num_cols;
    std::vector<MdbColumn*> libmdbColumns(columnCount);
    // Bound buffers only for the columns whose text libmdb makes; numbers and dates
    // are short, so the default bind size is ample for them.
    std::vector<std::vector<char>> bound(columnCount);
    for (unsigned i = 0; i < columnCount; ++i) {
        libmdbColumns[i] = static_cast<MdbColumn*>(g_ptr_array_index(def->columns, i));
        table.columns.push_back({libmdbColumns[i]->name, columnType(libmdbColumns[i]->col_type)});
        if (readThroughBinding(table.columns[i].type)) {
            bound[i].assign(mdb->bind_size + 1, '\0');
            mdb_bind_column(def, static_cast<int>(i + 1), bound[i].data(), nullptr);
        }
    }

    const bool jet4 = mdb->f->jet_version != MDB_VER_JET3;
    const char* jet3Charset = std::getenv("MDB_JET3_CHARSET");
    if (!jet3Charset)
        jet3Charset = "CP1252";
    auto decodeText = [&](std::string_view stored) {
        return jet4 ? decodeJet4Text(stored) : decodeJet3Text(stored, jet3Charset);
    };

    std::vector<MdbField> fields(columnCount);
    mdb_rewind_table(def);
    while (mdb_fetch_row(def)) {
        // mdb_fetch_row leaves the row's page in pg_buf and cur_row one past the row.
        int rowStart = 0;
        size_t rowSize = 0;
        if (mdb_find_row(mdb, static_cast<int>(def->cur_row) - 1, &rowStart, &rowSize) != 0 ||
            mdb_crack_row(def, rowStart & rowOffsetMask, rowSize, fields.data()) < 0)
            throw DataError(path_.string() + ": a row of table \"" + table.name + "\" is damaged");
        std::vector<Cell> row(columnCount);
        for (unsigned f = 0; f < columnCount; ++f) {
            const MdbField& field = fields[f];
            const auto c = static_cast<unsigned>(field.colnum);
            if (c >= columnCount)
                continue;
            const ColumnType type = table.columns[c].type;
            if (type == ColumnType::Boolean) {
                row[c] = field.is_null ? "0" : "1"; // the null bit holds a Yes/No value
                continue;
            }
            if (field.is_null)
                continue;
            const auto* bytes = reinterpret_cast<const char*>(mdb->pg_buf) + field.start;
            const auto size = static_cast<std::size_t>(std::max(field.siz, 0));
            switch (type) {
            case ColumnType::Text:
                row[c] = decodeText({bytes, size});
                break;
            case ColumnType::Binary:
                row[c] = std::string(bytes, size);
                break;
            case ColumnType::Memo:
            case ColumnType::Ole: {
                const auto stored = readLongValue(mdb, libmdbColumns[c], field.start, field.siz);
                if (!stored)
                    throw DataError(path_.string() + ": table \"" + table.name + "\", field \"" +
                                    table.columns[c].name + "\": a long value is damaged");
                row[c] = type == ColumnType::Memo ? decodeText(*stored) : *stored;
                break;
            }
            default:
                row[c] = std::string(bound[c].data());
                break;
            }
        }
        table.rows.push_back(std::move(row));
    }
    // libmdb ends a table early at a page it cannot read: fewer rows than the table definition
    // counts is damage, never a shorter table.
    if (table.rows.size() != def->num_rows)
        throw DataError(path_.string() + ": table \"" + table.name + "\" gave " +
                        std::to_string(table.rows.size()) + " of its " +
                        std::to_string(def->num_rows) + " rows; the file is damaged");
    return table;
}

} // namespace coursedb
