#pragma once
// The Access files of the public test corpus (folder "mdb"), Jet 3 and Jet 4, by name without
// the .mdb extension.
#include <string>
#include <vector>

inline const std::vector<std::string> kCorpusDatabases = {
    "compIndexTestV2000", "fixedTextTestV2000",   "overflowTestV1997",
    "overflowTestV2003",  "test2V1997",           "test2V2000",
    "testAccess2_2000",   "testUnicodeCompV2003", "testV1997"};
