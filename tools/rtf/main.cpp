// coursebook-rtf: shows what an RTF document (a question, a dictionary meaning)
// will look like in coursebook, for authors checking their files and for tests.
//
//   coursebook-rtf FILE                            prints the document's text
//   coursebook-rtf FILE --png OUT.png [--width N] [--height N] [--marks]
//                                                  draws it as the document view shows it,
//                                                  N pixels wide (940, the question view's
//                                                  width, by default) and as tall as the
//                                                  document unless a height is given; with
//                                                  --marks, as a question of the test screens
//                                                  beside their five answer marks, and says
//                                                  which answers do not stand beside theirs
//
// Exit status: 0 on success, 1 when FILE cannot be read or OUT.png cannot be
// written, 2 on a usage error. A file that is not RTF prints nothing (as the view
// shows nothing) and still succeeds, with a note on standard error.

#include "answer_marks_picture.h"

#include "exam/answer_marks.h"
#include "rtf/paragraph_middles.h"
#include "rtf/reader.h"
#include "ui/rtf_view.h"

#include <QApplication>
#include <QFile>
#include <QTextDocument>

#include <cstdio>
#include <optional>
#include <string_view>

namespace {

constexpr const char* kUsage =
    "usage: coursebook-rtf FILE [--png OUT.png [--width N] [--height N] [--marks]]\n"
    "Prints the text of the RTF document FILE, or draws it as coursebook's document view shows\n"
    "it into OUT.png: N pixels wide (940, the question view's width, by default) and as tall as\n"
    "the document unless a height is given. --marks draws a question as the test screens show\n"
    "it, beside their five answer marks, and prints which answers do not stand beside theirs.\n";

struct Arguments {
    QString file;
    QString png;
    int width = exam::kQuestionViewSize.width();
    int height = 0; // 0: the whole document
    bool marks = false;
};

std::optional<int> parseSize(const QString& text) {
    bool ok = false;
    const int value = text.toInt(&ok);
    if (!ok || value < 16 || value > 8192)
        return std::nullopt;
    return value;
}

std::optional<Arguments> parseArguments(const QStringList& arguments) {
    Arguments parsed;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (argument == QLatin1String("--png") && i + 1 < arguments.size()) {
            parsed.png = arguments[++i];
        } else if (argument == QLatin1String("--marks")) {
            parsed.marks = true;
        } else if ((argument == QLatin1String("--width") ||
                    argument == QLatin1String("--height")) &&
                   i + 1 < arguments.size()) {
            const std::optional<int> size = parseSize(arguments[++i]);
            if (!size)
                return std::nullopt;
            (argument == QLatin1String("--width") ? parsed.width : parsed.height) = *size;
        } else if (!argument.startsWith(u'-') && parsed.file.isEmpty()) {
            parsed.file = argument;
        } else {
            return std::nullopt;
        }
    }
    if (parsed.file.isEmpty() || (parsed.marks && parsed.png.isEmpty()))
        return std::nullopt;
    return parsed;
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 2 && (std::string_view(argv[1]) == "--help" || std::string_view(argv[1]) == "-h")) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    // A command-line tool: draw without a display unless the caller chose a platform.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);

    const std::optional<Arguments> arguments = parseArguments(application.arguments());
    if (!arguments) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    QFile file(arguments->file);
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "coursebook-rtf: cannot read %s: %s\n", qPrintable(arguments->file),
                     qPrintable(file.errorString()));
        return 1;
    }
    const QByteArray bytes = file.readAll();
    if (!bytes.contains("{\\rtf"))
        std::fprintf(stderr, "coursebook-rtf: %s is not an RTF document\n",
                     qPrintable(arguments->file));

    if (arguments->png.isEmpty()) {
        const auto document = rtf::readDocument(bytes, {.pictures = false});
        std::fputs(rtf::plainText(*document).toUtf8().constData(), stdout);
        std::fputc('\n', stdout);
        return 0;
    }

    if (arguments->marks) {
        const auto question = rtf::readDocument(bytes);
        rtf::layOutAsShown(*question, arguments->width);
        for (const int answer : exam::answersAwayFromMarks(rtf::paragraphMiddles(*question)))
            std::printf("answer %d does not stand beside its mark\n", answer);
    }
    const QImage drawn = RtfView::render(bytes, arguments->width, arguments->height);
    const QImage image = arguments->marks ? withAnswerMarks(drawn) : drawn;
    if (!image.save(arguments->png, "PNG")) {
        std::fprintf(stderr, "coursebook-rtf: cannot write %s\n", qPrintable(arguments->png));
        return 1;
    }
    return 0;
}
