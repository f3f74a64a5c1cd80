#pragma once
// TForm8: the abstract page. At every activation it shows `app` + "\An.htm" from the top;
// closing it shows the title screen.
#include "ui/screen.h"

class PageView;

class TForm8 : public Screen {
    Q_OBJECT
public:
    explicit TForm8(App& app);

    PageView* WebBrowser1;

protected:
    void FormActivate() override;
    void FormClose() override;
};
