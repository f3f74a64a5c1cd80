#pragma once
// TtttForm: the help page. The opener sets the session's helpPage before showing it. The help file
// of the interface language (`russian\help.htm` for Russian, `kazakh\help.htm` for every other
// language) returns to the title screen when closed; the course's reference page
// `Spravochnik\Spravochnik.htm` returns to the lesson screen. The page is shown again from the
// top at every activation.
#include "core/session.h"
#include "ui/screen.h"

class PageView;

class TtttForm : public Screen {
    Q_OBJECT
public:
    explicit TtttForm(App& app);

    HelpPage& helpPage; // `help`: which page to show (the session's)
    PageView* WebBrowser1;

protected:
    void FormActivate() override;
    void FormClose() override;
};
