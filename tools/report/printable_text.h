#pragma once
// printableText: a name or cell of the report as it may be shown: every control character (C0
// U+0000-U+001F, tab and line ends included, DEL U+007F and C1 U+0080-U+009F) becomes U+FFFD.
// A register is written by other programs, and a name holding ESC or BEL would otherwise reach
// the teacher's terminal, a spreadsheet cell or a page as it is. Every format of the report
// shows the same replacement. Bytes that are not UTF-8 are left for each format to handle.
#include <string>
#include <string_view>

namespace report {

std::string printableText(std::string_view utf8);

} // namespace report
