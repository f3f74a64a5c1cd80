#pragma once
// collationOrder: the order of a list of strings in a locale's alphabetical order, for long
// lists (the dictionary's 50,000 words). It applies the rules of Qt's QCollator for the
// locale (ICU's collation of the locale, letter case a last difference), but writes every
// string's sort key into one buffer and sorts on the keys' first bytes: one QCollatorSortKey
// per string costs an allocation and an out-of-line comparison each, several times the whole
// work here.
#include <QLocale>
#include <QStringView>

#include <cstddef>
#include <vector>

// The indexes of `strings` in the collation order of `locale`; strings the collation finds
// equal keep their order in `strings`.
std::vector<std::size_t> collationOrder(const std::vector<QStringView>& strings,
                                        const QLocale& locale);
