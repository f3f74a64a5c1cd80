#pragma once
// The loaders of the single files of a course source, called by loadCourseSource in this
// order; each adds what it reads to `course` and its problems to `problems`.
#include "course.h"
#include "language.h"
#include "source_problem.h"

#include <filesystem>
#include <string_view>

namespace course_builder {

// course.toml: record, catalogue, credits, title picture.
void loadCourseFile(const std::filesystem::path& sourceDir, Language language, Course& course,
                    SourceProblems& problems);
// questions.toml; needs the catalogue loaded. A question's file may be given per language.
void loadQuestionFile(const std::filesystem::path& sourceDir, Language language, Course& course,
                      SourceProblems& problems);
// dictionary.toml (optional). Words, meanings and sounds may be given per language.
void loadDictionaryFile(const std::filesystem::path& sourceDir, Language language, Course& course,
                        SourceProblems& problems);
// The standard interface texts alone.
void loadStandardTexts(Course& course, SourceProblems& problems);
// The standard interface texts, then texts.toml (optional) over them.
void loadTextTable(const std::filesystem::path& sourceDir, Course& course,
                   SourceProblems& problems);

// Characters of a UTF-8 text (code points), for the length limits of the tables.
std::size_t characterCount(std::string_view utf8);

// True when `bytes` begin as a WAV file does (a RIFF file of form WAVE).
bool isWav(std::string_view bytes);

} // namespace course_builder
