/*
 * Maps a course language to its locale; English, and any value the switch does not list, falls
 * through to United States English.
 */
#include "core/course_locale.h"

QLocale courseLocale(content::Language language) {
    switch (language) {
    case content::Language::Russian:
        return QLocale(QLocale::Russian, QLocale::Russia);
    case content::Language::Kazakh:
        return QLocale(QLocale::Kazakh, QLocale::Kazakhstan);
    case content::Language::English:
        break;
    }
    return QLocale(QLocale::English, QLocale::UnitedStates);
}
