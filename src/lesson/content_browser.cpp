/*
 * Shows the course as a tree of blocks, modules and units beside a page view. The tree is rebuilt
 * from lesson::courseTree at every activation. setMode reads the window caption to size the tree
 * and to show or hide the page. Only unit nodes carry kSuffixRole data, so TreeView1Change shows a
 * theory page for units and ignores block and module nodes. FormClose uses the same caption test
 * to choose which screen to return to.
 */
#include "lesson/content_browser.h"

#include "content/content_files.h"
#include "core/texts.h"
#include "lesson/course_tree.h"
#include "ui/page_view.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QStyle>
#include <QTreeWidget>

#include <cmath>

namespace {

// The unit's suffix as built from integer codes, or its stored codes when they are not
// integers (whose page is then, as a rule, missing).
constexpr int kSuffixRole = Qt::UserRole;

// The tree's step to the right for each level, and its pictures' size, in the design.
constexpr int kDesignIndentation = 19;
constexpr int kDesignIconSize = 16;

// Picture 2 for a block or module node, picture 1 while it is selected.
QIcon groupPictures() {
    // The icon is drawn from the current application style: a closed folder normally, and an open
    // folder in the Selected state.
    QIcon icon;
    const QStyle* style = QApplication::style();
    icon.addPixmap(style->standardPixmap(QStyle::SP_DirClosedIcon), QIcon::Normal);
    icon.addPixmap(style->standardPixmap(QStyle::SP_DirOpenIcon), QIcon::Selected);
    return icon;
}

} // namespace

TForm10::TForm10(App& app) : Screen(app, "TForm10", QSize(1008, 729)) {
    TreeView1 = makeControl<QTreeWidget>("TreeView1");
    TreeView1->setHeaderHidden(true);
    // No root decoration, and items the user cannot collapse: the tree stays fully expanded as
    // FormActivate leaves it.
    TreeView1->setRootIsDecorated(false);
    TreeView1->setItemsExpandable(false);
    TreeView1->setCursor(Qt::PointingHandCursor);
    TreeView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    TreeView1->setUniformRowHeights(true);
    // No lines and no expand buttons; a long name scrolls sideways rather than being cut.
    TreeView1->setStyleSheet(
        QStringLiteral("QTreeWidget { font: bold 13px 'Times New Roman'; }"
                       "QTreeWidget::branch { image: none; border-image: none; }"));
    // No eliding, an interactive section and no stretching of the last section let the column grow
    // wider than the view, so long names scroll.
    TreeView1->setTextElideMode(Qt::ElideNone);
    TreeView1->header()->setSectionResizeMode(QHeaderView::Interactive);
    TreeView1->header()->setStretchLastSection(false);
    WebBrowser1 = makePageView("WebBrowser1");
    WebBrowser1->setMinimumSize(649, 600);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(TreeView1);
    layout->addWidget(WebBrowser1, 1);

    // The handler reacts to the current item changing rather than to clicks, so keyboard moves
    // also change the page.
    connectGuarded(TreeView1, &QTreeWidget::currentItemChanged, this, context.messages,
                   [this] { TreeView1Change(TreeView1->currentItem()); });
}

void TForm10::setMode() {
    // The widths and the tree's steps are the design's, at the scale the screen is shown at.
    const auto scaled = [this](int design) { return int(std::lround(design * scale())); };
    TreeView1->setIndentation(scaled(kDesignIndentation));
    TreeView1->setIconSize(QSize(scaled(kDesignIconSize), scaled(kDesignIconSize)));
    const std::string caption = windowTitle().toStdString();
    // These are two separate tests, so a caption that names neither mode leaves the tree width and
    // the page visibility as they were.
    if (captionNamesBrowserMode(context.texts, context.lang, caption, BrowserMode::List)) {
        TreeView1->setFixedWidth(scaled(960));
        WebBrowser1->hide();
    }
    if (captionNamesBrowserMode(context.texts, context.lang, caption, BrowserMode::Browse)) {
        TreeView1->setFixedWidth(scaled(300));
        WebBrowser1->show();
    }
    TreeView1->setAccessibleName(windowTitle());
    WebBrowser1->setAccessibleName(windowTitle());
}

void TForm10::FormActivate() {
    setMode();
    const auto tree = lesson::courseTree(context.db);
    // Blocking the signals keeps clear() and the insertions from emitting currentItemChanged,
    // which would call TreeView1Change on a half-built tree.
    const QSignalBlocker quiet(TreeView1);
    TreeView1->clear();
    const QIcon pictures = groupPictures();
    // Child nodes attach through their parent's constructor, and only the top-level nodes are
    // collected and added in one call.
    QList<QTreeWidgetItem*> blockNodes;
    for (const auto& block : tree) {
        auto* blockNode = new QTreeWidgetItem({QString::fromStdString(block.name)});
        blockNode->setIcon(0, pictures);
        for (const auto& module : block.modules) {
            auto* moduleNode =
                new QTreeWidgetItem(blockNode, {QString::fromStdString(module.name)});
            moduleNode->setIcon(0, pictures);
            for (const auto& unit : module.units) {
                auto* unitNode =
                    new QTreeWidgetItem(moduleNode, {QString::fromStdString(unit.name)});
                // Every unit node gets suffix data: the integer-built suffix, or the stored codes
                // when it is nullopt. The data's presence is what marks a node as a unit.
                unitNode->setData(0, kSuffixRole,
                                  QString::fromStdString(unit.suffix.value_or(unit.storedSuffix)));
            }
        }
        blockNodes.append(blockNode);
    }
    TreeView1->addTopLevelItems(blockNodes);
    // The tree is expanded before the column is sized, so the width fits every unit name.
    TreeView1->expandAll();
    TreeView1->resizeColumnToContents(0);
    // The opening page is shown at every activation, replacing any unit page left from before.
    WebBrowser1->showFile(context.path(content::browserOpeningPage));
}

void TForm10::TreeView1Change(QTreeWidgetItem* node) {
    // A null node, or a block or module node without suffix data, leaves the shown page unchanged.
    if (!node || !node->data(0, kSuffixRole).isValid()) {
        return;
    }
    const std::string suffix = node->data(0, kSuffixRole).toString().toStdString();
    WebBrowser1->showFile(context.path(content::theoryPage(suffix)));
}

void TForm10::FormClose() {
    const std::string caption = windowTitle().toStdString();
    // List mode returns to the title screen, and browse mode to the work-mode screen.
    if (captionNamesBrowserMode(context.texts, context.lang, caption, BrowserMode::List)) {
        context.show(ScreenRole::Title);
    }
    if (captionNamesBrowserMode(context.texts, context.lang, caption, BrowserMode::Browse)) {
        context.show(ScreenRole::WorkMode);
    }
}
