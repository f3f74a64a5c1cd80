#pragma once
// TReport_vt: the examples page of the current lesson (`Example/W<tekreg>.htm`), kept above
// the other windows of the desktop while open.
#include "lesson/companion_page.h"

class TReport_vt : public CompanionPage {
    Q_OBJECT
public:
    explicit TReport_vt(App& app);

    QLabel* Label4;
    QLabel* Label10;
    QLabel* Label2;
    QLabel* Label3;
    QLabel* Label5;
    QLabel* Label11;
    QLabel* Label1;
    PageView* WebBrowser1;

protected:
    void FormActivate() override;
};
