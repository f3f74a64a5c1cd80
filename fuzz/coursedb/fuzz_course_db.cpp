// Fuzz target for the course database reader: the input is a whole unit.mdb. The target opens
// it as the program does (CourseDb on our Jet reader, in this process) and reads what the
// program reads: the course record, blocks, modules, units, the catalogue check, the dictionary
// and the credits. A DataError is the expected outcome for bad input; anything else (a crash, a
// sanitizer report, another exception, an input that takes longer than libFuzzer's -timeout)
// is a finding.
#include "common/data_error.h"
#include "coursedb/course_db.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

std::filesystem::path inputFile() {
    static const std::filesystem::path file = [] {
        std::filesystem::path base = std::filesystem::exists("/dev/shm")
                                         ? std::filesystem::path("/dev/shm")
                                         : std::filesystem::temp_directory_path();
        auto directory = base / ("fuzz_course_db_" + std::to_string(::getpid()));
        std::filesystem::create_directories(directory);
        return directory / "unit.mdb";
    }();
    return file;
}

template <class Read> void attempt(Read read) {
    try {
        read();
    } catch (const DataError&) {
        // refused with a message: the expected answer to damage
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto file = inputFile();
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    try {
        const coursedb::CourseDb course(file);
        attempt([&] { (void)course.courseRecord(); });
        attempt([&] {
            for (const auto& block : course.blocks())
                (void)course.modules(block.kodbl);
        });
        attempt([&] { (void)course.allUnitsSorted(); });
        attempt([&] { course.requireWholeCatalogue(); });
        attempt([&] {
            if (course.hasDictionary())
                (void)course.vocabulary();
        });
        attempt([&] { (void)course.credits(true); });
    } catch (const DataError&) {
        // not a database that opens
    }
    return 0;
}
