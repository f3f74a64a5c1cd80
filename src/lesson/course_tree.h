#pragma once
// The content browser's tree without widgets: every block of the course by `kodbl`, its
// modules by `kodmod`, their units by `kodun`, each with its name, and for each unit the
// lesson suffix of its theory page.
//
// The suffix is made from the codes read as integers and written with two digits (1, 2, 3 and
// "01", "02", "03" both give ".01.02.03"). A unit whose codes are not integers (letters,
// blanks) has no suffix: its node is shown, and selecting it shows no page of another unit.
// There is no limit on the number of units.
//
// Errors: DataError when the catalogue cannot be read.
#include "coursedb/course_records.h"

#include <optional>
#include <string>
#include <vector>

namespace coursedb {
class CourseDb;
}

namespace lesson {

struct TreeUnit {
    std::string name;                  // `nameun`
    std::optional<std::string> suffix; // ".01.02.03"; nullopt when a code is not an integer
    std::string storedSuffix;          // the codes as stored: "." + kodbl + "." + ...
};

struct TreeModule {
    std::string name; // `namemod`
    std::vector<TreeUnit> units;
};

struct TreeBlock {
    std::string name; // `namebl`
    std::vector<TreeModule> modules;
};

// The unit's suffix from its codes read as integers; nullopt when one is not an integer.
std::optional<std::string> browserSuffix(const coursedb::Unit& unit);

// The whole catalogue in code order.
std::vector<TreeBlock> courseTree(const coursedb::CourseDb& course);

} // namespace lesson
