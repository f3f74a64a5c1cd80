// Every table of the dBASE corpus reads as python3-dbfread read it (the corpus's expected JSON),
// except where dbfread is wrong or could not read the table; each such case is named below with
// the reason.
#include "dbase/json_dump.h"

#include "corpus.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>

using namespace dbase;
using Json = nlohmann::ordered_json;

namespace {

const std::filesystem::path kCorpus = corpusFolder("dbf");

// The code page for the encodings the corpus names for tables whose header names none.
std::optional<CodePage> codePageOfEncoding(const std::string& encoding) {
    static const std::map<std::string, CodePage> known{
        {"cp866", 866}, {"cp850", 850}, {"big5", 950}, {"gb18030", 54936}, {"utf-8", 65001}};
    const auto found = known.find(encoding);
    return found == known.end() ? std::nullopt : std::optional(found->second);
}

std::filesystem::path tableFor(const std::filesystem::path& expected) {
    const auto relative = std::filesystem::relative(expected, kCorpus / "expected");
    const auto directory = kCorpus / relative.parent_path();
    for (const auto& entry : std::filesystem::directory_iterator(directory)) {
        std::string extension = entry.path().extension().string();
        for (char& c : extension)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (entry.path().stem() == relative.stem() && extension == ".dbf")
            return entry.path();
    }
    return {};
}

std::string name(const std::filesystem::path& expected) {
    return std::filesystem::relative(expected, kCorpus / "expected").replace_extension().string();
}

std::string decodeBase64(const std::string& text) {
    static const std::string alphabet =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string bytes;
    unsigned buffer = 0;
    int bits = 0;
    for (const char c : text) {
        const auto at = alphabet.find(c);
        if (at == std::string::npos)
            continue;
        buffer = buffer << 6 | static_cast<unsigned>(at);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            bytes += static_cast<char>((buffer >> bits) & 0xFF);
        }
    }
    return bytes;
}

// Whether our value stands for dbfread's. Besides equality: numbers equal to 12 digits; a value
// dbfread could only keep as raw bytes ("unparsed_base64": text in a code page the header does
// not declare, binary memos it tried to decode) matches when ours holds those bytes, as base64 or
// as text in the table's code page.
bool sameValue(const Json& ours, const Json& theirs, const TextCodec& codec) {
    if (ours == theirs)
        return true;
    if (ours.is_number() && theirs.is_number()) {
        const double a = ours.get<double>(), b = theirs.get<double>();
        return std::fabs(a - b) <= 1e-12 * std::max(std::fabs(a), std::fabs(b));
    }
    if (theirs.is_object() && theirs.contains("unparsed_base64")) {
        const std::string bytes = decodeBase64(theirs["unparsed_base64"]);
        if (ours.is_object() && ours.contains("base64"))
            return decodeBase64(ours["base64"]) == bytes;
        if (ours.is_string())
            return codec.encode(ours.get<std::string>()) == bytes;
    }
    return false;
}

// dBASE IV memos: dbfread reads the stated length past the 8-byte block header, i.e. 8 bytes
// beyond the memo, and then cuts at the first 0x1F byte (binary memos such as JPEG images hold
// many); the memo is the stated length.
bool dbfreadOverreadDBase4Memo(const Json& ours, const Json& theirs, const Table& table,
                               const TextCodec& codec) {
    if (table.version() != 0x8B)
        return false;
    const auto bytesOf = [&](const Json& value) -> std::optional<std::string> {
        if (value.is_string())
            return codec.encode(value.get<std::string>());
        if (value.is_object() && value.contains("base64"))
            return decodeBase64(value["base64"]);
        if (value.is_object() && value.contains("unparsed_base64"))
            return decodeBase64(value["unparsed_base64"]);
        return std::nullopt;
    };
    const auto mine = bytesOf(ours), theirsBytes = bytesOf(theirs);
    if (!mine || !theirsBytes)
        return false;
    const auto cut = mine->find('\x1F');
    if (cut != std::string::npos)
        return *theirsBytes == mine->substr(0, cut);
    return theirsBytes->size() <= mine->size() + 8 &&
           theirsBytes->compare(0, mine->size(), *mine) == 0;
}

// Values where we report an error and dbfread gives a value it made up.
bool reportedWhereDbfreadGuessed(const Json& ours, const Json& theirs) {
    if (!ours.is_object() || !ours.contains("error"))
        return false;
    const std::string error = ours["error"];
    // PNTRERR: the memo pointer lies past the end of the .dbt; dbfread returns "".
    if (error.find("past the end of the memo file") != std::string::npos)
        return theirs == "";
    // no_memofile: the memo file is absent; dbfread was told to ignore that and returns null.
    if (error.find("memo file is missing") != std::string::npos)
        return theirs.is_null();
    return false;
}

