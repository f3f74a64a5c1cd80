#include "readback.h"

#include "coursedb/jet_file.h"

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

TableContents readWithJetFile(const std::filesystem::path& file, const std::string& tableName) {
    const coursedb::Table table = coursedb::JetFile(file).readTable(tableName);
    TableContents contents;
    for (const auto& column : table.columns)
        contents.columnNames.push_back(column.name);
    for (const auto& row : table.rows) {
        std::vector<Cell> cells(row.size());
        for (std::size_t i = 0; i < row.size(); ++i) {
            cells[i].isNull = !row[i];
            if (!row[i])
                continue;
            const auto type = table.columns[i].type;
            if (type == coursedb::ColumnType::Ole || type == coursedb::ColumnType::Binary)
                cells[i].bytes.assign(row[i]->begin(), row[i]->end());
            else
                cells[i].text = *row[i];
        }
        contents.rows.push_back(std::move(cells));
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
