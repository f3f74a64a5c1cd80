#include "coursedb/isolated_mdb_file.h"

#include "common/data_error.h"
#include "coursedb/mdb_file.h"
#include "coursedb/plain_text.h"

#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace coursedb {

struct IsolatedMdbFile::ChildOutcome {
    std::string answer;
    bool timedOut = false;
    bool tooLong = false;
    int status = 0;
};

namespace {
using ChildOutcome = IsolatedMdbFile::ChildOutcome;

// What a child sends back: one status byte, then the table or the message.
constexpr char kTableSent = 'T';
constexpr char kOpened = 'O';
constexpr char kFailed = 'E';
// The most bytes one table may send (a damaged length must not exhaust memory).
constexpr std::uint64_t kMaxTableBytes = std::uint64_t{512} << 20;

// ---- the table as bytes: lengths little-endian, a cell as a presence byte and its text ----

void putNumber(std::string& out, std::uint64_t value) {
    for (int i = 0; i < 8; ++i)
        out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

void putText(std::string& out, std::string_view text) {
    putNumber(out, text.size());
    out += text;
}

std::string encodeNames(const std::vector<std::string>& names) {
    std::string out;
    putNumber(out, names.size());
    for (const auto& name : names)
        putText(out, name);
    return out;
}

std::string encodeTable(const Table& table) {
    std::string out;
    putText(out, table.name);
    putNumber(out, table.columns.size());
    for (const Column& column : table.columns) {
        putText(out, column.name);
        putNumber(out, static_cast<std::uint64_t>(column.type));
    }
    putNumber(out, table.rows.size());
    for (const auto& row : table.rows) {
        for (const Cell& cell : row) {
            out += cell ? '\1' : '\0';
            if (cell)
                putText(out, *cell);
        }
    }
    return out;
}

class Decoder {
public:
    Decoder(std::string_view bytes, const std::string& fileName)
        : bytes_(bytes), fileName_(fileName) {}

    std::uint64_t number() {
        need(8);
        std::uint64_t value = 0;
        for (int i = 0; i < 8; ++i)
            value |= std::uint64_t{static_cast<unsigned char>(bytes_[at_ + i])} << (8 * i);
        at_ += 8;
        return value;
    }
    std::string text() {
        const std::uint64_t length = number();
        need(length);
        std::string value(bytes_.substr(at_, length));
        at_ += length;
        return value;
    }
    bool flag() { return byte() != '\0'; }
    char byte() {
        need(1);
        return bytes_[at_++];
    }
    bool atEnd() const { return at_ == bytes_.size(); }
    // A count of items of at least `itemBytes` bytes each that the rest can hold.
    std::uint64_t count(std::uint64_t itemBytes) {
        const std::uint64_t n = number();
        if (itemBytes > 0 && n > (bytes_.size() - at_) / itemBytes)
            broken();
        return n;
    }

private:
    void need(std::uint64_t n) const {
        if (n > bytes_.size() - at_)
            broken();
    }
    [[noreturn]] void broken() const {
        throw DataError(fileName_ + ": the course database reader sent a broken table");
    }
    std::string_view bytes_;
    const std::string& fileName_;
    std::size_t at_ = 0;
};

Table decodeTable(std::string_view bytes, const std::string& fileName) {
    Decoder in(bytes, fileName);
    Table table;
    table.name = in.text();
    const std::uint64_t columns = in.count(16);
    for (std::uint64_t i = 0; i < columns; ++i) {
        std::string name = in.text();
        const std::uint64_t type = in.number();
        table.columns.push_back(
            {std::move(name), type <= static_cast<std::uint64_t>(ColumnType::Other)
                                  ? static_cast<ColumnType>(type)
                                  : ColumnType::Other});
    }
    const std::uint64_t rows = in.count(columns);
    table.rows.reserve(rows);
    for (std::uint64_t r = 0; r < rows; ++r) {
        std::vector<Cell> row(columns);
        for (Cell& cell : row)
            if (in.flag())
                cell = in.text();
        table.rows.push_back(std::move(row));
    }
    return table;
}

// ---- the child ----

void writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return;
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
}

using Send = std::function<void(std::string_view)>;
using Work = std::function<void(const Send&)>;

// Runs in the child: the signals a crash raises end it at once (no handler of the parent's,
// no core file); what `work` sends goes to `fd` as it is sent.
[[noreturn]] void runChild(int fd, const Work& work) {
    for (const int signal : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGTRAP, SIGSYS})
        std::signal(signal, SIG_DFL);
    const rlimit noCore{0, 0};
    ::setrlimit(RLIMIT_CORE, &noCore);
    const Send send = [fd](std::string_view bytes) { writeAll(fd, bytes); };
    try {
        work(send);
    } catch (const std::exception& error) {
        send(std::string(1, kFailed) + error.what());
    }
    ::_exit(0);
}

// A table read ahead, as the child sends it: a tag (kTableSent or kFailed), the table's name
// as asked, then the encoded table or the message.
std::string frame(char tag, std::string_view name, std::string_view payload) {
    std::string out(1, tag);
    putText(out, name);
    putText(out, payload);
    return out;
}

// ---- the parent ----

void killAndReap(pid_t pid, int& status) {
    ::kill(pid, SIGKILL);
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
}

