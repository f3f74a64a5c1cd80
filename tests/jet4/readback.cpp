#include "readback.h"

// mdbtools.h includes glib inside its extern "C" block; C++ needs these first.
#include <glib.h>
#include <iconv.h>
#include <mdbtools.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

namespace jet4test {

std::string runTool(const std::string& program, const std::vector<std::string>& arguments) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0)
        throw std::runtime_error("pipe failed");
    const pid_t child = fork();
    if (child == 0) {
        dup2(pipeEnds[1], STDOUT_FILENO);
        close(pipeEnds[0]);
        close(pipeEnds[1]);
        std::vector<char*> argv{const_cast<char*>(program.c_str())};
        for (const auto& argument : arguments)
            argv.push_back(const_cast<char*>(argument.c_str()));
        argv.push_back(nullptr);
        execvp(program.c_str(), argv.data());
        _exit(127);
    }
    close(pipeEnds[1]);
    std::string output;
    std::array<char, 65536> buffer;
    ssize_t count;
    while ((count = read(pipeEnds[0], buffer.data(), buffer.size())) > 0)
        output.append(buffer.data(), static_cast<std::size_t>(count));
    close(pipeEnds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw std::runtime_error(program + " failed");
    return output;
}

namespace {

constexpr std::size_t kBindSize = 1 << 20;

struct MdbCloser {
    void operator()(MdbHandle* mdb) const { mdb_close(mdb); }
};
struct TableFreer {
    void operator()(MdbTableDef* table) const { mdb_free_tabledef(table); }
};

} // namespace

TableContents readWithLibmdb(const std::filesystem::path& file, const std::string& tableName) {
    std::unique_ptr<MdbHandle, MdbCloser> mdb(mdb_open(file.c_str(), MDB_NOFLAGS));
    if (!mdb)
        throw std::runtime_error("libmdb cannot open " + file.string());
    mdb_set_bind_size(mdb.get(), kBindSize);
    mdb_set_date_fmt(mdb.get(), "%Y-%m-%d %H:%M:%S");
    std::unique_ptr<MdbTableDef, TableFreer> table(
        mdb_read_table_by_name(mdb.get(), const_cast<char*>(tableName.c_str()), MDB_TABLE));
    if (!table)
        throw std::runtime_error("libmdb finds no table " + tableName);
    mdb_read_columns(table.get());
    mdb_rewind_table(table.get());

    TableContents contents;
    contents.rowCountInDefinition = table->num_rows;
    const auto columnCount = table->num_cols;
    std::vector<std::vector<char>> buffers(columnCount, std::vector<char>(kBindSize));
    std::vector<int> lengths(columnCount);
    for (unsigned i = 0; i < columnCount; ++i) {
        auto* column = static_cast<MdbColumn*>(g_ptr_array_index(table->columns, i));
        contents.columnNames.emplace_back(column->name);
        mdb_bind_column(table.get(), static_cast<int>(i + 1), buffers[i].data(), &lengths[i]);
    }
    std::vector<MdbField> fields(columnCount);
    while (mdb_fetch_row(table.get())) {
        int rowStart = 0;
        size_t rowSize = 0;
        mdb_find_row(mdb.get(), static_cast<int>(table->cur_row) - 1, &rowStart, &rowSize);
        mdb_crack_row(table.get(), rowStart, rowSize, fields.data());
        std::vector<Cell> row(columnCount);
        for (unsigned i = 0; i < columnCount; ++i) {
            auto* column = static_cast<MdbColumn*>(g_ptr_array_index(table->columns, i));
            row[i].isNull = fields[i].is_null && column->col_type != MDB_BOOL;
            if (row[i].isNull)
                continue;
            if (column->col_type == MDB_OLE && lengths[i] > 0) {
                size_t size = 0;
                auto* data =
                    static_cast<std::uint8_t*>(mdb_ole_read_full(mdb.get(), column, &size));
                row[i].bytes.assign(data, data + size);
                free(data);
            } else if (column->col_type == MDB_BINARY) {
                row[i].bytes.assign(buffers[i].data(), buffers[i].data() + lengths[i]);
            } else {
                row[i].text.assign(buffers[i].data(), static_cast<std::size_t>(lengths[i]));
            }
        }
        contents.rows.push_back(std::move(row));
    }
    return contents;
}

std::string hex(const std::vector<std::uint8_t>& bytes) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out;
    out.reserve(bytes.size() * 2);
    for (auto byte : bytes) {
        out.push_back(kDigits[byte >> 4]);
        out.push_back(kDigits[byte & 0xF]);
    }
    return out;
}

} // namespace jet4test
