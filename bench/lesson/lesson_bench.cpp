// Lesson viewing benchmarks:
//  - BrowserActivation: the content browser shown in browse mode on the large course (1,000
//    units): its activation rebuilds the whole tree from the catalogue (goal: 50 ms);
//  - BrowserTreeColdCatalogue: the tree read from a freshly opened unit.mdb (the first activation
//    of a run);
//  - DictionaryLoadCold: 50,000 words read from a freshly opened unit.mdb and put in order (the
//    first activation of a run; goal: 50 ms);
//  - DictionaryRead: the same words read from a freshly opened unit.mdb, not yet in order;
//  - DictionaryEntry: one word's meaning and sound read (each choice of a word);
//  - DictionaryMdbExport: the same table exported by mdbtools' mdb-export to /dev/null, the
//    outside yardstick for DictionaryRead (wall time; the work happens in the child process);
//  - CatalogueRead: the whole catalogue of the large course (tables kb, blok, modul and unit)
//    read from a freshly opened unit.mdb, against
//  - CatalogueMdbExport: mdb-export of the same four tables (goal: CatalogueRead at most half
//    of it);
//  - DictionaryActivation: the dictionary window shown again (every later activation);
//  - DictionarySearchKeystroke: the search of one keystroke over 50,000 words, for a prefix that
//    matches late and one that matches no word (goal: 1 ms).
#include "app/program.h"
#include "core/course_locale.h"
#include "core/texts.h"
#include "course_writer.h"
#include "coursedb/course_db.h"
#include "large_course.h"
#include "lesson/course_tree.h"
#include "lesson/word_list.h"
#include "ui/app.h"
#include "ui/course_pages.h"
#include "ui/message_boxes.h"
#include "ui/screen.h"

#include <QApplication>
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

namespace fs = std::filesystem;

namespace {

const fs::path& largeCourse() {
    static const fs::path folder = [] {
        const fs::path path = fs::temp_directory_path() / "lesson_bench_large_course";
        fs::remove_all(path);
        large_course::Size size;
        size.questionsPerUnit = 0;
        size.learners = 0;
        course_builder::writeCourse(large_course::makeCourse(size), path);
        return path;
    }();
    return folder;
}

// A Russian word of `n`: syllables from its digits, so that words share prefixes as real ones do.
std::string word(int n) {
    static const char* const syllables[] = {"ка", "ра", "ме", "то", "лу",
                                            "ни", "сә", "қо", "ғы", "ба"};
    std::string text;
    for (int rest = n; text.empty() || rest > 0; rest /= 10) {
        text += syllables[rest % 10];
    }
    return text + std::to_string(n % 7);
}

const fs::path& dictionaryCourse() {
    static const fs::path folder = [] {
        const fs::path path = fs::temp_directory_path() / "lesson_bench_dictionary";
        fs::remove_all(path);
        large_course::Size size;
        size.blocks = size.modulesPerBlock = size.unitsPerModule = 1;
        size.questionsPerUnit = 0;
        size.learners = 0;
        course_builder::Course course = large_course::makeCourse(size);
        course.record.kaz = false;
        const std::string wav = std::string("RIFF\x24\x04\0\0WAVE", 12) + std::string(1024, '\x80');
        for (int n = 0; n < 50000; ++n) {
            course.words.push_back({word(n * 7919 % 50000),
                                    "{\\rtf1\\ansi Значение слова номер " + std::to_string(n) + "}",
                                    n % 10 == 0 ? wav : std::string()});
        }
        course_builder::writeCourse(course, path);
        return path;
    }();
    return folder;
}

void showAndActivate(Screen& screen) {
    screen.show();
    QCoreApplication::processEvents();
    screen.hide();
}

void BrowserActivation(benchmark::State& state) {
    MessageBoxes messages;
    const auto app = openCourse(largeCourse(), messages);
    app->lang = content::Language::Russian;
    app->texts.open(largeCourse() / "language.dbf");
    Screen& browser = app->screen(ScreenRole::Browser);
    browser.setWindowTitle(
        QString::fromStdString(browserCaption(app->texts, app->lang, BrowserMode::Browse)));
    showAndActivate(browser); // the first one also creates the page view's engine
    for (auto _ : state) {
        showAndActivate(browser);
    }
}
BENCHMARK(BrowserActivation)->Unit(benchmark::kMillisecond);

void BrowserTreeColdCatalogue(benchmark::State& state) {
    for (auto _ : state) {
        const coursedb::CourseDb course(largeCourse() / "unit.mdb");
        benchmark::DoNotOptimize(lesson::courseTree(course));
    }
}
BENCHMARK(BrowserTreeColdCatalogue)->Unit(benchmark::kMillisecond);

void DictionaryLoadCold(benchmark::State& state) {
    for (auto _ : state) {
        const coursedb::CourseDb course(dictionaryCourse() / "unit.mdb");
        const lesson::WordList words(course.vocabularyWords(),
                                     courseLocale(content::Language::Russian));
        benchmark::DoNotOptimize(words.size());
    }
}
BENCHMARK(DictionaryLoadCold)->Unit(benchmark::kMillisecond);

void DictionaryRead(benchmark::State& state) {
    for (auto _ : state) {
        const coursedb::CourseDb course(dictionaryCourse() / "unit.mdb");
        benchmark::DoNotOptimize(course.vocabularyWords().size());
    }
}
BENCHMARK(DictionaryRead)->Unit(benchmark::kMillisecond);

void DictionaryEntry(benchmark::State& state) {
    static const coursedb::CourseDb course(dictionaryCourse() / "unit.mdb");
    const std::size_t count = course.vocabularyWords().size();
    std::size_t index = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(course.vocabularyEntry(index));
        index = (index + 7919) % count;
    }
}
BENCHMARK(DictionaryEntry)->Unit(benchmark::kMicrosecond);

