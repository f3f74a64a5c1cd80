/*
 * The manual trajectory editor screen. The left half browses the catalogue: a block drop-down
 * feeds the module drop-down, which feeds the unit list, each covered by a read-only field that
 * shows the chosen name. The right list shows the units to study of a TrajectoryDraft taken from
 * the learner's record. Add and Delete change only the draft and rebuild the right list. OK writes
 * the draft to the record when at least one unit remains; an empty draft is refused, and the
 * screen reappears unchanged. FormShow must locate the record before the draft is made from it.
 */
#include "learner/trajectory_editor.h"

#include "content/unit_key.h"
#include "learner/button_pictures.h"
#include "learner/journal.h"
#include "learner/learner_messages.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <utility>

namespace {

// Puts `control` on `parent` at `geometry` (an empty geometry keeps the control's own).
template <class Control> Control* placed(Control* control, QWidget* parent, QRect geometry) {
    control->setParent(parent);
    // QRect{} is null (zero width and height), so controls placed with {} keep their geometry
    // until something else sets it, as coverList does.
    if (!geometry.isNull())
        control->setGeometry(geometry);
    return control;
}

// A list of rows: no title row, a click selects a whole row, several rows may be selected.
QListWidget* makeList(const char* name) {
    auto* list = new QListWidget;
    list->setObjectName(QString::fromLatin1(name));
    list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    return list;
}

// A read-only field that lies over a drop-down list and leaves its button uncovered.
QLineEdit* coverList(QLineEdit* field, QComboBox* list) {
    field->setReadOnly(true);
    // The geometry is copied from the drop-down, so the drop-down must already be placed. Trimming
    // 24 pixels off its right edge leaves its arrow button clickable, and raise() stacks the field
    // above the drop-down.
    field->setGeometry(list->geometry().adjusted(0, 0, -24, 0));
    field->raise();
    return field;
}

void fillList(QListWidget* list, const std::vector<learner::TrajectoryListRow>& rows) {
    // Row i of the widget is rows[i]; changeFlags depends on this order to map selected rows back
    // to unit codes.
    list->clear();
    for (const auto& row : rows)
        list->addItem(QString::fromStdString(row.name));
}

} // namespace

