#pragma once
// The pages a usage map lists: the data pages of a table. Two forms (see jet_format.h): an
// inline bitmap after a first page number, or pointers to bitmap pages. Pages come back in
// increasing order, each once.
#include "coursedb/jet_pages.h"

#include <cstdint>
#include <string>
#include <vector>

namespace coursedb {

// Pages listed by the usage map in the row `mapPointer` points to. Throws DataError naming the
// file and `what` when the map or a page it lists lies outside the file, or its form is unknown.
std::vector<std::uint32_t> usageMapPages(const JetPages& pages, std::uint32_t mapPointer,
                                         const std::string& what);

} // namespace coursedb