// mdb-export of `table` of `file` to /dev/null; false when it fails or is not installed.
bool mdbExport(const std::string& file, const char* table) {
    const pid_t child = ::fork();
    if (child == 0) {
        const int nowhere = ::open("/dev/null", O_WRONLY);
        ::dup2(nowhere, STDOUT_FILENO);
        ::execlp("mdb-export", "mdb-export", "-b", "hex", file.c_str(), table,
                 static_cast<char*>(nullptr));
        ::_exit(127);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void DictionaryMdbExport(benchmark::State& state) {
    const std::string file = (dictionaryCourse() / "unit.mdb").string();
    for (auto _ : state) {
        if (!mdbExport(file, "vocab"))
            state.SkipWithError("mdb-export failed (is mdbtools installed?)");
    }
}
BENCHMARK(DictionaryMdbExport)->Unit(benchmark::kMillisecond)->UseRealTime();

constexpr const char* kCatalogueTables[] = {"kb", "blok", "modul", "unit"};

void CatalogueRead(benchmark::State& state) {
    std::size_t rows = 0;
    for (auto _ : state) {
        const coursedb::CourseDb course(largeCourse() / "unit.mdb");
        rows = 0;
        for (const char* table : kCatalogueTables)
            rows += course.table(table).rows.size();
        benchmark::DoNotOptimize(rows);
    }
    state.counters["rows"] = double(rows);
}
BENCHMARK(CatalogueRead)->Unit(benchmark::kMillisecond)->UseRealTime();

void CatalogueMdbExport(benchmark::State& state) {
    const std::string file = (largeCourse() / "unit.mdb").string();
    for (auto _ : state) {
        for (const char* table : kCatalogueTables)
            if (!mdbExport(file, table))
                state.SkipWithError("mdb-export failed (is mdbtools installed?)");
    }
}
BENCHMARK(CatalogueMdbExport)->Unit(benchmark::kMillisecond)->UseRealTime();

void DictionaryOrder(benchmark::State& state) {
    static const coursedb::CourseDb course(dictionaryCourse() / "unit.mdb");
    for (auto _ : state) {
        const lesson::WordList words(course.vocabularyWords(),
                                     courseLocale(content::Language::Russian));
        benchmark::DoNotOptimize(words.size());
    }
}
BENCHMARK(DictionaryOrder)->Unit(benchmark::kMillisecond);

void DictionaryActivation(benchmark::State& state) {
    MessageBoxes messages;
    const auto app = openCourse(dictionaryCourse(), messages);
    app->lang = content::Language::Russian;
    Screen& dictionary = app->screen(ScreenRole::Dictionary);
    showAndActivate(dictionary); // the first one reads the words from the file
    for (auto _ : state) {
        showAndActivate(dictionary);
    }
}
BENCHMARK(DictionaryActivation)->Unit(benchmark::kMillisecond);

void DictionarySearchKeystroke(benchmark::State& state) {
    static const coursedb::CourseDb course(dictionaryCourse() / "unit.mdb");
    static const lesson::WordList words(course.vocabularyWords(),
                                        courseLocale(content::Language::Russian));
    const QString prefix = state.range(0) == 0 ? QStringLiteral("ғыба") : QStringLiteral("яя");
    for (auto _ : state) {
        benchmark::DoNotOptimize(words.findPrefix(prefix));
    }
    state.SetLabel(state.range(0) == 0 ? "late match" : "no match");
}
BENCHMARK(DictionarySearchKeystroke)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    CoursePages::registerUrlScheme();
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