TForm12::TForm12(App& app) : Screen(app, "TForm12", QSize(1008, 729)) {
    setWindowFlag(Qt::WindowCloseButtonHint, false);
    auto* left = new QGroupBox(this);
    left->setGeometry(8, 8, 492, 650);
    auto* right = new QGroupBox(this);
    right->setGeometry(508, 8, 492, 650);
    const QString headingStyle = QStringLiteral("color: navy; font: bold 12pt 'Times New Roman';");
    const auto heading = [&](const char* name, const char* text, QWidget* half, int y) {
        auto* label = placed(makeLabel(name, QString::fromLatin1(text)), half, {12, y, 468, 22});
        label->setStyleSheet(headingStyle);
        return label;
    };
    const auto button = [&](const char* name, const char* text, QWidget* half, int x) {
        auto* control =
            placed(makeButton(name, QString::fromLatin1(text)), half, {x, 600, 180, 36});
        control->setFlat(false);
        control->setStyleSheet(QStringLiteral("color: navy; font: bold 11pt 'Times New Roman';"));
        return control;
    };

    Label1 = heading("Label1", "B L O C K", left, 10);
    DBLookupComboBox1 =
        placed(makeControl<QComboBox>("DBLookupComboBox1"), left, {12, 34, 468, 26});
    DBEdit1 = coverList(placed(makeControl<QLineEdit>("DBEdit1"), left, {}), DBLookupComboBox1);
    Label2 = heading("Label2", "M O D U L", left, 68);
    DBLookupComboBox2 =
        placed(makeControl<QComboBox>("DBLookupComboBox2"), left, {12, 92, 468, 26});
    DBEdit2 = coverList(placed(makeControl<QLineEdit>("DBEdit2"), left, {}), DBLookupComboBox2);
    Label5 = heading("Label5", "LESSON", left, 126);
    DBGrid3 = placed(makeList("DBGrid3"), left, {12, 150, 468, 440});
    SpeedButton3 = button("SpeedButton3", "Select all", left, 12);
    SpeedButton6 = button("SpeedButton6", "Add", left, 300);
    SpeedButton6->setIcon(buttonPicture(ButtonPicture::Add, QSize(24, 24)));

    Label8 = heading("Label8", "Tract of the learning", right, 10);
    DBGrid4 = placed(makeList("DBGrid4"), right, {12, 34, 468, 556});
    SpeedButton5 = button("SpeedButton5", "Delete", right, 12);
    SpeedButton5->setIcon(buttonPicture(ButtonPicture::Delete, QSize(24, 24)));
    SpeedButton7 = button("SpeedButton7", "Select all", right, 300);

    SpeedButton4 =
        placed(makeButton("SpeedButton4", QStringLiteral("OK")), this, {900, 680, 100, 36});
    SpeedButton4->setFlat(false);
    // SpeedButton2 and SpeedButton1 are created and hidden at once; they are neither placed nor
    // connected here.
    SpeedButton2 = makeButton("SpeedButton2", QString());
    SpeedButton2->hide();
    SpeedButton1 = makeButton("SpeedButton1", QString());
    SpeedButton1->hide();
    setCaption(Label1, {DBLookupComboBox1, DBEdit1});
    setCaption(Label2, {DBLookupComboBox2, DBEdit2});
    setCaption(Label5, {DBGrid3});
    setCaption(Label8, {DBGrid4});
    setMainButton(SpeedButton4);

    // QComboBox::activated fires only on a user's choice, not on addItem or clear, so FormShow and
    // chooseBlock call the choose functions themselves after filling a list.
    connectGuarded(DBLookupComboBox1, &QComboBox::activated, this, context.messages,
                   [this] { chooseBlock(DBLookupComboBox1->currentIndex()); });
    connectGuarded(DBLookupComboBox2, &QComboBox::activated, this, context.messages,
                   [this] { chooseModule(DBLookupComboBox2->currentIndex()); });
    onClick(SpeedButton3, [this] {
        DBGrid3->clearSelection();
        DBGrid3->selectAll();
    });
    onClick(SpeedButton7, [this] {
        DBGrid4->clearSelection();
        DBGrid4->selectAll();
    });
    // Add marks the selected catalogue units to study (true); Delete clears the selected
    // trajectory units (false).
    onClick(SpeedButton6, [this] { changeFlags(DBGrid3, leftRows_, true); });
    onClick(SpeedButton5, [this] { changeFlags(DBGrid4, rightRows_, false); });
    onClick(SpeedButton4, [this] { SpeedButton4Click(); });
}

void TForm12::FormShow() {
    // Shown again after OK's refusal of an empty draft: the editor comes back unchanged.
    if (std::exchange(showingAfterRefusal_, false) && draft_)
        return;
    // The record and draft from an earlier visit are dropped before locating anew, so a failed
    // locate leaves neither behind.
    record_.reset();
    const std::string& login = context.session.login;
    draft_.reset();
    record_ = context.records->locate(login);
    // Without a record there is nothing to edit: the message is shown and the learner goes back to
    // the trajectory choice screen.
    if (!record_) {
        context.messages.show(
            QString::fromStdString(learner::noTrajectoryRecordMessage(context.lang, login)));
        hide();
        context.show(ScreenRole::TrajectoryChoice);
        return;
    }
    blocks_ = context.db.blocks();
    DBLookupComboBox1->clear();
    for (const auto& block : blocks_)
        DBLookupComboBox1->addItem(QString::fromStdString(block.namebl));
    // The draft must exist before buildRightList, which dereferences it.
    draft_.emplace(*record_);
    // Filling the drop-down does not emit activated, so the first block is chosen here; this
    // cascades into its modules and the first module's units.
    chooseBlock(0);
    buildRightList();
}

void TForm12::FormClose() {
    record_.reset();
    draft_.reset();
    context.show(ScreenRole::TrajectoryChoice);
}

