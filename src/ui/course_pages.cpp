#include "ui/course_pages.h"

#include "common/data_error.h"
#include "content/course_path.h"
#include "core/texts.h"
#include "ui/native_file.h"

#include <QBuffer>
#include <QFile>
#include <QMimeDatabase>
#include <QUrl>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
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

// How much of the start of a page is searched for a charset.
constexpr qint64 kCharsetSniffBytes = 4096;

// True when the start of a page names its own encoding (a charset in its head, or a byte order
// mark).
bool declaresCharset(const QByteArray& page) {
    if (page.startsWith("\xEF\xBB\xBF") || page.startsWith("\xFF\xFE") ||
        page.startsWith("\xFE\xFF")) {
        return true;
    }
    return page.toLower().contains("charset");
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

// A script that runs in every frame of a course page before the page's own scripts, and takes
// WebRTC away: every RTC interface of the window (RTCPeerConnection, its webkit alias, data
// channels ...) becomes a constant undefined that the page cannot delete or redefine. The first
// document of a frame the page inserts is made before this script can run in it, so the frame's
// window is treated the same way the moment the frame is inserted (mutation events come before
// the inserting call returns).
QWebEngineScript withoutPeerConnections() {
    QWebEngineScript script;
    script.setName(QStringLiteral("coursebook-no-webrtc"));
    script.setInjectionPoint(QWebEngineScript::DocumentCreation);
    script.setWorldId(QWebEngineScript::MainWorld);
    script.setRunsOnSubFrames(true);
    script.setSourceCode(QStringLiteral(R"((() => {
  const guarded = new WeakSet();
  const owners = 'iframe, frame, object, embed';
  const guardFramesIn = (node) => {
    if (!node || !node.querySelectorAll) return;
    for (const owner of [node, ...node.querySelectorAll(owners)]) {
      try { guard(owner.contentWindow); } catch (e) {}
    }
  };
  const guard = (w) => {
    if (!w || guarded.has(w)) return;
    guarded.add(w);
    for (const name of Object.getOwnPropertyNames(w)) {
      if (/^(webkit)?RTC/.test(name)) {
        Object.defineProperty(w, name, {value: undefined, writable: false, configurable: false});
      }
    }
    // Frames inserted by a script: before the inserting call returns.
    w.addEventListener('DOMNodeInserted', (event) => guardFramesIn(event.target), true);
    // Frames the parser makes: before the next script runs.
    new w.MutationObserver(() => guardFramesIn(w.document.documentElement))
        .observe(w.document, {childList: true, subtree: true});
    // Frames written by document.write: before the writing call returns. (A frame's window
    // keeps its first document's functions when it goes on to a page of the course.)
    for (const name of ['write', 'writeln']) {
      const original = w.Document.prototype[name];
      try {
        Object.defineProperty(w.Document.prototype, name, {
          value: function (...text) {
            const result = original.apply(this, text);
            guardFramesIn(this.documentElement);
            return result;
          },
          writable: false, configurable: false});
      } catch (e) {}
    }
  };
  guard(window);
})();)"));
    return script;
}

} // namespace

class CoursePages::SchemeHandler : public QWebEngineUrlSchemeHandler {
public:
    SchemeHandler(CoursePages& pages, QObject* parent)
        : QWebEngineUrlSchemeHandler(parent), pages_(pages) {}

    // The file is handed to the engine open, and the engine reads it in pieces as it needs
    // them: a page or picture of any size costs no more memory here than one piece.
    void requestStarted(QWebEngineUrlRequestJob* job) override {
        // The path's own bytes: a name in the course need not be UTF-8.
        const QByteArray fragment =
            QByteArray::fromPercentEncoding(job->requestUrl().path(QUrl::FullyEncoded).toLatin1());
        const std::optional<fs::path> file =
            courseFile(pages_.courseFolder(), fragment.toStdString());
        QFile* input = file ? openNativeFile(*file, job) : nullptr;
        if (!input) {
            auto* missing = new QBuffer(job);
            missing->setData(pages_.missingPage(QString::fromUtf8(fragment)));
            missing->open(QIODevice::ReadOnly);
            job->reply("text/html;charset=utf-8", missing);
            return;
        }
        QByteArray contentType;
        if (!isHtml(*file)) {
            const QString name = QString::fromStdString(file->filename().string());
            contentType = QMimeDatabase().mimeTypeForFileNameAndData(name, input).name().toLatin1();
        } else if (declaresCharset(input->peek(kCharsetSniffBytes))) {
            contentType = "text/html";
        } else {
            contentType = "text/html;charset=" + pages_.pageCodePage();
        }
        job->reply(contentType, input);
    }

private:
    CoursePages& pages_;
};

