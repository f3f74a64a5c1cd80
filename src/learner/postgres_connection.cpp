/*
 * Wraps one libpq connection. readUri parses the URI without connecting, so a password is refused
 * first and messages can name the server. exec sends each statement through execOnce, which
 * reconnects only outside a transaction and sorts failures into ServerUnreachable, UniqueViolation
 * or DataError. begin, commit and rollback keep inTransaction_ in step with the server, and that
 * flag decides whether a lost connection may be reopened and a statement resent. Result owns its
 * PGresult and frees it with PQclear.
 */
#include "learner/postgres_connection.h"

#include "learner/learner_messages.h"

#include <libpq-fe.h>

#include <array>
#include <cstring>

namespace learner::pg {

namespace {

// What the connection string's own options say, read without connecting.
struct UriOptions {
    std::string host;
    std::string port;
    std::string dbname;
    bool password = false;
};

UriOptions readUri(const std::string& uri) {
    char* error = nullptr;
    PQconninfoOption* options = PQconninfoParse(uri.c_str(), &error);
    if (options == nullptr) {
        // libpq's message names the part it could not read; it never repeats the URI.
        std::string reason = error != nullptr ? error : "out of memory";
        PQfreemem(error);
        throw DataError("records server address: " + reason);
    }
    UriOptions read;
    for (PQconninfoOption* option = options; option->keyword != nullptr; ++option) {
        if (option->val == nullptr || *option->val == '\0')
            continue;
        const std::string_view keyword = option->keyword;
        // host wins over hostaddr in either order: hostaddr is taken only while no host was seen,
        // and a later host overwrites it.
        if (keyword == "password")
            read.password = true;
        else if (keyword == "host" || (keyword == "hostaddr" && read.host.empty()))
            read.host = option->val;
        else if (keyword == "port")
            read.port = option->val;
        else if (keyword == "dbname")
            read.dbname = option->val;
    }
    PQconninfoFree(options);
    return read;
}

std::string placeOf(const UriOptions& options) {
    // Example: host db, port 5433 and dbname school give "db:5433/school"; with no dbname the
    // place ends in "/", and the constructor appends the server's name.
    std::string place = options.host.empty() ? "localhost" : options.host;
    if (!options.port.empty())
        place += ":" + options.port;
    return place + "/" + options.dbname;
}

std::string trimmed(const char* text) {
    std::string line = text != nullptr ? text : "";
    // libpq messages end in a newline, which is dropped here so the detail fits inside a sentence.
    while (!line.empty() && (line.back() == '\n' || line.back() == ' '))
        line.pop_back();
    return line;
}

// SQLSTATEs of a server that is gone or going: connection exceptions (class 08), and the
// server's shutdown and crash recovery (57P01 to 57P03).
bool meansServerGone(const char* sqlstate) {
    if (sqlstate == nullptr)
        return false;
    const std::string_view state = sqlstate;
    return state.starts_with("08") || state == "57P01" || state == "57P02" || state == "57P03";
}

} // namespace

Result::Result(pg_result* result) : result_(result, PQclear) {}

int Result::rows() const {
    return PQntuples(result_.get());
}

std::optional<std::string> Result::value(int row, int column) const {
    if (PQgetisnull(result_.get(), row, column))
        return std::nullopt;
    return std::string(PQgetvalue(result_.get(), row, column),
                       static_cast<std::size_t>(PQgetlength(result_.get(), row, column)));
}

std::string Result::text(int row, int column) const {
    return value(row, column).value_or(std::string());
}

long Result::changed() const {
    const char* count = PQcmdTuples(result_.get());
    // PQcmdTuples gives an empty string for commands that report no row count, such as SELECT or
    // BEGIN; that is read as 0.
    return *count == '\0' ? 0 : std::atol(count);
}

std::string arrayLiteral(const std::vector<std::string>& values) {
    std::string literal = "{";
    for (std::size_t i = 0; i < values.size(); ++i) {
        // Each element is quoted, and quotes and backslashes inside it are escaped. An empty
        // vector gives {}.
        literal += i == 0 ? "\"" : ",\"";
        for (const char c : values[i]) {
            if (c == '"' || c == '\\')
                literal += '\\';
            literal += c;
        }
        literal += '"';
    }
    return literal + "}";
}

Connection::Connection(const std::string& uri, content::Language language) : language_(language) {
    const UriOptions options = readUri(uri);
    // Checked before any connection attempt, so a URI with a password is never used to connect.
    if (options.password)
        throw DataError(passwordInUriMessage(language));
    place_ = placeOf(options);
    // The URI's own options override the defaults before it; expand_dbname reads it.
    const std::array<const char*, 4> keywords{"connect_timeout", "application_name", "dbname",
                                              nullptr};
    const std::array<const char*, 4> values{"10", "coursebook", uri.c_str(), nullptr};
    connection_ = PQconnectdbParams(keywords.data(), values.data(), 1);
    if (connection_ == nullptr)
        throw DataError(place_ + ": out of memory");
    if (PQstatus(connection_) != CONNECTION_OK) {
        const std::string detail = trimmed(PQerrorMessage(connection_));
        // Closed here because the destructor never runs when a constructor throws.
        PQfinish(connection_);
        connection_ = nullptr;
        throwUnreachable(detail);
    }
    // With no dbname in the URI, the place is completed with the database name the server reports.
    if (options.dbname.empty())
        place_ += PQdb(connection_);
}

Connection::~Connection() {
    if (connection_ != nullptr)
        PQfinish(connection_);
}

void Connection::throwUnreachable(const std::string& detail) const {
    throw ServerUnreachable(serverUnreachableMessage(language_, place_, detail));
}

void Connection::ensureConnected() {
    if (PQstatus(connection_) == CONNECTION_OK)
        return;
    PQreset(connection_);
    if (PQstatus(connection_) != CONNECTION_OK)
        throwUnreachable(trimmed(PQerrorMessage(connection_)));
}

Result Connection::exec(const std::string& sql, const std::vector<Parameter>& parameters) {
    // Taken before the attempt: a connection that was already down is reopened inside execOnce,
    // and if it fails again its error is rethrown, not retried.
    const bool wasConnected = PQstatus(connection_) == CONNECTION_OK;
    try {
        return execOnce(sql, parameters);
    } catch (const ServerUnreachable&) {
        // Outside a transaction only reads and BEGIN run (writes are in transactions), so a
        // statement that met a connection lost while idle (a server restarted) is safe to send
        // once more on a new connection.
        if (inTransaction_ || !wasConnected)
            throw;
        return execOnce(sql, parameters);
    }
}

Result Connection::execOnce(const std::string& sql, const std::vector<Parameter>& parameters) {
    // No reconnect inside a transaction: a new connection would not hold the open transaction, so
    // later statements would run outside it.
    if (!inTransaction_)
        ensureConnected();
    std::vector<const char*> values;
    values.reserve(parameters.size());
    // nullopt becomes a null pointer, which PQexecParams binds as SQL NULL; the strings live in
    // parameters during the call.
    for (const auto& parameter : parameters)
        values.push_back(parameter ? parameter->c_str() : nullptr);
    PGresult* raw = PQexecParams(connection_, sql.c_str(), static_cast<int>(values.size()), nullptr,
                                 values.data(), nullptr, nullptr, 0);
    Result result(raw);
    // A null result counts as a fatal error, and its message is then read from the connection.
    const ExecStatusType status = raw != nullptr ? PQresultStatus(raw) : PGRES_FATAL_ERROR;
    if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK)
        return result;
    const char* sqlstate = raw != nullptr ? PQresultErrorField(raw, PG_DIAG_SQLSTATE) : nullptr;
    const std::string detail =
        trimmed(raw != nullptr ? PQresultErrorMessage(raw) : PQerrorMessage(connection_));
    // Either check counts as a lost server: the connection broke during the statement, or the
    // SQLSTATE reports a shutdown while PQstatus may still be OK.
    if (PQstatus(connection_) != CONNECTION_OK || meansServerGone(sqlstate)) {
        inTransaction_ = false; // the server dropped it with the connection
        throwUnreachable(detail);
    }
    // 23505 is unique_violation, thrown as its own type so callers can tell a taken key from other
    // failures.
    if (sqlstate != nullptr && std::strcmp(sqlstate, "23505") == 0)
        throw UniqueViolation(place_ + ": " + detail);
    throw DataError(place_ + ": " + detail);
}

void Connection::begin() {
    exec("BEGIN");
    inTransaction_ = true;
}

void Connection::commit() {
    // If COMMIT throws DataError, the flag stays set, so the rollback in inTransaction still runs;
    // a lost connection has already cleared the flag in execOnce.
    exec("COMMIT");
    inTransaction_ = false;
}

void Connection::rollback() {
    if (!inTransaction_)
        return;
    // Cleared first, so a failed ROLLBACK leaves no stale flag; its result is freed unread because
    // rollback runs while another exception is being thrown.
    inTransaction_ = false;
    if (PQstatus(connection_) == CONNECTION_OK)
        PQclear(PQexec(connection_, "ROLLBACK"));
}

} // namespace learner::pg
