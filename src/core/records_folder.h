#pragma once
// The records folder: where the learners' tables (user.dbf, traektory.dbf), the work tables,
// the answer sheet and the scratch folder are written, apart from the course folder, which is
// only read. No widgets.
//
//  - `asked` (--records DIR, a classroom share) when given: created when missing;
//  - else the course folder itself, when it is writable (its learners' tables included) or
//    is no folder at all (opening the course then reports it);
//  - else a folder of the user's own: `dataHome`/coursebook/<course folder's name>. Courses
//    whose folders share a name (every disc mounted at /media/cdrom) are told apart by their
//    title, `courseTitle()`, kept in the folder's file ".course-title": the first course of a
//    name gets the plain name, the others "<name>-2", "<name>-3" ... The same course opened
//    from another place (the disc in another drive) finds its records again. A folder made
//    before titles were kept is taken by the first course that comes to it. When the title
//    cannot be read (a damaged course database, reported when the course opens), the plain
//    name is used.
// A records folder other than the course folder is seeded once: while it holds no user.dbf,
// the course's user.dbf and traektory.dbf (with their .dbt and .cpg files, whichever exist,
// found without regard to letter case) are copied into it under their standard names.
//
// Throws DataError naming the folder or file when the folder cannot be made or seeded.
#include "content/folders.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace coursedb {
class CourseDb;
}

content::RecordsDir recordsFolder(const content::CourseDir& course,
                                  const std::optional<std::filesystem::path>& asked,
                                  const std::filesystem::path& dataHome,
                                  const std::function<std::string()>& courseTitle);

// The records folder by the same rule, for a tool that only reads the records (the progress
// report): makes, seeds and titles nothing (the writing test of the course folder leaves no
// file behind). `asked` when given, as it is; a folder of the user's own only when it has been
// made and seeded; else the course folder, whose records are the ones a new folder would be
// seeded with. Throws DataError, as recordsFolder() does, when too many courses of the course
// folder's name keep records of their own.
content::RecordsDir findRecordsFolder(const content::CourseDir& course,
                                      const std::optional<std::filesystem::path>& asked,
                                      const std::filesystem::path& dataHome,
                                      const std::function<std::string()>& courseTitle);

// The title that tells apart courses whose folders share a name: both title lines of the
// course record, as `courseTitle` above should give it. Throws DataError when the course
// database cannot be read.
std::string recordsTitle(const coursedb::CourseDb& course);

// $XDG_DATA_HOME, else $HOME/.local/share. Throws DataError when neither is set.
std::filesystem::path userDataHome();

// True when a file can be created in `folder` and its learners' tables that exist can be
// opened for writing: tried, not guessed from permission bits (root ignores them, and a
// read-only mount or share does not show in them).
bool canWriteRecords(const std::filesystem::path& folder);
