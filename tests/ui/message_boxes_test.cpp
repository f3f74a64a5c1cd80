/*
 * Checks that MessageBoxes hands its observer the exact composed text while a modal box with one
 * button and an empty title is open, showing carriage returns as line breaks. It also checks that
 * guarded and connectGuarded end a handler that throws a DataError or filesystem_error with one
 * message naming the file, and let later handlers and clicks run. Each observer closes the box
 * itself with dismiss.
 */
#include "ui/guard.h"
#include "ui/message_boxes.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

TEST(MessageBoxes, CarriageReturnsAreShownAsLineBreaksAndTheTextStaysExact) {
    MessageBoxes messages;
    const QString composed = QStringLiteral("Количество вопросов: 5\r Правильных: 4\r\nend <b>");
    QString observed;
    QString displayed;
    QString title = QStringLiteral("unset");
    int buttons = 0;
    // The observer is called while the box is up, so openText and the active modal widget can be
    // checked from inside it. When no QMessageBox is modal, `box` is null and displayed, title and
    // buttons keep their initial values.
    messages.setObserver([&](const QString& text) {
        observed = text;
        EXPECT_EQ(messages.openText(), text);
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box) {
            displayed = box->text();
            title = box->windowTitle();
            buttons = int(box->buttons().size());
        }
        messages.dismiss();
    });
    messages.show(composed);
    EXPECT_EQ(observed, composed);
    // A lone "\r" becomes "\n" and the pair "\r\n" becomes a single "\n", while "<b>" is kept as
    // literal text.
    EXPECT_EQ(displayed, QStringLiteral("Количество вопросов: 5\n Правильных: 4\nend <b>"));
    EXPECT_EQ(title, QString());
    EXPECT_EQ(buttons, 1);
    // After dismiss no box is open, so openText has nothing to report.
    EXPECT_EQ(messages.openText(), std::nullopt);
}

TEST(Guard, DataOrFileSystemErrorEndsTheHandlerWithOneMessage) {
    MessageBoxes messages;
    std::vector<QString> shown;
    messages.setObserver([&](const QString& text) {
        shown.push_back(text);
        messages.dismiss();
    });
    std::vector<int> steps;
    // The throw ends this handler, so step 2 never runs. The third call, with no throw, shows that
    // guarded runs normally after two failures.
    guarded(messages, [&] {
        steps.push_back(1);
        throw DataError("/course/user.dbf: the file is not a dBASE table");
        steps.push_back(2);
    });
    guarded(messages, [&] {
        throw std::filesystem::filesystem_error("cannot create", "/course/~.temp.~",
                                                std::make_error_code(std::errc::permission_denied));
    });
    guarded(messages, [&] { steps.push_back(3); });
    EXPECT_EQ(steps, (std::vector<int>{1, 3}));
    ASSERT_EQ(shown.size(), 2u);
    // The message names the file by the last part of its path, then "\r", then the full error
    // text.
    EXPECT_EQ(shown[0], QStringLiteral("The file “user.dbf” cannot be used.\r"
                                       "/course/user.dbf: the file is not a dBASE table"));
    // Only the opening and the path are checked; the wording the system gives for
    // permission_denied follows them and is not compared.
    EXPECT_TRUE(shown[1].startsWith(QStringLiteral("The file “~.temp.~” cannot be used.\r")))
        << shown[1].toStdString();
    EXPECT_TRUE(shown[1].contains(QStringLiteral("/course/~.temp.~")));
}

// An error the learner meets is framed in the interface language, not only in the English of
// the system's error text.
TEST(Guard, ErrorsAreToldInTheInterfaceLanguage) {
    MessageBoxes messages;
    messages.setLanguage(content::Language::Russian);
    QString shown;
    messages.setObserver([&](const QString& text) {
        shown = text;
        messages.dismiss();
    });
    guarded(messages,
            [] { throw DataError("/course/user.dbf: cannot be opened: Permission denied"); });
    // Only the framing line is in Russian; the error text itself is passed on unchanged.
    EXPECT_EQ(shown, QStringLiteral("Не удаётся работать с файлом «user.dbf».\r"
                                    "/course/user.dbf: cannot be opened: Permission denied"));
}

TEST(Guard, ConnectedClickHandlerThatFailsLeavesTheProgramRunning) {
    MessageBoxes messages;
    int shown = 0;
    messages.setObserver([&](const QString&) {
        ++shown;
        messages.dismiss();
    });
    QPushButton button;
    int clicks = 0;
    // The failing handler is connected to the button's clicked signal through connectGuarded. Two
    // clicks giving two handler runs and two messages show that the exception stays inside the
    // connection and the button keeps working.
    connectGuarded(&button, &QPushButton::clicked, &button, messages, [&] {
        ++clicks;
        throw DataError("broken table");
    });
    button.click();
    button.click();
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(shown, 2);
}

} // namespace
