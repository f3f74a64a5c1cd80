#pragma once
// JetFile: an Access database (Jet 3 = Access 97, Jet 4 = Access 2000-2003) read by our own
// reader, in this process, table by table.
//
// Bounded by construction: every page number, offset, length and chain step is checked against
// the file before it is used, every chain visits a page (a long value: a row) at most once, and
// reading a table costs at most time linear in the size of the file. Whatever breaks that is a
// DataError naming the file and what is wrong. A table whose rows are fewer than its definition
// counts is damage too.
//
// Owns the file's bytes (read whole when it opens; nothing refers to the file afterwards). A
// Table owns its cells. Text is UTF-8: Jet 4 stores UTF-16, Jet 3 a code page the file does not
// record, taken from MDB_JET3_CHARSET (an iconv name), else CP1252.
#include "coursedb/jet_pages.h"
#include "coursedb/jet_table_definition.h"
#include "coursedb/jet_text.h"
#include "coursedb/table_source.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace coursedb {

class JetFile : public TableSource {
public:
    // Opens `path` and reads its table catalogue; throws DataError when it is missing, not an
    // Access database, or its catalogue cannot be read.
    explicit JetFile(const std::filesystem::path& path);

    const std::filesystem::path& path() const override { return pages_.path(); }

    // User tables in catalogue order.
    std::vector<std::string> tableNames() const override;

    // The table called `name` (ignoring ASCII letter case), read in full.
    Table readTable(std::string_view name) const override;

private:
    struct CatalogueEntry {
        std::string name;
        std::uint32_t definitionPage = 0;
    };
    Table readTableAt(std::uint32_t definitionPage, const std::string& name) const;
    std::string decodeText(std::string_view stored) const;

    JetPages pages_;
    std::optional<Jet3TextDecoder> jet3Decoder_; // Jet 3 files only
    JetTextDecoder decoder_;
    std::vector<CatalogueEntry> userTables_;
};

} // namespace coursedb
