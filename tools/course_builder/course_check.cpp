#include "course_check.h"

#include "language.h"
#include "page_language.h"
#include "question_document.h"

#include "content/codes.h"
#include "content/content_files.h"
#include "content/course_path.h"
#include "content/lesson_suffix.h"
#include "content/unit_key.h"
#include "core/startup.h"
#include "coursedb/course_db.h"
#include "dbase/table.h"
#include "exam/answer_marks.h"
#include "exam/question_bank.h"
#include "lesson/course_tree.h"
#include "rtf/paragraph_middles.h"
#include "rtf/reader.h"

#include <QTextDocument>

#include <algorithm>
#include <fstream>
#include <optional>

namespace course_builder {

namespace fs = std::filesystem;

namespace {

// How much of a page the language check reads: the lang attribute and enough text.
constexpr std::size_t kMaxPageBytes = 1 << 20;

std::string unitLabel(const content::UnitCodes& codes) {
    return "unit " + codes.kodbl + "." + codes.kodmod + "." + codes.kodun;
}

struct UnitRef {
    coursedb::Unit stored;
    content::UnitCodes codes;
    std::string label() const { return unitLabel(codes); }
};

class Checker {
public:
    explicit Checker(fs::path courseDir)
        : dir_(std::move(courseDir)),
          db_(content::resolveCoursePath(dir_, content::courseDatabase)) {}

    std::vector<Finding> run() {
        for (const coursedb::Unit& unit : db_.allUnitsSorted()) {
            units_.push_back({unit, {unit.kodbl, unit.kodmod, unit.kodun}});
        }
        checkRecord();
        checkNeededFiles();
        checkCodes();
        checkTheoryPages();
        checkQuestions();
        checkTrajectoryColumns();
        checkUnitPageCase();
        checkPageLanguages();
        std::stable_sort(findings_.begin(), findings_.end(),
                         [](const Finding& a, const Finding& b) { return a.kind < b.kind; });
        return findings_;
    }

private:
    void add(FindingKind kind, std::string subject, const std::string& what) {
        findings_.push_back({kind, subject, subject + ": " + what});
    }

    // True when the program finds `fragment` (in any letter case); reports a file that
    // exists only in another case.
    bool present(std::string_view fragment) {
        fs::path exact = dir_ / fs::path(std::string(fragment.substr(1)));
        if (fs::exists(exact)) {
            return true;
        }
        fs::path found = content::resolveCoursePath(dir_, fragment);
        if (!fs::exists(found)) {
            return false;
        }
        add(FindingKind::FileInOtherLetterCase, std::string(fragment),
            "exists only as " + found.lexically_relative(dir_).generic_string() +
                "; programs that match names exactly will not find it");
        return true;
    }

    content::Language language() const {
        return content::languageOfKazFlag(db_.courseRecord().kaz);
    }

    void checkRecord() {
        if (db_.courseRecord().base == std::optional<bool>(false)) {
            add(FindingKind::CourseSwitchedOff, "kb.base",
                "is false: the program closes right after its title screen");
        }
    }

    // The files the program refuses to start without, found as the program finds them.
    void checkNeededFiles() {
        const std::vector<std::string> missing = missingCourseFiles(dir_, language());
        for (const std::string& fragment : content::neededCourseFiles(language())) {
            if (std::find(missing.begin(), missing.end(), fragment) != missing.end()) {
                add(FindingKind::MissingFile, fragment, "is missing");
            } else {
                present(fragment);
            }
        }
    }

    void checkCodes() {
        for (const coursedb::Block& block : db_.blocks()) {
            checkCode(block.kodbl, "block " + block.kodbl);
            for (const coursedb::Module& module : db_.modules(block.kodbl)) {
                checkCode(module.kodmod, "module " + module.kodbl + "." + module.kodmod);
            }
        }
        for (const UnitRef& unit : units_) {
            checkCode(unit.codes.kodun, unit.label());
        }
    }

    void checkCode(const std::string& code, const std::string& subject) {
        if (!content::isTwoDigitCode(code)) {
            add(FindingKind::CodeNotTwoDigits, subject,
                "code \"" + code +
                    "\" is not two digits; page names and trajectory columns "
                    "depend on it");
        }
    }

    // The lesson screen names the theory page after the codes as stored; the content
    // browser after the codes read as numbers. With codes that are not two digits the two
    // differ, and each screen needs its own page.
    void checkTheoryPages() {
        for (const UnitRef& unit : units_) {
            const std::string lessonPage = content::theoryPage(content::lessonSuffix(unit.codes));
            if (!present(lessonPage)) {
                add(FindingKind::UnitWithoutTheoryPage, unit.label(),
                    "has no theory page " + lessonPage + " for the lesson screen");
            }
            const std::optional<std::string> browserSuffix = lesson::browserSuffix(unit.stored);
            if (!browserSuffix) {
                add(FindingKind::UnitWithoutTheoryPage, unit.label(),
                    "has codes that are not numbers: the content browser shows no page for it");
                continue;
            }
            const std::string browserPage = content::theoryPage(*browserSuffix);
            if (browserPage != lessonPage && !present(browserPage)) {
                add(FindingKind::UnitWithoutTheoryPage, unit.label(),
                    "has no theory page " + browserPage + " for the content browser");
            }
        }
    }

    void checkUnitPageCase() {
        for (const UnitRef& unit : units_) {
            std::string suffix = content::lessonSuffix(unit.codes);
            for (const std::string& page :
                 {content::examplesPage(suffix), content::exercisesPage(suffix),
                  content::exercisesHelpPage(suffix), content::exercisesAnswersPage(suffix),
                  content::questionsPage(suffix), content::questionsAnswersPage(suffix)}) {
                present(page);
            }
        }
    }

