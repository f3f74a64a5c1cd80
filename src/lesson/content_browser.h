#pragma once
// TForm10: the content browser. Its opener sets the window caption: text row 39 (Kazakh
// "Мазмұны") from the title screen's List, text row 20 (Kazakh "Қарау") from the work-mode
// screen. The caption decides the layout at every activation: the tree alone across the
// window (list mode), or the tree on the left and the theory pages on the right (browse mode).
//
// At every activation the tree is rebuilt from the catalogue (lesson/course_tree.h), expanded,
// and the opening page `Theory/U.00.00.00.htm` is shown; selecting a unit shows its theory
// page. Block and module nodes carry two pictures (one while selected); unit nodes none.
// Browsing writes nothing. Closing returns to the opener, recognised by the caption.
#include "ui/screen.h"

class PageView;
class QTreeWidget;
class QTreeWidgetItem;

class TForm10 : public Screen {
    Q_OBJECT
public:
    explicit TForm10(App& app);

    QTreeWidget* TreeView1;
    PageView* WebBrowser1;

protected:
    void FormActivate() override;
    void FormClose() override;

private:
    void setMode();
    void TreeView1Change(QTreeWidgetItem* node);
};
