#pragma once
// The two folders a running course uses, as two types, so that a call that takes both cannot
// be given them in the wrong order without a compile error:
//  - CourseDir: the course as shipped (`unit.mdb`, interface texts, pages, question bank),
//    only ever read;
//  - RecordsDir: where the learners' tables, the work tables and the scratch folder are
//    written (core/records_folder.h decides which folder that is; for a writable course it is
//    the course folder itself).
// A function that needs only one of them takes a plain path named after the folder it wants.
#include <filesystem>
#include <utility>

namespace content {

template <typename Role> class Folder {
public:
    explicit Folder(std::filesystem::path path) : path_(std::move(path)) {}

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::filesystem::path& name) const {
        return path_ / name;
    }
    bool operator==(const Folder&) const = default;

private:
    std::filesystem::path path_;
};

using CourseDir = Folder<struct CourseDirRole>;
using RecordsDir = Folder<struct RecordsDirRole>;

} // namespace content
