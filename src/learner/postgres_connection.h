#pragma once
// One connection to a PostgreSQL server through libpq, owned (closed at destruction), for the
// server records store. Statements are fixed texts; every value travels as a bound parameter
// (PQexecParams), never inside the text.
//
// A lost connection is opened again before the next statement that runs outside a transaction,
// so a learner can retry once the server is back. A statement that fails because the server is
// gone throws ServerUnreachable: in the interface language, naming the server and database (never
// the password), saying that nothing was written. Any other failure throws DataError naming the
// server; a duplicate key throws UniqueViolation.
//
// Not thread-safe: one connection per thread, as libpq wants.
#include "common/data_error.h"
#include "content/language.h"

#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

struct pg_conn;
struct pg_result;

namespace learner::pg {

// The server cannot be reached or went away; nothing of the failed call was written.
class ServerUnreachable : public DataError {
public:
    using DataError::DataError;
};

// A row would have given a unique key twice (SQLSTATE 23505).
class UniqueViolation : public DataError {
public:
    using DataError::DataError;
};

// A statement's rows; values as text (NULL as nullopt).
class Result {
public:
    explicit Result(pg_result* result);
    int rows() const;
    std::optional<std::string> value(int row, int column) const;
    // The value of a column that is never NULL.
    std::string text(int row, int column) const;
    // Rows an INSERT, UPDATE or DELETE changed.
    long changed() const;

private:
    std::unique_ptr<pg_result, void (*)(pg_result*)> result_;
};

using Parameter = std::optional<std::string>; // nullopt: NULL

// A libpq text array literal ({"a","b"}) of `values`, for a text[] parameter.
std::string arrayLiteral(const std::vector<std::string>& values);

class Connection {
public:
    // Connects to `uri` (a libpq connection URI). Throws DataError when the URI carries a
    // password or cannot be read, ServerUnreachable when the server does not answer.
    Connection(const std::string& uri, content::Language language);
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // "host/database" as messages name the server (a socket folder stands for the host).
    const std::string& place() const { return place_; }

    // Runs one statement with its parameters bound. Outside a transaction only reads may run:
    // one that meets a connection lost while idle is sent again on a new connection.
    Result exec(const std::string& sql, const std::vector<Parameter>& parameters = {});

    // Runs `body` in a transaction: committed when it returns, rolled back when it throws. Called
    // inside another transaction, `body` is part of that one: committed or rolled back with it
    // (a second BEGIN would be ignored by the server, and the inner COMMIT would commit the
    // outer transaction's work half done).
    template <typename Body> auto inTransaction(Body&& body) {
        if (inTransaction_)
            return body();
        begin();
        try {
            if constexpr (std::is_void_v<decltype(body())>) {
                body();
                commit();
            } else {
                auto result = body();
                commit();
                return result;
            }
        } catch (...) {
            rollback();
            throw;
        }
    }

private:
    void begin();
    void commit();
    // Rolls back the open transaction when the connection still stands (a lost connection has
    // lost the transaction with it).
    void rollback();
    // Opens the connection again when it was lost; throws ServerUnreachable when it cannot.
    void ensureConnected();
    Result execOnce(const std::string& sql, const std::vector<Parameter>& parameters);
    [[noreturn]] void throwUnreachable(const std::string& detail) const;

    pg_conn* connection_ = nullptr;
    content::Language language_;
    std::string place_;
    bool inTransaction_ = false;
};

} // namespace learner::pg
