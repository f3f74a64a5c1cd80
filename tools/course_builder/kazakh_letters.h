#pragma once
// The Kazakh letters that the course tables' Cyrillic code page (Windows 1251) cannot hold.
#include <string>
#include <string_view>

namespace course_builder {

// `utf8` with each Kazakh letter missing from code page 1251 replaced by the Russian letter it
// is built on (Ә->А, Ғ->Г, Қ->К, Ң->Н, Ө->О, Ұ->У, Ү->У, Һ->Х, in both cases); І and і, which
// the code page holds, stay. Used for the "kazakh" column of the interface text table, which
// the program compares but never shows.
std::string foldKazakhLetters(std::string_view utf8);

} // namespace course_builder
