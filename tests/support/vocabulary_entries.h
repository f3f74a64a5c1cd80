#pragma once
// Every dictionary entry of a course, word, meaning and sound, read as the dictionary screen
// reads them: the words at once, each entry when it is chosen.
#include "coursedb/course_db.h"

#include <vector>

inline std::vector<coursedb::VocabEntry> vocabularyEntries(const coursedb::CourseDb& course) {
    std::vector<coursedb::VocabEntry> entries;
    for (std::size_t index = 0; index < course.vocabularyWords().size(); ++index)
        entries.push_back(course.vocabularyEntry(index));
    return entries;
}