ChildOutcome runIsolated(const Work& work, std::chrono::milliseconds timeLimit,
                         const std::string& fileName) {
    int pipeEnds[2];
    if (::pipe2(pipeEnds, O_CLOEXEC) != 0)
        throw DataError(fileName +
                        ": cannot start the course database reader: " + std::strerror(errno));
    const pid_t pid = ::fork();
    if (pid < 0) {
        const int error = errno;
        ::close(pipeEnds[0]);
        ::close(pipeEnds[1]);
        throw DataError(fileName +
                        ": cannot start the course database reader: " + std::strerror(error));
    }
    if (pid == 0) {
        ::close(pipeEnds[0]);
        runChild(pipeEnds[1], work);
    }
    ::close(pipeEnds[1]);
    const int fd = pipeEnds[0];

    ChildOutcome outcome;
    const auto deadline = std::chrono::steady_clock::now() + timeLimit;
    char chunk[65536];
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            outcome.timedOut = true;
            break;
        }
        pollfd watch{fd, POLLIN, 0};
        const int ready = ::poll(&watch, 1, static_cast<int>(left.count()));
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready == 0) {
            outcome.timedOut = true;
            break;
        }
        const ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        outcome.answer.append(chunk, static_cast<std::size_t>(n));
        if (outcome.answer.size() > kMaxTableBytes) {
            outcome.tooLong = true;
            break;
        }
    }
    ::close(fd);
    if (outcome.timedOut || outcome.tooLong) {
        killAndReap(pid, outcome.status);
        return outcome;
    }
    while (::waitpid(pid, &outcome.status, 0) < 0 && errno == EINTR) {
    }
    return outcome;
}

} // namespace

IsolatedMdbFile::IsolatedMdbFile(const std::filesystem::path& path,
                                 const std::vector<std::string>& readAhead,
                                 std::chrono::milliseconds timeLimit)
    : path_(path), timeLimit_(timeLimit) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error))
        throw DataError(path.string() + ": the course database file does not exist");
    const std::string fileName = path_.string();
    const auto outcome = runIsolated(
        [&](const Send& send) {
            MdbFile file(path);
            send(kOpened + encodeNames(file.tableNames()));
            for (const auto& name : readAhead) {
                try {
                    send(frame(kTableSent, name, encodeTable(file.readTable(name))));
                } catch (const DataError& failure) {
                    send(frame(kFailed, name, failure.what()));
                }
            }
        },
        timeLimit_, fileName);
    if (outcome.answer.empty() || outcome.answer.front() != kOpened) {
        if (!outcome.answer.empty() && outcome.answer.front() == kFailed)
            throw DataError(outcome.answer.substr(1));
        throw DataError(fileName + ": not an Access database that can be read (" +
                        (outcome.timedOut ? "its reader ran out of time" : "its reader failed") +
                        ")");
    }
    // The catalogue's table names come with the opening, whole or not at all.
    Decoder in(std::string_view(outcome.answer).substr(1), fileName);
    const std::uint64_t names = in.count(8);
    for (std::uint64_t i = 0; i < names; ++i)
        tableNames_.push_back(in.text());
    // The tables that came whole; a child that stopped part way leaves the rest to readTable(),
    // but the table it stopped in is not tried again.
    try {
        while (!in.atEnd()) {
            const char tag = in.byte();
            const std::string name = asciiLowerCase(in.text());
            const std::string payload = in.text();
            if (tag == kTableSent)
                readAhead_.emplace(name, decodeTable(payload, fileName));
            else
                failures_.emplace(name, payload);
        }
    } catch (const DataError&) {
        // a frame cut short by the child's end
    }
    if (const auto message = failureMessage(outcome, "")) {
        for (const auto& name : readAhead) {
            const std::string key = asciiLowerCase(name);
            if (!readAhead_.count(key) && !failures_.count(key)) {
                failures_.emplace(key, *failureMessage(outcome, name));
                break;
            }
        }
    }
}

std::optional<std::string> IsolatedMdbFile::failureMessage(const ChildOutcome& outcome,
                                                           std::string_view name) const {
    const std::string fileName = path_.string();
    const std::string table = "table \"" + std::string(name) + "\"";
    if (outcome.timedOut)
        return fileName + ": reading " + table + " took more than " +
               std::to_string(timeLimit_.count()) + " ms; the course database is damaged";
    if (outcome.tooLong)
        return fileName + ": " + table + " holds more than " +
               std::to_string(kMaxTableBytes >> 20) + " MiB";
    if (!WIFEXITED(outcome.status) || WEXITSTATUS(outcome.status) != 0)
        return fileName + ": " + table + " cannot be read; the course database is damaged" +
               (WIFSIGNALED(outcome.status) ? " (its reader stopped with signal " +
                                                  std::to_string(WTERMSIG(outcome.status)) + ")"
                                            : std::string());
    return std::nullopt;
}

std::vector<std::string> IsolatedMdbFile::tableNames() const {
    return tableNames_;
}

Table IsolatedMdbFile::readTable(std::string_view name) const {
    const std::string key = asciiLowerCase(name);
    if (const auto failed = failures_.find(key); failed != failures_.end())
        throw DataError(failed->second);
    if (const auto ready = readAhead_.find(key); ready != readAhead_.end()) {
        Table table = std::move(ready->second);
        readAhead_.erase(ready);
        return table;
    }
    const std::string fileName = path_.string();
    const auto outcome = runIsolated(
        [&](const Send& send) { send(kTableSent + encodeTable(MdbFile(path_).readTable(name))); },
        timeLimit_, fileName);
    if (!outcome.answer.empty() && outcome.answer.front() == kFailed)
        throw DataError(outcome.answer.substr(1));
    if (const auto message = failureMessage(outcome, name))
        throw DataError(*message);
    if (outcome.answer.empty() || outcome.answer.front() != kTableSent)
        throw DataError(fileName + ": table \"" + std::string(name) +
                        "\" cannot be read; the course database is damaged");
    return decodeTable(std::string_view(outcome.answer).substr(1), fileName);
}

} // namespace coursedb
