// libpq on demand. The server records store calls the PostgreSQL client library, but the
// program does not link it: libpq brings fifteen more libraries (LDAP, Kerberos, TLS, SASL)
// into every start-up, about 10 ms, for a store that most classrooms never choose. Here are the
// libpq functions the store calls, each forwarding to the library, which is loaded by its
// soname from the system's library path at the first call, as the dynamic linker would have
// loaded it at start-up. The definitions follow libpq-fe.h, so a mismatch does not compile.
#include "common/data_error.h"

#include <libpq-fe.h>

#include <dlfcn.h>

#include <string>
#include <type_traits>

namespace {

constexpr const char* kLibrary = "libpq.so.5";

void* library() {
    // A failed load throws, and the next call tries again.
    static void* const handle = [] {
        void* loaded = ::dlopen(kLibrary, RTLD_NOW | RTLD_LOCAL);
        if (loaded == nullptr) {
            const char* reason = ::dlerror();
            throw DataError(std::string("the PostgreSQL client library ") + kLibrary +
                            " cannot be loaded (" + (reason ? reason : "unknown reason") +
                            "); install the package libpq5 to keep records on a server");
        }
        return loaded;
    }();
    return handle;
}

// The library's own `Function`, looked up once.
template <auto& Function> auto real(const char* name) {
    using Pointer = std::add_pointer_t<std::remove_reference_t<decltype(Function)>>;
    static const Pointer pointer = [name] {
        void* found = ::dlsym(library(), name);
        if (found == nullptr)
            throw DataError(std::string("the PostgreSQL client library ") + kLibrary +
                            " has no function " + name + "; it is older than coursebook needs");
        return reinterpret_cast<Pointer>(found);
    }();
    return pointer;
}

} // namespace

extern "C" {

PQconninfoOption* PQconninfoParse(const char* conninfo, char** errmsg) {
    return real<PQconninfoParse>("PQconninfoParse")(conninfo, errmsg);
}
void PQconninfoFree(PQconninfoOption* connOptions) {
    real<PQconninfoFree>("PQconninfoFree")(connOptions);
}
void PQfreemem(void* ptr) {
    real<PQfreemem>("PQfreemem")(ptr);
}
PGconn* PQconnectdbParams(const char* const* keywords, const char* const* values,
                          int expand_dbname) {
    return real<PQconnectdbParams>("PQconnectdbParams")(keywords, values, expand_dbname);
}
void PQfinish(PGconn* conn) {
    real<PQfinish>("PQfinish")(conn);
}
void PQreset(PGconn* conn) {
    real<PQreset>("PQreset")(conn);
}
char* PQdb(const PGconn* conn) {
    return real<PQdb>("PQdb")(conn);
}
ConnStatusType PQstatus(const PGconn* conn) {
    return real<PQstatus>("PQstatus")(conn);
}
char* PQerrorMessage(const PGconn* conn) {
    return real<PQerrorMessage>("PQerrorMessage")(conn);
}
PGresult* PQexec(PGconn* conn, const char* query) {
    return real<PQexec>("PQexec")(conn, query);
}
PGresult* PQexecParams(PGconn* conn, const char* command, int nParams, const Oid* paramTypes,
                       const char* const* paramValues, const int* paramLengths,
                       const int* paramFormats, int resultFormat) {
    return real<PQexecParams>("PQexecParams")(conn, command, nParams, paramTypes, paramValues,
                                              paramLengths, paramFormats, resultFormat);
}
ExecStatusType PQresultStatus(const PGresult* res) {
    return real<PQresultStatus>("PQresultStatus")(res);
}
char* PQresultErrorMessage(const PGresult* res) {
    return real<PQresultErrorMessage>("PQresultErrorMessage")(res);
}
char* PQresultErrorField(const PGresult* res, int fieldcode) {
    return real<PQresultErrorField>("PQresultErrorField")(res, fieldcode);
}
int PQntuples(const PGresult* res) {
    return real<PQntuples>("PQntuples")(res);
}
char* PQcmdTuples(PGresult* res) {
    return real<PQcmdTuples>("PQcmdTuples")(res);
}
char* PQgetvalue(const PGresult* res, int tup_num, int field_num) {
    return real<PQgetvalue>("PQgetvalue")(res, tup_num, field_num);
}
int PQgetlength(const PGresult* res, int tup_num, int field_num) {
    return real<PQgetlength>("PQgetlength")(res, tup_num, field_num);
}
int PQgetisnull(const PGresult* res, int tup_num, int field_num) {
    return real<PQgetisnull>("PQgetisnull")(res, tup_num, field_num);
}
void PQclear(PGresult* res) {
    real<PQclear>("PQclear")(res);
}

} // extern "C"
