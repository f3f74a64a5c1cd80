#pragma once
// The locale of a course's language, for text order (names, dictionary words): a collator made
// from it sorts Kazakh letters in Kazakh order and Cyrillic in Russian order.
#include "content/language.h"

#include <QLocale>

QLocale courseLocale(content::Language language);
