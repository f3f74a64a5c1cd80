#pragma once
// TtttForm: the help page. The opener sets the session's `help` flag before showing it. With `help`
// true it shows the help file of the interface language (`russian\help.htm` for Russian,
// `kazakh\help.htm` for every other language) and closing it shows the title screen; with `help`
// false it shows the course's reference page `Spravochnik\Spravochnik.htm` and closing it shows the
// lesson screen. The page is shown again from the top at every activation.
#include "ui/screen.h"

class PageView;

class TtttForm : public Screen {
    Q_OBJECT
public:
    explicit TtttForm(App& app);

    bool& help; // the session's help flag
    PageView* WebBrowser1;

protected:
    void FormActivate() override;
    void FormClose() override;
};
