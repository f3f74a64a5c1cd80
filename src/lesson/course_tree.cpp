/*
 * Builds the catalogue tree without widgets. It reads all units once, sorted, then walks blocks
 * and modules in catalogue order, finding each module's units by binary search on (kodbl, kodmod).
 * Each unit node keeps its name, a suffix built from integer codes when possible, and a suffix
 * built from the codes as stored.
 */
#include "lesson/course_tree.h"

#include "content/codes.h"
#include "content/lesson_suffix.h"
#include "coursedb/course_db.h"

#include <algorithm>
#include <ranges>
#include <tuple>

namespace lesson {

std::optional<std::string> browserSuffix(const coursedb::Unit& unit) {
    const auto kodbl = content::codeAsInteger(unit.kodbl);
    const auto kodmod = content::codeAsInteger(unit.kodmod);
    const auto kodun = content::codeAsInteger(unit.kodun);
    // If any of the three codes is not an integer, the unit gets no integer suffix, and callers
    // fall back to storedSuffix.
    if (!kodbl || !kodmod || !kodun)
        return std::nullopt;
    return content::lessonSuffixFromIntegers(*kodbl, *kodmod, *kodun);
}

std::vector<TreeBlock> courseTree(const coursedb::CourseDb& course) {
    // Every unit once, by (kodbl, kodmod, kodun): each module's units are one run of it, in the
    // order course.units(kodbl, kodmod) gives, without reading the table once per module.
    const std::vector<coursedb::Unit> units = course.allUnitsSorted();
    // Compares only block and module codes. equal_range relies on `units` being ordered by at
    // least this key.
    const auto moduleOrder = [](const coursedb::Unit& a, const coursedb::Unit& b) {
        return std::tie(a.kodbl, a.kodmod) < std::tie(b.kodbl, b.kodmod);
    };
    std::vector<TreeBlock> tree;
    for (const auto& block : course.blocks()) {
        // The reference is only used before the next emplace_back into `tree`, which may move the
        // elements.
        TreeBlock& blockNode = tree.emplace_back(TreeBlock{block.namebl, {}});
        for (const auto& module : course.modules(block.kodbl)) {
            TreeModule& moduleNode = blockNode.modules.emplace_back(TreeModule{module.namemod, {}});
            // The probe's unit code and name are left empty, because moduleOrder never looks at
            // them.
            const coursedb::Unit probe{module.kodbl, module.kodmod, {}, {}};
            const auto [first, last] =
                std::equal_range(units.begin(), units.end(), probe, moduleOrder);
            // A module without units yields an empty range, which gives an empty module node.
            // Units whose block and module are not listed are never visited.
            for (const auto& unit : std::ranges::subrange(first, last)) {
                moduleNode.units.push_back(
                    {unit.nameun, browserSuffix(unit),
                     content::lessonSuffix({unit.kodbl, unit.kodmod, unit.kodun})});
            }
        }
    }
    return tree;
}

} // namespace lesson
