#include "lesson/dictionary.h"

#include "core/course_locale.h"
#include "lesson/word_sound.h"
#include "ui/rtf_view.h"
#include "ui/sound_player.h"

#include <QAbstractListModel>
#include <QCoreApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTableView>
#include <QVBoxLayout>
#include <QWindow>

// The word list as the grid shows it: one column, `word`.
class WordListModel : public QAbstractListModel {
public:
    using QAbstractListModel::QAbstractListModel;

    void setWords(const lesson::WordList* words) {
        beginResetModel();
        words_ = words;
        endResetModel();
    }
    int rowCount(const QModelIndex& parent) const override {
        return parent.isValid() || !words_ ? 0 : int(words_->size());
    }
    QVariant data(const QModelIndex& index, int role) const override {
        if (!words_ || !index.isValid() ||
            (role != Qt::DisplayRole && role != Qt::AccessibleTextRole)) {
            return {};
        }
        return words_->word(std::size_t(index.row()));
    }

private:
    const lesson::WordList* words_ = nullptr;
};

TForm13::TForm13(App& app) : Screen(app, "TForm13", QSize(289, 329)) {
    Label1 = makeLabel("Label1", QStringLiteral("DICTIONARY"));
    Label1->setStyleSheet(QStringLiteral("color: navy; font: bold 12pt 'Times New Roman';"));
    SpeedButton2 = makeButton("SpeedButton2", QString());
    SpeedButton2->setIcon(style()->standardIcon(QStyle::SP_TitleBarShadeButton));
    SpeedButton2->setToolTip(QStringLiteral("Закрепить"));
    SpeedButton2->setAutoDefault(true);
    Edit1 = makeControl<QLineEdit>("Edit1");
    DBGrid1 = makeControl<QTableView>("DBGrid1");
    model_ = new WordListModel(DBGrid1);
    DBGrid1->setModel(model_);
    DBGrid1->horizontalHeader()->hide();
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    DBGrid1->verticalHeader()->hide();
    DBGrid1->setShowGrid(false);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setTabKeyNavigation(false); // Tab leaves the list instead of walking its rows
    DBGrid1->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    DBGrid1->verticalHeader()->setDefaultSectionSize(DBGrid1->fontMetrics().height() + 6);
    DBRichEdit1 = new RtfView(this);
    DBRichEdit1->setObjectName(QStringLiteral("DBRichEdit1"));
    DBRichEdit1->setScrolling(RtfView::Scrolling::WhenTaller);
    DBRichEdit1->setFocusPolicy(Qt::StrongFocus); // a screen reader reads the meaning on focus
    Media = new SoundPlayer(app, this);
    Media->setObjectName(QStringLiteral("Media"));

    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    top->addWidget(Label1, 1);
    top->addWidget(SpeedButton2);
    layout->addLayout(top);
    layout->addWidget(Edit1);
    layout->addWidget(DBGrid1, 3);
    layout->addWidget(DBRichEdit1, 2);
    setTabOrder(Edit1, DBGrid1);
    setTabOrder(DBGrid1, DBRichEdit1);
    setTabOrder(DBRichEdit1, SpeedButton2);
    setTabOrder(SpeedButton2, Edit1);

    connectGuarded(Edit1, &QLineEdit::textChanged, this, context.messages,
                   [this] { Edit1Change(); });
    connectGuarded(DBGrid1, &QTableView::doubleClicked, this, context.messages,
                   [this] { DBGrid1DblClick(); });
    DBGrid1->installEventFilter(this);
    DBRichEdit1->installEventFilter(this);
    connect(
        DBGrid1->selectionModel(), &QItemSelectionModel::currentChanged, this,
        [this](const QModelIndex& current) { guard([this, current] { showMeaning(current); }); });
    onClick(SpeedButton2, [this] { SpeedButton2Click(); });
}

namespace {

// A key press that edits text: a printable character or Backspace, without Ctrl or Alt.
bool editsText(const QKeyEvent& key) {
    if (key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) {
        return false;
    }
    return key.key() == Qt::Key_Backspace || (!key.text().isEmpty() && key.text().at(0).isPrint());
}

} // namespace

