#pragma once
// Fallback fonts for letters a typeface lacks. Many fonts a course names or ships ("Times New
// Roman" and its metric twins, the course's own font) have the Russian letters but not the Kazakh
// ones (ә ғ қ ң ө ұ ү һ і); without a rule, each missing letter is drawn in whatever font the
// system finds first, so one word mixes typefaces. Every font family gets DejaVu (Debian's
// fonts-dejavu-core, which holds every Kazakh letter) as its first fallback: DejaVu Serif for a
// serif family, DejaVu Sans for the others. Fonts the program registers later (the course's own
// font) get theirs when they are registered.
//
// Call once, after the QGuiApplication exists.
void useFallbackFontsWithKazakhLetters();
