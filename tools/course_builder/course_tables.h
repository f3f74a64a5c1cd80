#pragma once
// The dBASE tables of a course folder, in the Cyrillic code page 1251 with its language-driver
// byte but for the learner register:
//   language.dbf  kazakh, russian, english: Character(254); one record per text row
//                 (at least rows 0..107); the kazakh column with foldKazakhLetters applied
//   user.dbf      login Character(50), fio Character(100); empty (learners register in the
//                 program); in RK1048 (1251's driver byte, and user.cpg naming RK1048) so that
//                 it takes Kazakh names
//   test1.dbf     kodbl, kodmod, kodun Character(2); vopr, ot1..ot5 binary memo (.dbt);
//                 ot1ch..ot5ch Logical; one record per question, in course order; vopr holds
//                 the RTF document, ot1..ot5 stay empty
//   video.dbf     kodbl, kodmod, kodun Character(2), file Character(100); empty (the program
//                 only needs it to exist)
//   vocab.dbf     word Character(100); empty; written only when the course has dictionary
//                 words (its presence enables the program's dictionary button)
// Each call creates its table in `folder`, which must not hold it yet, under the name the course
// gives it (Course::fileName); throws DataError.
#include "course.h"

#include "dbase/code_page.h"
#include "dbase/field.h"

#include <filesystem>
#include <vector>

namespace course_builder {

// The code page of the tables above but the learner register.
inline constexpr dbase::CodePage kCourseTableCodePage = 1251;

// The fields each table is created with.
std::vector<dbase::FieldDef> textTableFields();
std::vector<dbase::FieldDef> learnerRegisterFields();
std::vector<dbase::FieldDef> questionBankFields();
std::vector<dbase::FieldDef> videoCatalogueFields();
std::vector<dbase::FieldDef> dictionaryMarkerFields();

void writeTextTable(const Course& course, const std::filesystem::path& folder);
void writeLearnerRegister(const std::filesystem::path& folder);
void writeQuestionBank(const Course& course, const std::filesystem::path& folder);
void writeVideoCatalogue(const Course& course, const std::filesystem::path& folder);
void writeDictionaryMarker(const Course& course, const std::filesystem::path& folder);

} // namespace course_builder
