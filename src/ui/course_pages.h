#pragma once
// CoursePages: serves the pages of one course folder to every PageView, and nothing else.
//
// Pages are loaded through the URL scheme "course:" (course://local/Theory/U.01.02.03.htm), whose
// handler finds each file through the case-tolerant course path resolver, so a link or picture
// whose name differs in letter case from the file on disk is still found. A file that resolves
// outside the course folder (through "..", or a symbolic link that points out) is treated as
// missing. An HTML page that declares no charset is read in the course's code page
// (windows-1251 for Russian and Kazakh courses). A missing page is answered with a short page
// in the interface language that names the missing file. Every request of another scheme
// (http, https, file, ftp, ...) is blocked, so course pages run their scripts but reach nothing
// outside the course folder. Files are streamed to the engine, never read whole. Pages get no
// WebRTC (no peer connection; and the engine sends no WebRTC UDP at all), and schemes the
// engine does not know never start an outside program.
//
// registerUrlScheme() registers the scheme and sets the engine's WebRTC switch; it must run
// before the QApplication is created. The web engine profile is
// created on first use, so a run that shows no page pays nothing for it. Owned by App; must
// outlive every PageView.
#include "content/language.h"

#include <QObject>
#include <QString>

#include <filesystem>
#include <memory>
#include <string>

class QWebEngineProfile;
class QUrl;

class CoursePages {
public:
    explicit CoursePages(std::filesystem::path courseFolder);
    ~CoursePages();
    CoursePages(const CoursePages&) = delete;
    CoursePages& operator=(const CoursePages&) = delete;

    static void registerUrlScheme();

    // The interface language: chooses the wording of the missing-page page and the code page
    // of pages without a charset (English: windows-1252).
    void setLanguage(content::Language language) { language_ = language; }
    content::Language language() const { return language_; }
    const std::filesystem::path& courseFolder() const { return courseFolder_; }

    // The URL of a file given by its full path; an empty URL when the path lies outside the
    // course folder. The URL keeps the path's bytes (percent-encoded), whatever their encoding.
    QUrl urlOf(const std::filesystem::path& path) const;

    // True for the URLs a course page may load or navigate to: the course scheme, and data:,
    // blob: and about: URLs, which the page makes itself.
    static bool isCourseUrl(const QUrl& url);

    // True while a JavaScript dialog of some course page is open (at most one is).
    bool dialogOpen() const { return dialogOpen_; }
    void setDialogOpen(bool open) { dialogOpen_ = open; }

    // The HTML of the page shown for a missing file (`shownName` names it).
    QByteArray missingPage(const QString& shownName) const;
    // The code page of pages without a charset: windows-1252 for English, else windows-1251.
    QByteArray pageCodePage() const;

    QWebEngineProfile* profile();

private:
    class SchemeHandler;
    class Interceptor;
    std::filesystem::path courseFolder_;
    content::Language language_ = content::Language::English;
    std::unique_ptr<QObject> owner_; // parent of the profile and its handlers
    QWebEngineProfile* profile_ = nullptr;
    bool dialogOpen_ = false;
};
