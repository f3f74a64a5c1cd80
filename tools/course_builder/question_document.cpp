#include "question_document.h"

#include "exam/answer_marks.h"
#include "rtf/paragraph_middles.h"
#include "rtf/reader.h"

#include <QString>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include <algorithm>
#include <cstdint>
#include <memory>

namespace course_builder {

namespace {

// Heights in twips (1/1440 inch, 15 to a pixel at scale 1). The question's lines are exactly
// kQuestionLine apart; each answer is one line exactly kAnswerLine high with kAnswerGap above
// it, so the answers stand kAnswerLine + kAnswerGap = 102 pixels apart, as the marks do. A
// one-line question leaves kFirstAnswerGap above the first answer; each further line of the
// question takes its height from that gap.
constexpr int kTwipsPerPixel = 15;
constexpr int kQuestionLine = 480;
constexpr int kAnswerLine = 450;
constexpr int kAnswerGap = exam::kMarkSpacing * kTwipsPerPixel - kAnswerLine;
constexpr int kFirstAnswerGap = 1575;
constexpr int kMaxQuestionLines = 1 + kFirstAnswerGap / kQuestionLine;

// `utf8` as RTF text: ASCII as it is (with \, { and } escaped), every other character as \uN
// with "?" for readers that know no Unicode.
std::string rtfText(std::string_view utf8) {
    std::string text;
    const QString decoded = QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
    for (const QChar c : decoded) {
        const char16_t unit = c.unicode();
        if (unit == '\\' || unit == '{' || unit == '}') {
            text += '\\';
            text += static_cast<char>(unit);
        } else if (unit >= 0x20 && unit < 0x7F) {
            text += static_cast<char>(unit);
        } else if (unit == '\n') {
            text += "\\line ";
        } else if (unit >= 0x20) {
            text += "\\u" + std::to_string(static_cast<std::int16_t>(unit)) + "?";
        }
    }
    return text;
}

std::string document(std::string_view question, const std::array<std::string, 5>& answers,
                     int questionLines) {
    std::string rtf = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\froman Times New Roman;}}\\uc1\n"
                      "\\pard\\sl-" +
                      std::to_string(kQuestionLine) + "\\slmult0\\b\\fs32 " + rtfText(question) +
                      "\\b0\\par\n";
    for (std::size_t k = 0; k < answers.size(); ++k) {
        const int gap = k == 0 ? kFirstAnswerGap - (questionLines - 1) * kQuestionLine : kAnswerGap;
        rtf += "\\pard\\sb" + std::to_string(gap) + "\\sl-" + std::to_string(kAnswerLine) +
               "\\slmult0\\fs30\\b " + std::to_string(k + 1) + ")\\b0  " + rtfText(answers[k]) +
               "\\par\n";
    }
    return rtf + "}\n";
}

std::unique_ptr<QTextDocument> laidOut(const std::string& rtf) {
    auto shown = rtf::readDocument(rtf);
    rtf::layOutAsShown(*shown, exam::kQuestionViewSize.width());
    return shown;
}

} // namespace

std::string answerNumbers(const std::vector<int>& answers) {
    std::string text;
    for (const int answer : answers) {
        text += (text.empty() ? "" : ", ") + std::to_string(answer);
    }
    return text;
}

QuestionDocument questionDocument(std::string_view question,
                                  const std::array<std::string, 5>& answers) {
    const int questionLines = std::min(
        kMaxQuestionLines, laidOut(document(question, answers, 1))->begin().layout()->lineCount());
    QuestionDocument result{document(question, answers, questionLines), {}};
    result.answersAwayFromMarks =
        exam::answersAwayFromMarks(rtf::paragraphMiddles(*laidOut(result.rtf)));
    return result;
}

} // namespace course_builder
