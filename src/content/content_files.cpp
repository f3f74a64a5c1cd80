#include "content/content_files.h"

namespace content {
namespace {

std::string joined(std::string_view a, std::string_view b, std::string_view c) {
    std::string s;
    s.reserve(a.size() + b.size() + c.size());
    return s.append(a).append(b).append(c);
}

} // namespace

std::string helpPage(Language language) {
    return language == Language::Russian ? "/russian/help.htm" : "/kazakh/help.htm";
}

std::string workModePage(Language language) {
    return joined("/", languageName(language), "/Regrab.htm");
}

std::string trajectoryChoicePage(Language language) {
    return joined("/", languageName(language), "/Traektory.htm");
}

std::vector<std::string> neededCourseFiles(Language language) {
    return {std::string(interfaceTextTable),
            std::string(titleBackground),
            std::string(videoCatalogue),
            std::string(learnerRegister),
            std::string(questionBank),
            std::string(abstractPage),
            std::string(referencePage),
            std::string(browserOpeningPage),
            helpPage(language),
            workModePage(language),
            trajectoryChoicePage(language)};
}

std::string theoryPage(std::string_view suffix) {
    return joined("/Theory/U", suffix, ".htm");
}
std::string examplesPage(std::string_view suffix) {
    return joined("/Example/W", suffix, ".htm");
}
std::string exercisesPage(std::string_view suffix) {
    return joined("/Exercise/R", suffix, "f.htm");
}
std::string exercisesHelpPage(std::string_view suffix) {
    return joined("/Exercise/R", suffix, "t.htm");
}
std::string exercisesAnswersPage(std::string_view suffix) {
    return joined("/Exercise/R", suffix, "s.htm");
}
std::string questionsPage(std::string_view suffix) {
    return joined("/Question/V", suffix, "f.htm");
}
std::string questionsAnswersPage(std::string_view suffix) {
    return joined("/Question/V", suffix, "s.htm");
}

std::string scratchSoundFile() {
    return joined(scratchDirectory, "/wav2.wav", "");
}

} // namespace content