bool TForm13::eventFilter(QObject* watched, QEvent* event) {
    if (watched == DBGrid1 && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            guard([this] { DBGrid1DblClick(); });
            return true;
        }
        // Typing in the list goes on searching: the key goes to the search box, which takes the
        // focus, as the learner's eyes are on the words the search finds.
        if (editsText(*key) && Edit1->isEnabled()) {
            Edit1->setFocus(Qt::OtherFocusReason);
            Edit1->end(false);
            QCoreApplication::sendEvent(Edit1, key);
            return true;
        }
    }
    // The meaning view draws no focus of its own: a frame shows that the keyboard is on it.
    if (watched == DBRichEdit1 &&
        (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) {
        DBRichEdit1->setStyleSheet(event->type() == QEvent::FocusIn
                                       ? QStringLiteral("QTextEdit { border: 2px solid navy; }")
                                       : QString());
    }
    return Screen::eventFilter(watched, event);
}

const lesson::WordList& TForm13::words() const {
    static const lesson::WordList none;
    return ordered_ ? *ordered_ : none;
}

void TForm13::FormShow() {
    pinned = false;
}

void TForm13::FormActivate() {
    const QString pinHint =
        QString::fromUtf8(content::inLanguage(context.lang, {"Закрепить", "Бекіту", "Pin"}));
    SpeedButton2->setAccessibleName(pinHint);
    DBGrid1->setAccessibleName(Label1->text());

    {
        const QSignalBlocker quiet(Edit1);
        Edit1->clear();
    }
    model_->setWords(nullptr);
    DBRichEdit1->clear();
    // The course database is read once per run, so the words and their order are the same at
    // every activation: they are put in order once, and every activation loads that list.
    if (!ordered_) {
        ordered_ = context.db.hasDictionary()
                       ? lesson::WordList(context.db.vocabularyWords(), courseLocale(context.lang))
                       : lesson::WordList();
    }
    model_->setWords(&*ordered_);
    Edit1->setEnabled(!words().empty());
    if (!words().empty()) {
        DBGrid1->setCurrentIndex(model_->index(0, 0));
        DBGrid1->scrollToTop();
    }
    // Every opening starts in the search box (in the list when there is nothing to search).
    (Edit1->isEnabled() ? static_cast<QWidget*>(Edit1) : DBGrid1)->setFocus(Qt::OtherFocusReason);
}

void TForm13::Edit1Change() {
    const auto row = words().findPrefix(Edit1->text());
    if (row) {
        const QModelIndex index = model_->index(int(*row), 0);
        DBGrid1->setCurrentIndex(index);
        DBGrid1->scrollTo(index, QAbstractItemView::PositionAtTop);
    }
}

void TForm13::showMeaning(const QModelIndex& current) {
    shown_.reset();
    DBRichEdit1->clear();
    DBRichEdit1->setAccessibleDescription(QString());
    if (!current.isValid() || std::size_t(current.row()) >= words().size()) {
        return;
    }
    // A word's meaning and sound are read when it is chosen; a row the file cannot give is
    // told, and the list stays usable.
    guard([&] {
        shown_ = context.db.vocabularyEntry(words().storedIndex(std::size_t(current.row())));
    });
    if (!shown_) {
        return;
    }
    const std::string rtf = lesson::meaningAsRtf(shown_->znach);
    DBRichEdit1->showBytes(QByteArrayView(rtf.data(), qsizetype(rtf.size())));
    DBRichEdit1->setAccessibleDescription(DBRichEdit1->plainText());
}

void TForm13::DBGrid1DblClick() {
    Media->close();
    const std::vector<unsigned char> none;
    const lesson::WordSound sound =
        lesson::writeWordSound(context.copyFolder.path(), shown_ ? shown_->ozvuch : none);
    switch (sound.kind) {
    case lesson::WordSound::Kind::None:
        break;
    case lesson::WordSound::Kind::NotWav:
        context.messages.show(QString::fromStdString(lesson::notWavMessage(context.lang)));
        break;
    case lesson::WordSound::Kind::Wav:
        Media->play(sound.file);
        break;
    }
}

void TForm13::SpeedButton2Click() {
    const Qt::WindowFlags flags = windowFlags().setFlag(Qt::WindowStaysOnTopHint, !pinned);
    // Changed on the shown window itself: setWindowFlags() would hide the window.
    overrideWindowFlags(flags);
    if (QWindow* window = windowHandle()) {
        window->setFlags(flags);
    }
    pinned = !pinned;
}