    // Every page the learner can open that says its language (page_language.h) says the
    // course's.
    void checkPageLanguages() {
        const content::Language lang = language();
        std::vector<std::string> pages = {std::string(content::abstractPage),
                                          std::string(content::referencePage),
                                          std::string(content::browserOpeningPage),
                                          content::helpPage(lang),
                                          content::workModePage(lang),
                                          content::trajectoryChoicePage(lang)};
        for (const UnitRef& unit : units_) {
            std::string suffix = content::lessonSuffix(unit.codes);
            for (std::string page :
                 {content::theoryPage(suffix), content::examplesPage(suffix),
                  content::exercisesPage(suffix), content::exercisesHelpPage(suffix),
                  content::exercisesAnswersPage(suffix), content::questionsPage(suffix),
                  content::questionsAnswersPage(suffix)}) {
                pages.push_back(std::move(page));
            }
        }
        const Language wanted = lang;
        for (const std::string& page : pages) {
            std::ifstream in(content::resolveCoursePath(dir_, page), std::ios::binary);
            std::string html(kMaxPageBytes, '\0');
            in.read(html.data(), static_cast<std::streamsize>(html.size()));
            html.resize(static_cast<std::size_t>(in.gcount()));
            const auto found = pageLanguage(html);
            if (found && *found != wanted) {
                add(FindingKind::PageInOtherLanguage, page,
                    "is in " + languageWord(*found) + ", the course in " + languageWord(wanted) +
                        ": no page in the course's language");
            }
        }
    }

    static std::string languageWord(Language language) {
        std::string name(languageName(language));
        name[0] = static_cast<char>(name[0] - 'a' + 'A');
        return name;
    }

    // The bank read as the test screens read it. A lesson's test asks the bank for the codes
    // its trajectory column gives back (the column name is the unit key), so those are the
    // codes asked here.
    void checkQuestions() {
        if (!fs::exists(content::resolveCoursePath(dir_, content::questionBank))) {
            return; // reported as a missing file
        }
        const exam::QuestionBank bank(dir_);
        for (long recNo : bank.allQuestions()) {
            checkAnswerPlaces(bank, recNo);
            const exam::AnswerFlags flags = bank.rightFlags(recNo);
            const auto right = std::count(flags.begin(), flags.end(), true);
            if (right == 1) {
                continue;
            }
            const std::string subject = questionLabel(bank, recNo);
            if (right == 0) {
                add(FindingKind::QuestionWithoutRightAnswer, subject,
                    "no answer is marked right; it counts as right only when nothing is marked");
            } else {
                add(FindingKind::QuestionWithSeveralRightAnswers, subject,
                    std::to_string(right) + " answers are marked right; a learner can mark only "
                                            "one, so it can never be answered right");
            }
        }
        for (const UnitRef& unit : units_) {
            const content::UnitCodes asked = content::splitUnitKey(content::unitKey(unit.codes));
            if (bank.unitQuestions(asked).empty()) {
                add(FindingKind::UnitWithoutQuestions, unit.label(),
                    "has no question in test1.dbf: the lesson has no test, and the program "
                    "counts it as studied when the learner asks for one");
            }
        }
    }

    static std::string questionLabel(const exam::QuestionBank& bank, long recNo) {
        return "question " + std::to_string(recNo) + " of test1.dbf (" +
               unitLabel(bank.question(recNo).codes) + ")";
    }

    // The question document laid out in the test screens' question view: its last five
    // paragraphs must stand beside the five marks. A document that is not RTF shows nothing on
    // the test screens either and is left alone.
    void checkAnswerPlaces(const exam::QuestionBank& bank, long recNo) {
        const std::string document = bank.question(recNo).vopr;
        if (document.find("{\\rtf") == std::string::npos) {
            return;
        }
        const auto laidOut = rtf::readDocument(document);
        rtf::layOutAsShown(*laidOut, exam::kQuestionViewSize.width());
        const std::vector<int> away = exam::answersAwayFromMarks(rtf::paragraphMiddles(*laidOut));
        if (away.empty()) {
            return;
        }
        const std::string answers = answerNumbers(away);
        add(FindingKind::AnswersAwayFromMarks, questionLabel(bank, recNo),
            (away.size() == 1 ? "answer " + answers + " does not stand beside its mark"
                              : "answers " + answers + " do not stand beside their marks") +
                " on the test screens (coursebook-rtf QUESTION.rtf --png OUT.png --marks shows "
                "where they stand)");
    }

    void checkTrajectoryColumns() {
        fs::path trajectory = content::resolveCoursePath(dir_, content::trajectoryTable);
        if (!fs::exists(trajectory)) {
            return;
        }
        auto table = dbase::Table::open(trajectory);
        for (const UnitRef& unit : units_) {
            if (!table.hasField(content::unitKey(unit.codes))) {
                add(FindingKind::UnitWithoutTrajectoryColumn, unit.label(),
                    "has no column " + content::unitKey(unit.codes) +
                        " in traektory.dbf: it can never be on a learner's trajectory");
            }
        }
    }

    fs::path dir_;
    coursedb::CourseDb db_;
    std::vector<UnitRef> units_;
    std::vector<Finding> findings_;
};

} // namespace

std::vector<Finding> checkCourse(const fs::path& courseDir) {
    return Checker(courseDir).run();
}

} // namespace course_builder