// vfp.dbf: dbfread does not know the Visual FoxPro blob type W and kept its 4 pointer bytes; we
// read the blob from the memo file (a PNG image in record 1).
bool blobTypeUnknownToDbfread(const Json& ours, const Json& theirs) {
    return theirs.is_object() && theirs.contains("error") &&
           theirs["error"].get<std::string>().find("Unknown field type: 'W'") !=
               std::string::npos &&
           (ours.is_null() || (ours.is_object() && ours.contains("base64")));
}

void compareWithExpected(const std::filesystem::path& expectedPath) {
    std::ifstream in(expectedPath);
    const Json expected = Json::parse(in);
    const auto tablePath = tableFor(expectedPath);
    ASSERT_FALSE(tablePath.empty()) << "no table for " << expectedPath;
    std::optional<CodePage> codePage;
    if (expected.contains("options") && expected["options"].contains("encoding"))
        codePage = codePageOfEncoding(expected["options"]["encoding"]);

    Table table = Table::open(tablePath, Access::ReadOnly, codePage);
    const TextCodec codec(table.codePage());
    const Json ours = tableJson(table);
    EXPECT_EQ(ours["fields"], expected["fields"]);
    const Json& theirs = expected["records"];
    ASSERT_EQ(ours["records"].size(), theirs.size());
    for (std::size_t r = 0; r < theirs.size(); ++r) {
        for (const auto& [field, value] : theirs[r].items()) {
            const Json& mine = ours["records"][r][field];
            EXPECT_TRUE(sameValue(mine, value, codec) ||
                        dbfreadOverreadDBase4Memo(mine, value, table, codec) ||
                        reportedWhereDbfreadGuessed(mine, value) ||
                        blobTypeUnknownToDbfread(mine, value))
                << "record " << r << " field " << field << "\n ours:    " << mine.dump()
                << "\n dbfread: " << value.dump();
        }
    }
}

// Tables that dbfread could not read at all, or that we refuse: what we do instead, and why.
struct OwnOutcome {
    long records;        // records we read, or -1 when we refuse the table
    const char* message; // part of the refusal's message
};
const std::map<std::string, OwnOutcome> kOwnOutcomes{
    // A 1-byte file: no header.
    {"dans-dbf-lib/dbase3plus/fileExceptions/EMPTY", {-1, "too short"}},
    // dBASE II has another header layout; no table of the courses uses it.
    {"infused-dbf/dbase_02", {-1, "dBASE II"}},
    // Level 7 (48-byte field descriptors), which dbfread 2.0.7 does not read.
    {"infused-dbf/dbase_8c", {10, ""}},
    {"php-xbase/dBase/dBaseVII", {3, ""}},
    {"php-xbase/dBase/dBaseVII_ts", {9, ""}},
    // Mazovia (driver 0x69) has no converter here, and we do not guess a code page. dbfread
    // read 0 of its 2 records, skipping records whose flag byte is 0x00.
    {"infused-dbf/mazovia", {-1, "language driver byte 0x69"}},
};

} // namespace

TEST(CorpusOracle, EveryTableReadsAsTheExpectedJson) {
    SKIP_WITHOUT_CORPUS("dbf");
    ASSERT_TRUE(std::filesystem::is_directory(kCorpus / "expected")) << kCorpus;
    int compared = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(kCorpus / "expected")) {
        if (entry.path().extension() != ".json")
            continue;
        const std::string table = name(entry.path());
        SCOPED_TRACE(table);
        const auto own = kOwnOutcomes.find(table);
        if (own == kOwnOutcomes.end()) {
            compareWithExpected(entry.path());
            ++compared;
            continue;
        }
        const auto path = tableFor(entry.path());
        if (own->second.records < 0) {
            try {
                Table::open(path);
                ADD_FAILURE() << "opened, expected a refusal";
            } catch (const DataError& error) {
                EXPECT_NE(std::string(error.what()).find(own->second.message), std::string::npos)
                    << error.what();
            }
        } else {
            Table opened = Table::open(path);
            EXPECT_EQ(opened.recordCount(), own->second.records);
        }
    }
    EXPECT_EQ(compared, 38 - static_cast<int>(kOwnOutcomes.size()));
}

TEST(CorpusOracle, LevelSevenTablesDecodeTheirTypes) {
    SKIP_WITHOUT_CORPUS("dbf");
    Table table = Table::open(kCorpus / "php-xbase/dBase/dBaseVII.dbf");
    EXPECT_EQ(table.codePage(), 866); // language driver name DB866RU0
    EXPECT_EQ(table.text("NAME"), "Groot");
    EXPECT_EQ(table.text("BIRTHDAY"), "19601101");
    EXPECT_EQ(table.text("INTEGER"), "1"); // big-endian with the sign bit flipped
    Table timestamps = Table::open(kCorpus / "php-xbase/dBase/dBaseVII_ts.dbf");
    EXPECT_EQ(timestamps.text("TS"), "1900-01-01T00:00:00");
    Table fish = Table::open(kCorpus / "infused-dbf/dbase_8c.dbf");
    EXPECT_EQ(fish.text("ID"), "1");
    fish.next();
    EXPECT_EQ(fish.text("ID"), "2");
}
