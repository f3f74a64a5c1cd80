#pragma once
// The files built into the builder from tools/course_builder/standard/: the standard interface text
// table (texts.toml) and the program's own pages that every course folder needs
// (pages/kazakh/help.htm, pages/russian/help.htm, pages/<language>/Regrab.htm and
// Traektory.htm). A course source replaces any of them with a file of the same name.
#include <span>
#include <string_view>

namespace course_builder {

struct StandardFile {
    std::string_view path; // relative to tools/course_builder/standard/, with "/"
    std::string_view bytes;
};

std::span<const StandardFile> standardFiles();

// The bytes of the standard file `path`; empty when there is none.
std::string_view standardFile(std::string_view path);

} // namespace course_builder
