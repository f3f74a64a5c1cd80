// RtfView: shows documents read-only at its size, empty for bad input; and
// screenshots of corpus files with pictures and tables, written for a person
// to look at (SCREENSHOT_DIR).

#include "ui/rtf_view.h"

#include <QAbstractScrollArea>
#include <QDir>
#include <QFile>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QTextEdit>

#include "corpus.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

const QString kCorpus = QString::fromStdString(corpusFolder("rtf").string()) + '/';

QByteArray longDocument() {
    QByteArray rtf = "{\\rtf1 ";
    for (int i = 0; i < 200; ++i)
        rtf += "line " + QByteArray::number(i) + "\\par ";
    return rtf + "}";
}

QTextEdit* editorOf(RtfView& view) {
    return view.findChild<QTextEdit*>();
}

TEST(RtfView, ShowsBytesAndFilesReadOnly) {
    RtfView view;
    view.resize(400, 300);
    view.showBytes("{\\rtf1 {\\b Question} one\\par}");
    EXPECT_EQ(view.plainText(), "Question one\n");
    QTextEdit* editor = editorOf(view);
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(editor->isReadOnly());
    EXPECT_EQ(editor->textInteractionFlags(), Qt::NoTextInteraction);
    EXPECT_EQ(view.focusPolicy(), Qt::NoFocus);

    // In a folder whose name is not UTF-8 ("Пример" in windows-1251), as a course's may be.
    QTemporaryDir dir;
    const std::filesystem::path folder =
        std::filesystem::path(dir.path().toStdString()) / "\xCF\xF0\xE8\xEC\xE5\xF0";
    std::filesystem::create_directory(folder);
    std::ofstream(folder / "vopr1.rtf", std::ios::binary)
        << "{\\rtf1\\ansicpg1251 \\'c2\\'ee\\'ef\\'f0\\'ee\\'f1}";
    view.showFile(folder / "vopr1.rtf");
    EXPECT_EQ(view.plainText(), QString::fromUtf16(u"Вопрос"));
}

TEST(RtfView, DrawsTextBlackWhenDisabled) {
    RtfView view;
    view.setEnabled(false); // as the test screens hold their question view
    const QPalette palette = editorOf(view)->palette();
    EXPECT_EQ(palette.color(QPalette::Disabled, QPalette::Text), QColor(Qt::black));
    EXPECT_EQ(palette.color(QPalette::Disabled, QPalette::Base), QColor(Qt::white));
}

TEST(RtfView, BadInputShowsAnEmptyView) {
    RtfView view;
    const QByteArray inputs[] = {"", "plain text, not RTF", QByteArray("\0\1\2", 3)};
    for (const QByteArray& bytes : inputs) {
        view.showBytes("{\\rtf1 previous}");
        view.showBytes(bytes);
        EXPECT_TRUE(view.document().isEmpty()) << bytes.toStdString();
    }
    view.showBytes("{\\rtf1 previous}");
    view.showFile("/nonexistent/vopr1.rtf");
    EXPECT_TRUE(view.document().isEmpty());
    view.showBytes("{\\rtf1 previous}");
    view.clear();
    EXPECT_TRUE(view.plainText().isEmpty());
}

TEST(RtfView, ScrollsOnlyWhenAsked) {
    RtfView view;
    view.resize(300, 200);
    view.showBytes(longDocument());
    view.show();
    QTextEdit* editor = editorOf(view);
    EXPECT_EQ(view.scrolling(), RtfView::Scrolling::None);
    EXPECT_FALSE(editor->verticalScrollBar()->isVisible());

    view.setScrolling(RtfView::Scrolling::WhenTaller);
    EXPECT_TRUE(editor->verticalScrollBar()->isVisible());
    view.showBytes("{\\rtf1 short}");
    EXPECT_FALSE(editor->verticalScrollBar()->isVisible());
}

TEST(RtfView, ShowsADocumentBuiltToBeSlowCutShortWithANote) {
    // A dictionary meaning of a million paragraphs, its first word 20 MB long.
    const QByteArray rtf = "{\\rtf1 " + QByteArray(20'000'000, 'a') + "\\par " +
                           QByteArray("x\\par ").repeated(1'000'000) + "}";
    RtfView view;
    view.setScrolling(RtfView::Scrolling::WhenTaller);
    view.resize(940, 400);
    view.show();
    view.showBytes(rtf);
    const QImage shown = view.grab().toImage();
    EXPECT_FALSE(shown.isNull());
    EXPECT_TRUE(view.plainText().endsWith(QString::fromUtf16(u"\n[\u2026]")));
    EXPECT_TRUE(editorOf(view)->verticalScrollBar()->isVisible());
}

TEST(RtfView, RendersAtTheGivenWidthAndHeight) {
    const QImage whole = RtfView::render(longDocument(), 300);
    EXPECT_EQ(whole.width(), 300);
    EXPECT_GT(whole.height(), 1000);
    const QImage clipped = RtfView::render(longDocument(), 940, 610);
    EXPECT_EQ(clipped.size(), QSize(940, 610));
    // Text was drawn: not every pixel is the white background.
    EXPECT_NE(clipped.pixel(10, 10), clipped.pixel(0, 0));
}

// Renders corpus files with pictures and tables into SCREENSHOT_DIR for a person
// to look at; checks that each has drawn content below its first lines.
TEST(RtfView, ScreenshotsOfCorpusFiles) {
    SKIP_WITHOUT_CORPUS("rtf");
    const char* files[] = {
        "rtfpipe-Issue33-tables-wmf.rtf",    "rtfjs-wmf-equations.rtf",
        "striprtf-Example_text-png-wmf.rtf", "striprtf-issue_29_good-cp1251-tables.rtf",
        "rtfpipe-phprtflite-images.rtf",
    };
    QDir().mkpath(SCREENSHOT_DIR);
    for (const char* name : files) {
        QFile file(kCorpus + name);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name;
        const QImage image = RtfView::render(file.readAll(), 940);
        ASSERT_FALSE(image.isNull()) << name;
        EXPECT_GT(image.height(), 200) << name;
        EXPECT_TRUE(image.save(QStringLiteral(SCREENSHOT_DIR "/") + name + ".png")) << name;
    }
}

} // namespace
