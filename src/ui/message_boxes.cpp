/*
 * Shows each message as a modal box run in its own event loop and keeps it on a stack while it is
 * open, so openText() and dismiss() reach the innermost box. The observer is told of each box from
 * a zero-delay timer that fires inside that loop.
 */
#include "ui/message_boxes.h"

#include "core/error_text.h"

#include <QMessageBox>
#include <QTimer>

void MessageBoxes::show(const QString& text, const QString& title) {
    QMessageBox box(QMessageBox::NoIcon, title, displayText(text), QMessageBox::Ok);
    box.setTextFormat(Qt::PlainText);
    box.setWindowModality(Qt::ApplicationModal);
    open_.push_back({&box, text});
    // The timer belongs to the box, so it fires only once exec() has started the box's loop, and
    // never after the box is gone.
    QTimer::singleShot(0, &box, [this, text] {
        if (observer_) {
            observer_(text);
        }
    });
    box.exec();
    open_.pop_back();
}

void MessageBoxes::showError(const std::string& technical,
                             const std::optional<std::filesystem::path>& file) {
    show(QString::fromStdString(learnerErrorText(language_, technical, file)));
}

void MessageBoxes::setObserver(Observer observer) {
    observer_ = std::move(observer);
}

std::optional<QString> MessageBoxes::openText() const {
    if (open_.empty()) {
        return std::nullopt;
    }
    return open_.back().text;
}

void MessageBoxes::dismiss() {
    if (!open_.empty()) {
        open_.back().box->done(QMessageBox::Ok);
    }
}

QString MessageBoxes::displayText(const QString& text) {
    QString shown = text;
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    shown.replace(QChar('\r'), QChar('\n'));
    return shown;
}
