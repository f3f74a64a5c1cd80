#pragma once
// The rows of the course database as the program uses them: plain values, no link to
// the file they came from. Texts are UTF-8; codes are kept exactly as stored (a code
// stored as "1" stays "1", it is not widened to "01").
#include <optional>
#include <string>
#include <vector>

namespace coursedb {

// First record of table `kb`. A logical field is std::nullopt when it holds no value
// (NULL, or empty text in a text column); `kaz` empty means English.
struct CourseRecord {
    std::string zagolovok;
    std::string zagolovok2;
    std::optional<bool> base;
    std::optional<bool> kaz;
};

struct Block {
    std::string kodbl;
    std::string namebl;
};

struct Module {
    std::string kodbl;
    std::string kodmod;
    std::string namemod;
};

struct Unit {
    std::string kodbl;
    std::string kodmod;
    std::string kodun;
    std::string nameun;
};

// One dictionary word. `znach` is the stored meaning (rich text) in full, never cut;
// `ozvuch` holds the stored WAV bytes exactly and is empty when no sound is recorded.
struct VocabEntry {
    std::string word;
    std::string znach;
    std::vector<unsigned char> ozvuch;
};

// One credit line of table `avtor`; `predmet` chooses its group.
struct Credit {
    std::string fio;
    std::string rab;
    std::string dol;
    bool predmet = false;
};

} // namespace coursedb