class CoursePages::Interceptor : public QWebEngineUrlRequestInterceptor {
public:
    using QWebEngineUrlRequestInterceptor::QWebEngineUrlRequestInterceptor;

    void interceptRequest(QWebEngineUrlRequestInfo& info) override {
        info.block(!isCourseUrl(info.requestUrl()));
    }
};

CoursePages::CoursePages(fs::path courseFolder)
    : courseFolder_(std::move(courseFolder)), owner_(std::make_unique<QObject>()) {}

CoursePages::~CoursePages() = default;

void CoursePages::registerUrlScheme() {
    // Should a page reach a peer connection after all (the first document of a new frame can be
    // made before any script of ours runs in it), WebRTC sends nothing: no UDP at all (no STUN
    // query, no UDP relay, no local-address (mDNS) announcement), and what it may send over TCP
    // (a TURN relay) must go through a proxy that is not there: a closed port of this machine,
    // loopback included, with host names left to the proxy (no DNS query). Course pages make
    // no other request through the network stack: they come through the course scheme. Kept
    // with any switches the user gave.
    QByteArray flags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
    flags += " --force-webrtc-ip-handling-policy=disable_non_proxied_udp"
             " --proxy-server=socks5://127.0.0.1:1 --proxy-bypass-list=<-loopback>";
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", flags.trimmed());

    QWebEngineUrlScheme scheme(kScheme);
    scheme.setSyntax(QWebEngineUrlScheme::Syntax::Host);
    scheme.setFlags(QWebEngineUrlScheme::SecureScheme | QWebEngineUrlScheme::LocalScheme |
                    QWebEngineUrlScheme::LocalAccessAllowed);
    QWebEngineUrlScheme::registerScheme(scheme);
}

QByteArray CoursePages::pageCodePage() const {
    return language_ == content::Language::English ? "windows-1252" : "windows-1251";
}

bool CoursePages::isCourseUrl(const QUrl& url) {
    const QString scheme = url.scheme();
    return scheme == QLatin1String(kScheme) || scheme == QLatin1String("data") ||
           scheme == QLatin1String("blob") || scheme == QLatin1String("about");
}

QUrl CoursePages::urlOf(const fs::path& path) const {
    const fs::path inside =
        path.lexically_normal().lexically_relative(courseFolder_.lexically_normal());
    if (inside.empty() || *inside.begin() == ".." || inside.is_absolute()) {
        return QUrl();
    }
    QUrl url;
    url.setScheme(QString::fromLatin1(kScheme));
    url.setHost(kHost);
    const QByteArray bytes = QByteArray::fromStdString("/" + inside.generic_string());
    url.setPath(QString::fromLatin1(bytes.toPercentEncoding("/")), QUrl::StrictMode);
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
        // No outside program for "smb:", "mailto:" and other schemes the engine does not know,
        // however the page asks (CoursePage refuses them too, and says so).
        settings->setUnknownUrlSchemePolicy(QWebEngineSettings::DisallowUnknownUrlSchemes);
        settings->setAttribute(QWebEngineSettings::WebRTCPublicInterfacesOnly, true);
        // A page that names no font is drawn in fonts that hold every Kazakh letter.
        settings->setFontFamily(QWebEngineSettings::StandardFont, QStringLiteral("DejaVu Serif"));
        settings->setFontFamily(QWebEngineSettings::SerifFont, QStringLiteral("DejaVu Serif"));
        settings->setFontFamily(QWebEngineSettings::SansSerifFont, QStringLiteral("DejaVu Sans"));
        profile_->scripts()->insert(withoutPeerConnections());
    }
    return profile_;
}
