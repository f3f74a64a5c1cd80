#pragma once
// The error guard of the screens' event handlers. An error of the data layer (DataError) or of
// the file system (std::filesystem::filesystem_error) ends the handler at the step where it was
// thrown and is shown as one message box: a sentence in the interface language naming the
// file, then the error's own text; what the handler did before stays done,
// and the program goes on. Every screen event (show, activation, close, button clicks) runs
// through guarded(); no other place catches these errors.
#include "common/data_error.h"
#include "ui/message_boxes.h"

#include <QObject>
#include <QString>

#include <filesystem>
#include <utility>

template <class Handler> void guarded(MessageBoxes& messages, Handler&& handler) {
    try {
        std::forward<Handler>(handler)();
    } catch (const DataError& error) {
        messages.showError(error.what());
    } catch (const std::filesystem::filesystem_error& error) {
        messages.showError(error.what(), error.path1());
    }
}

// Connects `signal` of `sender` to `handler`, run through guarded(); the connection ends with
// `context`.
template <class Sender, class Signal, class Handler>
QMetaObject::Connection connectGuarded(Sender* sender, Signal signal, QObject* context,
                                       MessageBoxes& messages, Handler handler) {
    return QObject::connect(sender, signal, context,
                            [&messages, handler] { guarded(messages, handler); });
}
