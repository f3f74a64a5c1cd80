#include "bank_fixture.h"

#include "dbase/table.h"
#include "learner/trajectory.h"

namespace bank_fixture {

void writeBank(const std::filesystem::path& dir, const std::vector<Question>& questions) {
    std::vector<dbase::FieldDef> fields{
        dbase::characterField("kodbl", 2), dbase::characterField("kodmod", 2),
        dbase::characterField("kodun", 2), dbase::blobField("vopr")};
    for (int k = 1; k <= 5; ++k) {
        fields.push_back(dbase::blobField("ot" + std::to_string(k)));
        fields.push_back(dbase::logicalField("ot" + std::to_string(k) + "ch"));
    }
    dbase::Table::remove(dir / "test1.dbf"); // the fixture course's own bank
    auto table = dbase::Table::create(dir / "test1.dbf", fields);
    int n = 0;
    for (const auto& question : questions) {
        ++n;
        table.append();
        table.setText("kodbl", question.kodbl);
        table.setText("kodmod", question.kodmod);
        table.setText("kodun", question.kodun);
        table.setBytes("vopr", question.vopr.empty()
                                   ? "{\\rtf1 " + question.kodbl + question.kodmod +
                                         question.kodun + " #" + std::to_string(n) + "}"
                                   : question.vopr);
        for (int k = 0; k < 5; ++k) {
            table.setBytes("ot" + std::to_string(k + 1), "a" + std::to_string(k + 1));
            table.setLogical("ot" + std::to_string(k + 1) + "ch", question.right[k]);
        }
        table.post();
    }
}

void writeTrajectory(const std::filesystem::path& dir, const std::vector<std::string>& keys,
                     const std::string& login, bool toStudy) {
    std::vector<dbase::FieldDef> fields{dbase::characterField("login", learner::kLoginWidth)};
    for (const auto& key : keys) {
        fields.push_back(dbase::logicalField(key));
    }
    dbase::Table::remove(dir / "traektory.dbf");
    auto table = dbase::Table::create(dir / "traektory.dbf", fields);
    table.append();
    table.setText("login", login);
    for (const auto& key : keys) {
        table.setLogical(key, toStudy);
    }
    table.post();
}

std::string flagOf(const std::filesystem::path& dir, const std::string& login,
                   const std::string& key) {
    auto table = dbase::Table::open(dir / "traektory.dbf");
    if (!table.locate({{"login", login}})) {
        return "no record";
    }
    return table.text(key);
}

} // namespace bank_fixture
