/*
 * Two helpers over any RecordsStore: appending a journal event that is not a test's, and finding a
 * learner's due test from the journal.
 */
#include "learner/records_store.h"

namespace learner {

void appendJournalEvent(RecordsStore& store, std::string_view login, JournalEvent event) {
    JournalEntry entry;
    entry.login = login;
    entry.event = event;
    store.appendJournal(std::move(entry));
}

std::optional<DueTest> dueTest(RecordsStore& store, std::string_view login) {
    return dueTest(store.readJournal(login));
}

} // namespace learner
