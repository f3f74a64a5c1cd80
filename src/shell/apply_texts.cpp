#include "shell/apply_texts.h"

#include "core/texts.h"
#include "ui/app.h"

#include <QAbstractButton>
#include <QLabel>
#include <QWidget>

void applyAllTexts(App& app) {
    for (const ComposedText& composed : composeAllTexts(app.texts, app.lang)) {
        QWidget* screen = app.screen(composed.target.screen);
        const QString controlName = QString::fromLatin1(composed.target.control.data(),
                                                        qsizetype(composed.target.control.size()));
        QWidget* control = screen ? screen->findChild<QWidget*>(controlName) : nullptr;
        Q_ASSERT_X(control, "applyAllTexts", "every text target exists on its screen");
        if (!control) {
            continue;
        }
        const QString text = QString::fromStdString(composed.text);
        if (composed.target.property == TextTarget::Property::Hint) {
            control->setToolTip(text);
        } else if (auto* label = qobject_cast<QLabel*>(control)) {
            label->setText(text);
        } else if (auto* button = qobject_cast<QAbstractButton*>(control)) {
            button->setText(text);
        }
    }
}
