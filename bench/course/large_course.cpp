#include "large_course.h"

#include "course_source.h"
#include "course_writer.h"

#include "dbase/table.h"

#include <algorithm>
#include <array>
#include <string>

namespace large_course {

namespace {

std::string twoDigits(int n) {
    return (n < 10 ? "0" : "") + std::to_string(n);
}

// RTF text of `utf8` Cyrillic-or-ASCII words, the Cyrillic letters as \'xx in code page 1251
// (only the basic Russian letters, which map one to one: А..я = 0xC0..0xFF).
std::string rtfText(const std::string& utf8) {
    std::string out;
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(utf8[i]);
        if (c < 0x80) {
            out += c;
            continue;
        }
        unsigned code = ((c & 0x1F) << 6) | (static_cast<unsigned char>(utf8[++i]) & 0x3F);
        static const char kHex[] = "0123456789abcdef";
        unsigned byte = code - 0x410 + 0xC0;
        out += {'\\', '\'', kHex[byte >> 4], kHex[byte & 0xF]};
    }
    return out;
}

const std::array<const char*, 12> kWords = {"планета", "orbit",     "звезда",  "спутник",
                                            "comet",   "галактика", "масса",   "light",
                                            "энергия", "телескоп",  "gravity", "атмосфера"};

std::string question(const course_builder::Unit& unit, int number, int bytes) {
    std::string rtf = "{\\rtf1\\ansi\\ansicpg1251\\deff0{\\fonttbl{\\f0\\froman\\fcharset204 "
                      "Times New Roman;}}\n\\pard\\b\\fs32 " +
                      rtfText("Вопрос") + " " + std::to_string(number) + " (" + unit.kodbl + "." +
                      unit.kodmod + "." + unit.kodun + ")\\b0\\par\n\\pard\\fs24 ";
    std::size_t seed = static_cast<std::size_t>(number) * 7 + std::stoul(unit.kodun);
    while (rtf.size() < static_cast<std::size_t>(bytes) - 200) {
        const char* word = kWords[seed++ % kWords.size()];
        rtf += seed % 9 == 0    ? "\\i " + rtfText(word) + "\\i0 "
               : seed % 13 == 0 ? "\\b " + rtfText(word) + "\\b0 "
                                : rtfText(word) + " ";
        if (seed % 16 == 0) {
            rtf += "\\par\n";
        }
    }
    rtf += "\\par\n";
    for (int k = 1; k <= 5; ++k) {
        rtf += "\\pard\\sb200 " + std::to_string(k) + ") " + rtfText("ответ") + " " +
               std::to_string(k) + "\\par\n";
    }
    return rtf + "}\n";
}

std::string theoryPage(const course_builder::Unit& unit) {
    return "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>" + unit.name +
           "</title></head>\n<body><h1>" + unit.name +
           "</h1>\n<p>Теория урока. Lesson theory.</p></body></html>\n";
}

} // namespace

course_builder::Course makeCourse(const Size& size) {
    course_builder::Course course;
    course.record = {"Большой курс", "Large course", true, false};
    for (int b = 1; b <= size.blocks; ++b) {
        std::string kodbl = twoDigits(b);
        course.blocks.push_back({kodbl, "Модуль " + kodbl});
        for (int m = 1; m <= size.modulesPerBlock; ++m) {
            std::string kodmod = twoDigits(m);
            course.modules.push_back({kodbl, kodmod, "Блок " + kodbl + "." + kodmod});
            for (int u = 1; u <= size.unitsPerModule; ++u) {
                std::string kodun = twoDigits(u);
                const course_builder::Unit& unit = course.units.emplace_back(course_builder::Unit{
                    kodbl, kodmod, kodun, "Урок " + kodbl + "." + kodmod + "." + kodun});
                course.files.push_back(
                    {"Theory/U." + kodbl + "." + kodmod + "." + kodun + ".htm", theoryPage(unit)});
                for (int q = 1; q <= size.questionsPerUnit; ++q) {
                    course_builder::Question question{
                        kodbl,
                        kodmod,
                        kodun,
                        large_course::question(unit, q, size.questionBytes),
                        {}};
                    question.right[static_cast<std::size_t>((q + u) % 5)] = true;
                    course.questions.push_back(std::move(question));
                }
            }
        }
    }
    for (const char* page : {"An.htm", "Spravochnik/Spravochnik.htm", "Theory/U.00.00.00.htm"}) {
        course.files.push_back({page, "<html><body>Large course</body></html>\n"});
    }
    course_builder::addStandardContent(course);
    return course;
}

void writeLearners(const course_builder::Course& course, int learners,
                   const std::filesystem::path& courseDir) {
    std::vector<course_builder::Unit> units = course.units;
    std::sort(units.begin(), units.end(),
              [](const course_builder::Unit& a, const course_builder::Unit& b) {
                  return std::tie(a.kodbl, a.kodmod, a.kodun) <
                         std::tie(b.kodbl, b.kodmod, b.kodun);
              });
    std::vector<dbase::FieldDef> fields = {dbase::characterField("login", 50)};
    for (const course_builder::Unit& unit : units) {
        fields.push_back(dbase::logicalField(unit.kodbl + "x" + unit.kodmod + "x" + unit.kodun));
    }
    auto trajectory = dbase::Table::create(courseDir / "traektory.dbf", fields, 1251);
    auto names = dbase::Table::open(courseDir / "user.dbf", dbase::Access::ReadWrite);
    for (int n = 0; n < learners; ++n) {
        std::string login = "learner" + std::to_string(n);
        names.append();
        names.setText("login", login);
        names.setText("fio", "Ученик " + std::to_string(n));
        names.post();
        trajectory.append();
        trajectory.setText("login", login);
        std::size_t studied = static_cast<std::size_t>(n) % (units.size() + 1);
        for (std::size_t i = 0; i < units.size(); ++i) {
            trajectory.setLogical(static_cast<int>(i) + 1, i >= studied);
        }
        trajectory.post();
    }
}

void buildLargeCourse(const Size& size, const std::filesystem::path& courseDir) {
    course_builder::Course course = makeCourse(size);
    course_builder::writeCourse(course, courseDir, course_builder::EarlierLearners::Drop);
    writeLearners(course, size.learners, courseDir);
}

} // namespace large_course