// Choosing a name makes the first record with that name current, as a lookup by
// name does.
void TForm12::chooseBlock(int index) {
    if (index >= 0 && index < static_cast<int>(blocks_.size())) {
        // findText returns the first item with the same text, so duplicate names resolve to the
        // first one. With blocks "A", "B", "A", choosing index 2 gives index 0, and the first
        // block's modules are shown.
        index = DBLookupComboBox1->findText(DBLookupComboBox1->itemText(index));
    }
    // An empty block list gives index 0 with no block. Then chosen is false: the name field is
    // cleared, the module list is emptied, and chooseModule(0) empties the units in turn.
    const bool chosen = index >= 0 && index < static_cast<int>(blocks_.size());
    DBEdit1->setText(chosen ? QString::fromStdString(blocks_[index].namebl) : QString());
    modules_ = chosen ? context.db.modules(blocks_[index].kodbl) : std::vector<coursedb::Module>();
    DBLookupComboBox2->clear();
    for (const auto& module : modules_) {
        DBLookupComboBox2->addItem(QString::fromStdString(module.namemod));
    }
    chooseModule(0);
}

void TForm12::chooseModule(int index) {
    // Same first-of-equal-names rule as chooseBlock. An empty module list leaves no units, so the
    // left list is empty.
    if (index >= 0 && index < static_cast<int>(modules_.size())) {
        index = DBLookupComboBox2->findText(DBLookupComboBox2->itemText(index));
    }
    const bool chosen = index >= 0 && index < static_cast<int>(modules_.size());
    DBEdit2->setText(chosen ? QString::fromStdString(modules_[index].namemod) : QString());
    units_ = chosen ? context.db.units(modules_[index].kodbl, modules_[index].kodmod)
                    : std::vector<coursedb::Unit>();
    buildLeftList();
}

void TForm12::buildLeftList() {
    leftRows_ = learner::leftListRows(context.db, units_);
    fillList(DBGrid3, leftRows_);
}

void TForm12::buildRightList() {
    rightRows_ = learner::rightListRows(context.db, *draft_);
    fillList(DBGrid4, rightRows_);
}

void TForm12::changeFlags(QListWidget* list, const std::vector<learner::TrajectoryListRow>& rows,
                          bool toStudy) {
    // draft_ is empty only when FormShow found no record; then Add and Delete do nothing.
    if (!draft_)
        return;
    std::vector<std::string> keys;
    // Both counts bound the loop, so a widget and a row vector that are out of step never index
    // past rows.
    for (int row = 0; row < list->count() && row < static_cast<int>(rows.size()); ++row) {
        if (!list->item(row)->isSelected())
            continue;
        std::string key = content::unitKey(rows[row].codes);
        // Each selected key is checked before any flag changes. A unit whose key has no column in
        // the table (a unit added after the table was made) stops the whole action with a message
        // that names it, and the draft stays as it was.
        if (!draft_->hasUnitColumn(key)) {
            context.messages.show(QString::fromStdString(
                learner::missingUnitColumnMessage(context.lang, rows[row].name, key)));
            return;
        }
        keys.push_back(std::move(key));
    }
    // An empty selection gives no keys; then no flag changes, and the right list is only rebuilt.
    draft_->setUnitFlags(keys, toStudy);
    list->clearSelection();
    buildRightList();
}

void TForm12::SpeedButton4Click() {
    if (!record_ || !draft_)
        return;
    // The record is written only here. commit refreshes the record and writes just the flags the
    // learner changed, in one post.
    if (!draft_->isEmpty()) {
        draft_->commit(*record_);
        record_.reset();
        // A journal that cannot be written is reported and the learner goes on all the same.
        guard([this] {
            learner::appendJournalEvent(*context.records, context.session.login,
                                        learner::JournalEvent::TrajectoryEdited);
        });
        draft_.reset();
        hide();
        // Besides this screen, the trajectory choice and work mode screens are hidden before the
        // lesson opens.
        context.hide(ScreenRole::TrajectoryChoice);
        context.hide(ScreenRole::WorkMode);
        context.show(ScreenRole::Lesson);
        return;
    }
    // An empty draft is not written. The screen is hidden and shown again around the message, and
    // showingAfterRefusal_ makes FormShow keep the draft and lists as they were.
    hide();
    context.hide(ScreenRole::Title);
    context.hide(ScreenRole::WorkMode);
    context.messages.show(QString::fromStdString(learner::emptyTrajectoryMessage(context.lang)));
    showingAfterRefusal_ = true;
    show();
}
