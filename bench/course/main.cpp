// coursebook-large-course: writes the large benchmark course and says how long each step took.
//
//   coursebook-large-course OUT_DIR [--units-per-module N] [--questions-per-unit N]
//                                   [--learners N]
#include "large_course.h"

#include "course_writer.h"

#include <chrono>
#include <cstdlib>
#include <iostream>
#include <string>

namespace {

constexpr const char* kUsage =
    "usage: coursebook-large-course OUT_DIR [--units-per-module N] [--questions-per-unit N]\n"
    "                               [--learners N]\n"
    "Writes the large benchmark course into the new folder OUT_DIR and says how long each\n"
    "step took.\n";

double secondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 2 && (std::string(argv[1]) == "--help" || std::string(argv[1]) == "-h")) {
        std::cout << kUsage;
        return 0;
    }
    // OUT_DIR first: an option in its place would become a folder of that name.
    if (argc < 2 || argc % 2 != 0 || argv[1][0] == '-') {
        std::cerr << kUsage;
        return 2;
    }
    large_course::Size size;
    for (int i = 2; i + 1 < argc; i += 2) {
        std::string option = argv[i];
        int value = std::atoi(argv[i + 1]);
        if (option == "--units-per-module" && value > 0 && value < 100) {
            size.unitsPerModule = value;
        } else if (option == "--questions-per-unit" && value >= 0) {
            size.questionsPerUnit = value;
        } else if (option == "--learners" && value >= 0) {
            size.learners = value;
        } else {
            std::cerr << "coursebook-large-course: bad option " << option << " " << argv[i + 1]
                      << "\n";
            return 2;
        }
    }
    try {
        auto start = std::chrono::steady_clock::now();
        course_builder::Course course = large_course::makeCourse(size);
        double made = secondsSince(start);
        start = std::chrono::steady_clock::now();
        course_builder::writeCourse(course, argv[1], course_builder::EarlierLearners::Drop);
        double written = secondsSince(start);
        start = std::chrono::steady_clock::now();
        large_course::writeLearners(course, size.learners, argv[1]);
        double learners = secondsSince(start);
        std::cout << course.units.size() << " units, " << course.questions.size() << " questions, "
                  << size.learners << " learners\n"
                  << "generate " << made << " s, write course " << written << " s, write learners "
                  << learners << " s\n";
    } catch (const std::exception& error) {
        std::cerr << "coursebook-large-course: " << error.what() << "\n";
        return 2;
    }
    return 0;
}
