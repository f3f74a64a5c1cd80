// coursebook-rtf: shows what an RTF document (a question, a dictionary meaning)
// will look like in coursebook, for authors checking their files and for tests.
//
//   coursebook-rtf FILE                            prints the document's text
//   coursebook-rtf FILE --png OUT.png [--width N] [--height N]
//                                                  draws it as the document view shows it,
//                                                  N pixels wide (940, the question view's
//                                                  width, by default) and as tall as the
//                                                  document unless a height is given
//
// Exit status: 0 on success, 1 when FILE cannot be read or OUT.png cannot be
// written, 2 on a usage error. A file that is not RTF prints nothing (as the view
// shows nothing) and still succeeds, with a note on standard error.

#include "rtf/reader.h"
#include "ui/rtf_view.h"

#include <QApplication>
#include <QFile>
#include <QTextDocument>

#include <cstdio>
#include <optional>

namespace {

constexpr int kQuestionViewWidth = 940;

struct Arguments {
    QString file;
    QString png;
    int width = kQuestionViewWidth;
    int height = 0; // 0: the whole document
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
    if (parsed.file.isEmpty())
        return std::nullopt;
    return parsed;
}

} // namespace

int main(int argc, char** argv) {
    // A command-line tool: draw without a display unless the caller chose a platform.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);

    const std::optional<Arguments> arguments = parseArguments(application.arguments());
    if (!arguments) {
        std::fputs("usage: coursebook-rtf FILE [--png OUT.png [--width N] [--height N]]\n", stderr);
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

    const QImage image = RtfView::render(bytes, arguments->width, arguments->height);
    if (!image.save(arguments->png, "PNG")) {
        std::fprintf(stderr, "coursebook-rtf: cannot write %s\n", qPrintable(arguments->png));
        return 1;
    }
    return 0;
}
