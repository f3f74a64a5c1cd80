#include "ui/course_pages.h"

#include "common/data_error.h"
#include "content/course_path.h"
#include "core/texts.h"

#include <QBuffer>
#include <QFile>
#include <QMimeDatabase>
#include <QUrl>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineUrlRequestInterceptor>
#include <QWebEngineUrlRequestJob>
#include <QWebEngineUrlScheme>
#include <QWebEngineUrlSchemeHandler>

#include <optional>

namespace fs = std::filesystem;

namespace {

const QByteArray kScheme = "course";
// The one host of the scheme. A scheme with a host is a standard URL scheme to the browser
// engine, which then resolves relative links such as "../pictures/sun.png"; a host-less
// ("course:/path") scheme is opaque to it, and such links never load. Pages of the scheme
// load pictures, style sheets and scripts of the same scheme only with LocalAccessAllowed.
const QString kHost = QStringLiteral("local");

bool isHtml(const fs::path& file) {
    const QString suffix = QString::fromStdString(file.extension().string()).toLower();
    return suffix == QLatin1String(".htm") || suffix == QLatin1String(".html");
}

// True when the page names its own encoding (a charset in its head, or a byte order mark).
bool declaresCharset(const QByteArray& page) {
    if (page.startsWith("\xEF\xBB\xBF") || page.startsWith("\xFF\xFE") ||
        page.startsWith("\xFE\xFF")) {
        return true;
    }
    return page.left(4096).toLower().contains("charset");
}

// The course file a fragment ("/Theory/U.01.02.03.htm") names, found without regard to letter
// case; nullopt when there is none or it lies outside the course folder.
std::optional<fs::path> courseFile(const fs::path& courseFolder, const std::string& fragment) {
    fs::path found;
    try {
        found = content::resolveCoursePath(courseFolder, fragment);
    } catch (const DataError&) {
        return std::nullopt; // a name that would leave the course folder is answered as missing
    }
    std::error_code error;
    const fs::path real = fs::canonical(found, error);
    const fs::path root = fs::canonical(courseFolder, error);
    if (error || !fs::is_regular_file(real, error)) {
        return std::nullopt;
    }
    const fs::path inside = real.lexically_relative(root);
    if (inside.empty() || *inside.begin() == "..") {
        return std::nullopt;
    }
    return real;
}

} // namespace

class CoursePages::SchemeHandler : public QWebEngineUrlSchemeHandler {
public:
    SchemeHandler(CoursePages& pages, QObject* parent)
        : QWebEngineUrlSchemeHandler(parent), pages_(pages) {}

    void requestStarted(QWebEngineUrlRequestJob* job) override {
        const QString fragment = job->requestUrl().path();
        const std::optional<fs::path> file =
            courseFile(pages_.courseFolder(), fragment.toStdString());
        QByteArray content;
        QByteArray contentType = "text/html;charset=utf-8";
        if (!file) {
            content = pages_.missingPage(fragment);
        } else {
            QFile input(QString::fromStdString(file->string()));
            if (!input.open(QIODevice::ReadOnly)) {
                content = pages_.missingPage(fragment);
            } else {
                content = input.readAll();
                if (!isHtml(*file)) {
                    contentType = QMimeDatabase()
                                      .mimeTypeForFileNameAndData(input.fileName(), content)
                                      .name()
                                      .toLatin1();
                } else if (declaresCharset(content)) {
                    contentType = "text/html";
                } else {
                    contentType = "text/html;charset=" + pages_.pageCodePage();
                }
            }
        }
        auto* buffer = new QBuffer(job);
        buffer->setData(content);
        buffer->open(QIODevice::ReadOnly);
        job->reply(contentType, buffer);
    }

private:
    CoursePages& pages_;
};

class CoursePages::Interceptor : public QWebEngineUrlRequestInterceptor {
public:
    using QWebEngineUrlRequestInterceptor::QWebEngineUrlRequestInterceptor;

    void interceptRequest(QWebEngineUrlRequestInfo& info) override {
        const QString scheme = info.requestUrl().scheme();
        const bool allowed = scheme == QLatin1String(kScheme) || scheme == QLatin1String("data") ||
                             scheme == QLatin1String("blob") || scheme == QLatin1String("about");
        info.block(!allowed);
    }
};

CoursePages::CoursePages(fs::path courseFolder)
    : courseFolder_(std::move(courseFolder)), owner_(std::make_unique<QObject>()) {}

CoursePages::~CoursePages() = default;

void CoursePages::registerUrlScheme() {
    QWebEngineUrlScheme scheme(kScheme);
    scheme.setSyntax(QWebEngineUrlScheme::Syntax::Host);
    scheme.setFlags(QWebEngineUrlScheme::SecureScheme | QWebEngineUrlScheme::LocalScheme |
                    QWebEngineUrlScheme::LocalAccessAllowed);
    QWebEngineUrlScheme::registerScheme(scheme);
}

QByteArray CoursePages::pageCodePage() const {
    return language_ == content::Language::English ? "windows-1252" : "windows-1251";
}

QUrl CoursePages::urlOf(const QString& path) const {
    const fs::path inside = fs::path(path.toStdString())
                                .lexically_normal()
                                .lexically_relative(courseFolder_.lexically_normal());
    if (inside.empty() || *inside.begin() == ".." || inside.is_absolute()) {
        return QUrl();
    }
    QUrl url;
    url.setScheme(QString::fromLatin1(kScheme));
    url.setHost(kHost);
    url.setPath(QLatin1Char('/') + QString::fromStdString(inside.generic_string()));
    return url;
}

QByteArray CoursePages::missingPage(const QString& shownName) const {
    const QString text = QString::fromStdString(missingPageText(language_));
    return "<!DOCTYPE html><html><head><meta charset=\"utf-8\"></head><body><p>" +
           text.toHtmlEscaped().toUtf8() + "<br>" + shownName.toHtmlEscaped().toUtf8() +
           "</p></body></html>";
}

QWebEngineProfile* CoursePages::profile() {
    if (!profile_) {
        profile_ = new QWebEngineProfile(owner_.get());
        profile_->installUrlSchemeHandler(kScheme, new SchemeHandler(*this, owner_.get()));
        profile_->setUrlRequestInterceptor(new Interceptor(owner_.get()));
        QWebEngineSettings* settings = profile_->settings();
        settings->setAttribute(QWebEngineSettings::JavascriptEnabled, true);
        settings->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
        settings->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, false);
    }
    return profile_;
}
