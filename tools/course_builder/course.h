#pragma once
// course_builder::Course: everything a course folder holds, in memory, ready to be written.
//
// The source loader (course_source.h) fills it from a course source and checks it; the large
// course generator (bench/course) fills it directly. The writer (course_writer.h) turns it into
// a course folder and reads no other file. Texts are UTF-8. Codes are the texts stored in the
// tables: 1 or 2 decimal digits ("01", or "1" in a course whose codes are not zero-padded).
#include <array>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace course_builder {

// The first and only record of table `kb`.
struct CourseRecord {
    std::string title;       // zagolovok
    std::string subtitle;    // zagolovok2
    bool base = true;        // false: the program ends at start
    std::optional<bool> kaz; // true Kazakh, false Russian, empty English
};

struct Block {
    std::string kodbl;
    std::string name;
};

struct Module {
    std::string kodbl;
    std::string kodmod;
    std::string name;
};

struct Unit {
    std::string kodbl;
    std::string kodmod;
    std::string kodun;
    std::string name;
};

// One record of the question bank: an RTF document with the question and its five answers,
// and which of the five answers are right.
struct Question {
    std::string kodbl;
    std::string kodmod;
    std::string kodun;
    std::string rtf;
    std::array<bool, 5> right{};
};

// One dictionary word; `wav` holds the bytes of a WAV file, empty when the word has no sound.
struct Word {
    std::string word;
    std::string meaning;
    std::string wav;
};

// One credit line; `predmet` false puts it in the first group (programmers and designers),
// true in the second (subject specialists).
struct Credit {
    std::string fio;
    std::string rab;
    std::string dol;
    bool predmet = false;
};

// One row of the interface text table.
struct InterfaceText {
    std::string kazakh;
    std::string russian;
    std::string english;
};

// A file copied into the course folder as it is: a page, a picture, a language page.
// `path` is relative to the course folder and never leaves it.
struct ContentFile {
    std::filesystem::path path;
    std::string bytes;
};

struct Course {
    CourseRecord record;
    std::vector<Block> blocks;   // in source order
    std::vector<Module> modules; // in source order
    std::vector<Unit> units;     // in source order
    std::vector<Question> questions;
    std::vector<Word> words;
    std::vector<Credit> credits;
    std::vector<InterfaceText> texts; // index = text row
    std::vector<ContentFile> files;
    std::string titlePicture; // an image file (BMP, PNG ...); empty: a plain picture is drawn
    // Files the builder writes that an old course names in another letter case ("TEST1.DBF"):
    // the usual name (kRenamableFiles) -> the name written, which differs in letter case only.
    std::map<std::string, std::string> fileNames;

    // The name the file usually called `usual` is written under.
    std::string fileName(const std::string& usual) const {
        const auto found = fileNames.find(usual);
        return found == fileNames.end() ? usual : found->second;
    }
};

// The files of a course whose name a course source may write in another letter case.
inline const std::vector<std::string> kRenamableFiles = {"unit.mdb",  "language.dbf", "test1.dbf",
                                                         "video.dbf", "vocab.dbf",    "titul.bmp"};

} // namespace course_builder
