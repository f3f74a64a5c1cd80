/*
 * Builds a small Russian course in memory and writes it as a course folder through the builder's
 * own writer, so export tests start from a real folder they can then damage or extend.
 * `smallCourse` fills each table of the course record and gives every unit a theory page made by
 * `page`; the word with a sound gets a minimal WAV made by `wav`. `writeCourseFolder` adds the
 * builder's standard content before writing.
 */
#include "export_fixture.h"

#include "course_source.h"
#include "course_writer.h"

namespace build_test {

namespace {

std::string wav(std::string_view samples) {
    std::string bytes = "RIFF____WAVEfmt ";
    bytes += std::string("\x10\0\0\0\x01\0\x01\0\x40\x1f\0\0\x40\x1f\0\0\x01\0\x08\0", 20);
    bytes += "data";
    // The data size is written as one byte plus three zero bytes, so it is right only for at most
    // 255 samples; the sound below has 3.
    bytes += std::string(1, static_cast<char>(samples.size())) + std::string(3, '\0');
    return bytes + std::string(samples);
}

std::string page(std::string_view title) {
    return "<html lang=\"ru\"><body><h1>" + std::string(title) + "</h1></body></html>\n";
}

} // namespace

course_builder::Course smallCourse() {
    course_builder::Course course;
    course.record = {"Малый курс", "для проверки", true, false};
    course.blocks = {{"01", "Первый блок"}, {"02", "Второй блок"}};
    course.modules = {{"01", "01", "Модуль \"один\""}, {"02", "01", "Модуль два"}};
    course.units = {{"01", "01", "01", "Урок 1"},
                    {"01", "01", "02", "Урок 2"},
                    {"02", "01", "01", "Урок 3\tс табуляцией"}};
    // The third question has an empty answer list.
    course.questions = {{"01", "01", "01", "{\\rtf1 Вопрос 1}", {false, true, false, false, false}},
                        {"01", "01", "02", "{\\rtf1 Вопрос 2}", {true, false, true, false, false}},
                        {"02", "01", "01", "{\\rtf1 Вопрос 3}", {}}};
    // The quote in a module name, the tab in a unit name and the newline in this meaning are kept
    // so that a round trip must carry them through escaping.
    course.words = {{"Орбита", "Путь тела\nвокруг другого", wav("\x80\x90\xa0")},
                    {"Звезда", "Светило", ""}};
    course.credits = {{"А. Программист", "Школа", "", false},
                      {"Б. Учитель", "", "учитель физики", true}};
    // Page paths follow the three unit codes; each page's heading is its own path.
    for (const char* theory :
         {"Theory/U.01.01.01.htm", "Theory/U.01.01.02.htm", "Theory/U.02.01.01.htm"}) {
        course.files.push_back({theory, page(theory)});
    }
    return course;
}

// The course is taken by value, so the standard content goes into a copy and the caller's course
// is unchanged.
void writeCourseFolder(course_builder::Course course, const std::filesystem::path& folder) {
    course_builder::addStandardContent(course);
    course_builder::writeCourse(course, folder);
}

} // namespace build_test
