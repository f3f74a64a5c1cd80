// dbase_append_helper TABLE PREFIX COUNT: appends COUNT records to TABLE, their "login" field
// PREFIX1 .. PREFIXCOUNT (and, when the table has one, the
// memo field "note" the same), one post each. Run twice at once by the locking test.
#include "dbase/table.h"

#include <cstdlib>
#include <iostream>

int main(int argc, char** argv) {
    if (argc != 4) {
        std::cerr << "usage: dbase_append_helper TABLE PREFIX COUNT\n";
        return 2;
    }
    try {
        dbase::Table table = dbase::Table::open(argv[1], dbase::Access::ReadWrite);
        const int count = std::atoi(argv[3]);
        for (int i = 1; i <= count; ++i) {
            table.append();
            const std::string login = argv[2] + std::to_string(i);
            table.setText("login", login);
            if (table.hasField("note"))
                table.setBytes("note", login);
            table.post();
        }
    } catch (const DataError& error) {
        std::cerr << error.what() << '\n';
        return 1;
    }
    return 0;
}
