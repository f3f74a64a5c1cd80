#pragma once
// TForm10: the content browser. Its opener sets the window caption: text row 39 (Kazakh
// "Мазмұны") from the title screen's List, text row 20 (Kazakh "Қарау") from the work-mode
// screen. Closing it returns to the opener, recognised by that caption.
#include "ui/screen.h"

class PageView;
class QTreeWidget;

class TForm10 : public Screen {
    Q_OBJECT
public:
    explicit TForm10(App& app);

    QTreeWidget* TreeView1;
    PageView* WebBrowser1;

protected:
    void FormClose() override;
};
