#pragma once
// TForm12: the manual trajectory editor. The left half browses the catalogue
// (block and module lists, the module's units in the left list); the right half
// shows the current learner's trajectory as the editor's draft. Add puts the
// selected left units on the draft, Delete takes the selected right units off.
// OK, while at least one unit is on the draft, writes it to the learner's
// record in one post and leads to the lesson screen; until then the record is
// untouched (learner/trajectory_lists.h).
#include "coursedb/course_records.h"
#include "learner/trajectory.h"
#include "learner/trajectory_lists.h"
#include "ui/screen.h"

#include <memory>
#include <optional>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

class TForm12 : public Screen {
    Q_OBJECT
public:
    explicit TForm12(App& app);

    QLabel* Label1;
    QComboBox* DBLookupComboBox1;
    QLineEdit* DBEdit1;
    QLabel* Label2;
    QComboBox* DBLookupComboBox2;
    QLineEdit* DBEdit2;
    QLabel* Label5;
    QListWidget* DBGrid3;
    QPushButton* SpeedButton3;
    QPushButton* SpeedButton6;
    QLabel* Label8;
    QListWidget* DBGrid4;
    QPushButton* SpeedButton5;
    QPushButton* SpeedButton7;
    QPushButton* SpeedButton4;
    // Carry the level words of text rows 9 and 10 like Label1 and Label2; not
    // shown.
    QPushButton* SpeedButton2;
    QPushButton* SpeedButton1;

protected:
    void FormShow() override;
    void FormClose() override;

private:
    void chooseBlock(int index);
    void chooseModule(int index);
    void buildLeftList();
    void buildRightList();
    // Add (true) or Delete (false) of the rows selected in `list`.
    void changeFlags(QListWidget* list, const std::vector<learner::TrajectoryListRow>& rows,
                     bool toStudy);
    void SpeedButton4Click();

    std::vector<coursedb::Block> blocks_;
    std::vector<coursedb::Module> modules_;
    std::vector<coursedb::Unit> units_;
    std::vector<learner::TrajectoryListRow> leftRows_;
    std::vector<learner::TrajectoryListRow> rightRows_;
    std::unique_ptr<learner::TrajectoryRecord> record_;
    std::optional<learner::TrajectoryDraft> draft_;
    bool showingAfterRefusal_ = false;
};
