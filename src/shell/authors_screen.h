#pragma once
// TForm2: the authors screen. At every activation it re-reads the course's credit lines
// (table `avtor`): at most two entries of the group whose `predmet` is false on the left, at
// most three of the group whose `predmet` is true on the right, each entry a name, a place of
// work and a position. A group without lines hides its role caption for the rest of the run.
// Closing it shows the title screen.
#include "ui/screen.h"

#include <array>

class QLabel;

class TForm2 : public Screen {
    Q_OBJECT
public:
    explicit TForm2(App& app);

    QLabel* Label5;  // role caption of the `predmet` true group (text row 89 + ":")
    QLabel* Label11; // role caption of the `predmet` false group (text row 90 + ":")
    QLabel *Label13, *Label14, *Label15, *Label16, *Label17, *Label18;
    QLabel *Label19, *Label20, *Label21, *Label22, *Label23, *Label24, *Label25, *Label26, *Label27;

protected:
    void FormActivate() override;
    void FormClose() override;

private:
    // Entries as (name, place of work, position) labels.
    using Entry = std::array<QLabel*, 3>;
    Entry makeEntry(int firstLabel, Qt::Alignment alignment);
    void fillGroup(bool predmet, QLabel* roleCaption, const std::vector<Entry>& entries);

    std::vector<Entry> firstGroup_;
    std::vector<Entry> secondGroup_;
};
