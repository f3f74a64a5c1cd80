#pragma once
// JetWhat: what the reader is reading (a table, its usage map, a field's long value), named in
// the message of a DataError. Either text that exists already or a function that makes it; the
// function is only called when an error is thrown, so that reading a value that is whole makes
// no text at all. Holds a reference: it lives only as long as the call it is passed to.
#include <concepts>
#include <string>

namespace coursedb {

class JetWhat {
public:
    JetWhat(const std::string& text) : object_(&text), make_(&copyText) {} // NOLINT: implicit

    template <std::invocable Make>
    JetWhat(const Make& make) // NOLINT: implicit, for a lambda at the call
        : object_(&make), make_([](const void* object) -> std::string {
              return (*static_cast<const Make*>(object))();
          }) {}

    std::string text() const { return make_(object_); }

private:
    static std::string copyText(const void* text) { return *static_cast<const std::string*>(text); }

    const void* object_;
    std::string (*make_)(const void*);
};

} // namespace coursedb
