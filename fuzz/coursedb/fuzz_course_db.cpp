// Fuzz target for the course database reader: the input is a whole unit.mdb. The target opens
// it as the program does (CourseDb on our Jet reader, in this process) and reads what the
// program reads: the course record, blocks, modules, units, the catalogue check, the dictionary
// and the credits; then every table of the file, read by the reader itself, so that every column
// type and table layout a file may hold is reached, not only those of a course. A DataError is the
// expected outcome for bad input; anything else (a crash, a sanitizer report, another exception, an
// input that takes longer than libFuzzer's -timeout) is a finding.
#include "common/data_error.h"
#include "coursedb/course_db.h"
#include "coursedb/jet_file.h"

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
                for (std::size_t i = 0; i < course.vocabularyWords().size(); ++i)
                    (void)course.vocabularyEntry(i);
        });
        attempt([&] { (void)course.credits(true); });
    } catch (const DataError&) {
        // not a database that opens
    }
    try {
        const coursedb::JetFile database(file);
        for (const auto& name : database.tableNames())
            attempt([&] { (void)database.readTable(name); });
    } catch (const DataError&) {
    }
    return 0;
}
