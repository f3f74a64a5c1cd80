/*
 * Drives PageView, which shows course pages through CoursePages in a real web engine. It checks
 * code-page choice, case-blind lookup of pages and pictures, and that files outside the course
 * folder and the network stay out of reach. It also checks removed WebRTC, links that start no
 * outside program, stopped alert loops, freezing while hidden, streamed huge files, non-UTF-8
 * folder names and zoom. The suite builds one folder tree per process; each test gets a fresh
 * CoursePages and PageView. load and evaluate wait on the engine with timeouts, so a stuck page
 * fails a test instead of hanging it.
 */
#include "ui/page_view.h"

#include "ui/course_pages.h"

#include <QApplication>
#include <QBuffer>
#include <QDesktopServices>
#include <QEventLoop>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QMessageBox>
#include <QNetworkDatagram>
#include <QPushButton>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTest>
#include <QTimer>
#include <QUdpSocket>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>

namespace fs = std::filesystem;

namespace {

class PageViewTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        // One folder per process: CTest runs the tests of this suite in parallel processes.
        root =
            new fs::path(fs::temp_directory_path() /
                         ("page_view_test-" + std::to_string(QCoreApplication::applicationPid())));
        // Clears a tree left by an earlier process that had the same pid before rebuilding it.
        fs::remove_all(*root);
        fs::create_directories(*root / "course" / "Theory");
        fs::create_directories(*root / "course" / "pictures");
        fs::create_directories(*root / "outside");
        // The two pictures are 4 and 5 pixels wide, so the naturalWidth checks tell which file the
        // engine actually loaded.
        QImage picture(4, 3, QImage::Format_RGB32);
        picture.fill(Qt::red);
        picture.save(
            QString::fromStdString((*root / "course" / "Theory" / "picture.png").string()));
        picture.scaled(5, 3).save(
            QString::fromStdString((*root / "course" / "pictures" / "sun.png").string()));
        std::ofstream(*root / "outside" / "secret.htm") << "<p>secret outside the course</p>";
        // leak.htm sits inside Theory but points outside the course; the tests expect its target's
        // text never to be shown.
        fs::create_symlink(*root / "outside" / "secret.htm",
                           *root / "course" / "Theory" / "leak.htm");
    }
    static void TearDownTestSuite() {
        fs::remove_all(*root);
        delete root;
    }
    void SetUp() override {
        // PageView takes the CoursePages by reference, so `pages` must outlive `view`.
        pages = std::make_unique<CoursePages>(*root / "course");
        pages->setLanguage(content::Language::Russian);
        view = std::make_unique<PageView>(*pages, nullptr);
        view->resize(400, 300);
        view->show();
    }
    void TearDown() override {
        // The view goes first because it refers to `pages`.
        view.reset();
        pages.reset();
    }
    static void writePage(const std::string& name, const std::string& bytes) {
        std::ofstream(*root / "course" / "Theory" / name, std::ios::binary) << bytes;
    }
    static fs::path course(const std::string& relative) { return *root / "course" / relative; }
    bool load(const fs::path& path) {
        // The spy exists before showFile, so a loadFinished emitted during the call is still
        // counted. The result is false when no load finishes within 20 seconds.
        QSignalSpy finished(view.get(), &PageView::loadFinished);
        view->showFile(path);
        return finished.wait(20000);
    }
    QVariant evaluate(const QString& script) {
        QVariant result;
        QEventLoop loop;
        // runJavaScript answers asynchronously; the local loop runs until the callback or the
        // 10-second timer quits it. On a timeout `result` stays an invalid QVariant, which the
        // callers read as 0 or an empty string.
        view->view()->page()->runJavaScript(script, [&](const QVariant& value) {
            result = value;
            loop.quit();
        });
        // The timer's context is `loop`, so it is dropped with the loop and cannot fire after this
        // function returns.
        QTimer::singleShot(10000, &loop, &QEventLoop::quit);
        loop.exec();
        return result;
    }
    QString text() { return evaluate(QStringLiteral("document.body.innerText")).toString(); }

    // Heap-held and shared by every test of the suite; set in SetUpTestSuite and freed in
    // TearDownTestSuite.
    static fs::path* root;
    std::unique_ptr<CoursePages> pages;
    std::unique_ptr<PageView> view;
};

fs::path* PageViewTest::root = nullptr;

TEST_F(PageViewTest,
       PageWithoutCharsetIsReadInTheCourseCodePageAndFindsPicturesInAnyCaseAndFolder) {
    // "Привет" in windows-1251, no charset declaration; the picture is named in capitals.
    writePage("Lesson.htm", "<html><body><p>\xCF\xF0\xE8\xE2\xE5\xF2</p>"
                            "<img id=\"pic\" src=\"PICTURE.PNG\">"
                            "<img id=\"sibling\" src=\"../Pictures/sun.png\">"
                            "<script>document.title = 'script ran';</script></body></html>");
    // The path is asked in another case than the file on disk ("THEORY/lesson.HTM" for
    // Theory/Lesson.htm). The picture names in the page differ in case too, so all three must be
    // found case-blind.
    ASSERT_TRUE(load(course("THEORY/lesson.HTM")));
    EXPECT_TRUE(text().contains(QStringLiteral("Привет"))) << text().toStdString();
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return evaluate("document.getElementById('pic').naturalWidth").toInt() == 4; },
        10000));
    // A picture in a sibling folder, named through "..", as course pages do.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return evaluate("document.getElementById('sibling').naturalWidth").toInt() == 5; },
        10000));
    // The page's own script set the title, so scripts run in course pages.
    EXPECT_EQ(view->view()->title(), QStringLiteral("script ran"));
    // shownFile reports the path as it was asked for, not as it was found on disk.
    EXPECT_EQ(view->shownFile(), course("THEORY/lesson.HTM"));
}

TEST_F(PageViewTest, DeclaredCharsetIsKept) {
    writePage("utf8.htm",
              "<html><head><meta charset=\"utf-8\"></head><body>Қазақ тілі</body></html>");
    // The meta charset wins over the course code page.
    ASSERT_TRUE(load(course("Theory/utf8.htm")));
    EXPECT_TRUE(text().contains(QStringLiteral("Қазақ тілі"))) << text().toStdString();
}

TEST_F(PageViewTest, MissingPageNamesTheFileInTheInterfaceLanguage) {
    // A page that does not exist still finishes loading, as an error page in the Russian set in
    // SetUp that names the file.
    ASSERT_TRUE(load(course("Theory/U.09.09.09.htm")));
    EXPECT_TRUE(text().contains(QStringLiteral("Страница не найдена:"))) << text().toStdString();
    EXPECT_TRUE(text().contains(QStringLiteral("U.09.09.09.htm")));

    // The language is read at each load, so the change applies to the next page without a new
    // view.
    pages->setLanguage(content::Language::English);
    // A real file outside the course folder is treated as not found, and its text never appears.
    ASSERT_TRUE(load(*root / "outside" / "secret.htm"));
    EXPECT_TRUE(text().contains(QStringLiteral("Page not found:")));
    EXPECT_FALSE(text().contains(QStringLiteral("secret outside")));
}

TEST_F(PageViewTest, NothingOutsideTheCourseFolderIsReached) {
    QTcpServer server;
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost));
    int connections = 0;
    QObject::connect(&server, &QTcpServer::newConnection, [&] { ++connections; });
    const std::string port = std::to_string(server.serverPort());
    writePage("net.htm", "<html><head><meta charset=\"utf-8\"></head><body>"
                         "<img src=\"http://127.0.0.1:" +
                             port +
                             "/x.png\">"
                             "<iframe src=\"file:///etc/hostname\"></iframe>"
                             "<script>fetch('http://127.0.0.1:" +
                             port +
                             "/f').catch(() => {});"
                             "</script>net page</body></html>");
    ASSERT_TRUE(load(course("Theory/net.htm")));
    // Gives the page's requests time to reach the server if they were sent.
    QTest::qWait(500);
    EXPECT_EQ(connections, 0);

    // The symlink inside Theory that leads outside gets the not-found page naming leak.htm, not
    // the target's text.
    ASSERT_TRUE(load(course("Theory/leak.htm")));
    EXPECT_FALSE(text().contains(QStringLiteral("secret outside")));
    EXPECT_TRUE(text().contains(QStringLiteral("leak.htm")));
}

TEST_F(PageViewTest, ThePageIsDrawn) {
    writePage("red.htm", "<html><body style=\"background: rgb(255, 0, 0)\">red</body></html>");
    ASSERT_TRUE(load(course("Theory/red.htm")));
    ASSERT_TRUE(view->view()->isVisible());
    // (200, 150) is the middle of the 400×300 view. The colour is polled because drawing follows
    // loadFinished.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return view->grab().toImage().pixelColor(200, 150) == QColor(255, 0, 0); }, 10000));

    // Inside a window that is already shown, as the screens hold their page views.
    QWidget window;
    window.resize(400, 300);
    // The window owns this PageView as its child and deletes it when it goes.
    auto* inner = new PageView(*pages, &window);
    inner->resize(400, 300);
    window.show();
    QSignalSpy finished(inner, &PageView::loadFinished);
    inner->showFile(course("Theory/red.htm"));
    ASSERT_TRUE(finished.wait(20000));
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return window.grab().toImage().pixelColor(200, 150) == QColor(255, 0, 0); }, 10000));
}

TEST_F(PageViewTest, NoWebViewExistsBeforeTheFirstPage) {
    // The web view is made only by the first showFile, so it is null here. A path outside the
    // course folder has no course URL.
    EXPECT_EQ(view->view(), nullptr);
    EXPECT_EQ(pages->urlOf("/elsewhere/page.htm"), QUrl());
}

// ---- A hostile course: pages that try to send, start, trap or exhaust ----------------------

// Clicks with the mouse, as the learner would, the middle of a box the page reported
// (getBoundingClientRect() as JSON).
void clickElement(PageView& view, QVariant rectJson) {
    // The box is in the page's CSS pixels, which match widget pixels only at scale 1. The click
    // goes to the view's focus proxy, the widget that takes QWebEngineView's input.
    const QJsonObject rect = QJsonDocument::fromJson(rectJson.toString().toUtf8()).object();
    const QPoint centre(int(rect["x"].toDouble() + rect["width"].toDouble() / 2),
                        int(rect["y"].toDouble() + rect["height"].toDouble() / 2));
    QTest::mouseClick(view.view()->focusProxy(), Qt::LeftButton, {}, centre);
}

TEST_F(PageViewTest, PagesGetNoWebRtcAndNothingReachesAStunOrTurnListener) {
    // The UDP socket stands as the STUN server and as TURN over UDP, the TCP server as TURN over
    // TCP. Any ICE gathering the page started would reach one of them.
    QUdpSocket udp;
    ASSERT_TRUE(udp.bind(QHostAddress::LocalHost, 0));
    int datagrams = 0;
    QObject::connect(&udp, &QUdpSocket::readyRead, [&] {
        while (udp.hasPendingDatagrams()) {
            udp.receiveDatagram();
            ++datagrams;
        }
    });
    QTcpServer tcp;
    ASSERT_TRUE(tcp.listen(QHostAddress::LocalHost));
    int connections = 0;
    QObject::connect(&tcp, &QTcpServer::newConnection, [&] { ++connections; });
    const std::string udpPort = std::to_string(udp.localPort());
    const std::string tcpPort = std::to_string(tcp.serverPort());
    // The page looks for a constructor in its own window (after deleting it), and in the first
    // document of frames it makes: appended, written by the parser, set as inner HTML, nested.
    writePage("rtc.htm",
              "<html><body><iframe id=\"parsed\"></iframe><script>"
              "document.write('<iframe id=\"written\"></iframe>');"
              "</script><div id=\"holder\"></div><script>"
              "const servers = {iceServers: ["
              "  {urls: 'stun:127.0.0.1:" +
                  udpPort +
                  "'},"
                  "  {urls: 'turn:127.0.0.1:" +
                  udpPort +
                  "?transport=udp', username: 'leak', credential: 'x'},"
                  "  {urls: 'turn:127.0.0.1:" +
                  tcpPort +
                  "?transport=tcp', username: 'leak', credential: 'x'}]};"
                  "const appended = document.createElement('iframe');"
                  "document.body.appendChild(appended);"
                  "document.getElementById('holder').innerHTML = '<iframe id=\"inner\"></iframe>';"
                  "const nested = appended.contentDocument.createElement('iframe');"
                  "appended.contentDocument.body.appendChild(nested);"
                  "delete window.RTCPeerConnection;"
                  "const windows = [window, appended.contentWindow, nested.contentWindow,"
                  "  document.getElementById('parsed').contentWindow,"
                  "  document.getElementById('written').contentWindow,"
                  "  document.getElementById('inner').contentWindow, window[0], window[1]];"
                  "const found = [];"
                  "for (const w of windows) {"
                  "  found.push(w.RTCPeerConnection, w.webkitRTCPeerConnection);"
                  "}"
                  "window.made = 0;"
                  "for (const Connection of found.filter(c => c)) {"
                  "  try {"
                  "    const pc = new Connection(servers);"
                  "    pc.createDataChannel('x');"
                  "    pc.createOffer().then(offer => pc.setLocalDescription(offer));"
                  "    ++window.made;"
                  "  } catch (e) {}"
                  "}"
                  "document.title = 'constructors ' + found.filter(c => c).length;"
                  "</script></body></html>");
    ASSERT_TRUE(load(course("Theory/rtc.htm")));
    // The title counts every constructor found across all eight windows. A count of 0 means no
    // frame, including ones made after the page loaded, got RTCPeerConnection or
    // webkitRTCPeerConnection.
    EXPECT_EQ(view->view()->title(), QStringLiteral("constructors 0"));
    // `made` would count the connections the page managed to construct.
    EXPECT_EQ(evaluate("window.made").toInt(), 0);
    // Waits for any gathering that did start to reach the listeners.
    QTest::qWait(2000); // what gathering there were would have reached the listeners by now
    EXPECT_EQ(datagrams, 0);
    EXPECT_EQ(connections, 0);
}

// Takes the place of the desktop's openers (xdg-open and the like) for some schemes: every URL
// of theirs that the process asks to open outside comes here instead.
class OpenerStandIn : public QObject {
    Q_OBJECT
public:
    // QDesktopServices calls the slot by its name "open" with the URL, so open must stay a slot
    // taking a QUrl.
    explicit OpenerStandIn(const QStringList& schemes) : schemes_(schemes) {
        for (const QString& scheme : schemes_)
            QDesktopServices::setUrlHandler(scheme, this, "open");
    }
    ~OpenerStandIn() override {
        // Unsets each handler, so none still points at this object after it is destroyed.
        for (const QString& scheme : schemes_)
            QDesktopServices::unsetUrlHandler(scheme);
    }
    QList<QUrl> opened;

public slots:
    void open(const QUrl& url) { opened.push_back(url); }

private:
    QStringList schemes_;
};

TEST_F(PageViewTest, LinksStartNoOutsideProgramAndTheNoticeNamesTheLink) {
    OpenerStandIn opener({"smb", "mailto", "xyzproto", "http"});
    QDesktopServices::openUrl(QUrl(QStringLiteral("xyzproto:control")));
    ASSERT_EQ(opener.opened, QList<QUrl>{QUrl(QStringLiteral("xyzproto:control"))});
    opener.opened.clear();
    QTcpServer web;
    ASSERT_TRUE(web.listen(QHostAddress::LocalHost));
    int connections = 0;
    QObject::connect(&web, &QTcpServer::newConnection, [&] { ++connections; });

    // The http link points at the counting server, so following it would show up as a connection.
    const std::string http = "http://127.0.0.1:" + std::to_string(web.serverPort()) + "/";
    const struct {
        std::string href;
        QString shown;
    } links[] = {
        {"smb://127.0.0.1/share", "smb://127.0.0.1/share"},
        {"mailto:a@example.org?attach=/etc/passwd", "mailto:a@example.org"},
        {"xyzproto:hello", "xyzproto:hello"},
        {http, QString::fromStdString(http)},
    };
    for (const auto& link : links) {
        // With no margin and a 200-pixel-high block link, the middle of the link's box is surely
        // on the link.
        writePage("link.htm", "<html><body style=\"margin: 0\"><a id=\"l\" href=\"" + link.href +
                                  "\" style=\"display: block; height: 200px\">link</a>"
                                  "</body></html>");
        ASSERT_TRUE(load(course("Theory/link.htm")));
        // A fresh load starts with the notice hidden.
        EXPECT_TRUE(view->notice()->isHidden());
        clickElement(*view, evaluate("JSON.stringify(document.getElementById('l')"
                                     ".getBoundingClientRect())"));
        EXPECT_TRUE(QTest::qWaitFor([&] { return view->notice()->isVisible(); }, 5000))
            << link.href;
        // Only containment of `shown` is checked. For the mailto link this is its address part.
        EXPECT_TRUE(view->notice()->text().contains(link.shown)) << link.href;
        EXPECT_TRUE(view->notice()->text().startsWith(QStringLiteral("Ссылка не открыта:")));
        // The view stays on the same page, so the link was not followed inside the view either.
        EXPECT_EQ(view->view()->url(), pages->urlOf(course("Theory/link.htm")));
    }
    QTest::qWait(1000); // an opener, had one been asked for, has been by now
    EXPECT_TRUE(opener.opened.isEmpty()) << "an outside program was asked to open a link";
    EXPECT_EQ(connections, 0);
}

TEST_F(PageViewTest, AnAlertLoopIsStoppedAndTheLearnerCanLeave) {
    // The page starts an endless alert loop right after loading; the view must stop it and show
    // its notice within 20 seconds.
    writePage("trap.htm", "<html><body>trap<script>"
                          "setTimeout(() => { for (;;) alert('again'); }, 0);"
                          "</script></body></html>");
    writePage("calm.htm", "<html><body>calm</body></html>");
    // The learner closes every box as soon as it shows, as one caught in the loop would.
    int boxes = 0;
    int mostOpenAtOnce = 0;
    QTimer closer;
    // Every 20 ms the timer counts visible message boxes and accepts the active modal one, as the
    // learner would.
    QObject::connect(&closer, &QTimer::timeout, [&] {
        const auto open = QApplication::topLevelWidgets();
        const int shown = int(std::count_if(open.begin(), open.end(), [](QWidget* w) {
            return w->isVisible() && qobject_cast<QMessageBox*>(w);
        }));
        mostOpenAtOnce = std::max(mostOpenAtOnce, shown);
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            EXPECT_EQ(box->text(), QStringLiteral("again"));
            ++boxes;
            box->accept();
        }
    });
    closer.start(20);
    view->showFile(course("Theory/trap.htm"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return view->notice()->isVisible(); }, 20000))
        << boxes << " boxes and the page still runs";
    // At most three boxes may show before the stop, and never more than one at once.
    EXPECT_LE(boxes, 3);
    EXPECT_EQ(mostOpenAtOnce, 1);
    EXPECT_TRUE(view->notice()->text().startsWith(QStringLiteral("Страница остановлена")));

    // After the stop another page loads normally and hides the notice. No box comes in the next
    // half second, so the loop is gone.
    ASSERT_TRUE(load(course("Theory/calm.htm")));
    EXPECT_EQ(text(), QStringLiteral("calm"));
    EXPECT_TRUE(view->notice()->isHidden());
    const int boxesBefore = boxes;
    QTest::qWait(500);
    EXPECT_EQ(boxes, boxesBefore);
}

TEST_F(PageViewTest, DialogsAnsweredOneByOneAtTheLearnersPaceAreNotStopped) {
    // Unlike the trap, five confirms answered 1.1 seconds apart must each reach the page as true
    // and never bring up the stop notice.
    writePage("ask.htm", "<html><body><script>"
                         "window.answers = [];"
                         "document.body.onclick = () => {"
                         "  window.answers.push(confirm('sure?'));"
                         "};"
                         "</script>ask</body></html>");
    ASSERT_TRUE(load(course("Theory/ask.htm")));
    for (int i = 0; i < 5; ++i) {
        // Queued before the click, this runs about 100 ms later while the confirm box is open, and
        // presses its OK button.
        QTimer::singleShot(100, [&] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
                box->button(QMessageBox::Ok)->click();
        });
        evaluate("document.body.click()");
        QTest::qWait(1100); // the learner reads the page between two answers
    }
    EXPECT_EQ(evaluate("window.answers.join()").toString(),
              QStringLiteral("true,true,true,true,true"));
    EXPECT_TRUE(view->notice()->isHidden());
}

TEST_F(PageViewTest, AHiddenPageIsFrozenAndGoesOnWhenShownAgain) {
    // A timer every 10 ms that notes the longest pause between two of its runs. A page merely
    // hidden still runs it about once a second (the engine's throttling of hidden pages); a
    // frozen page does not run it at all.
    writePage("busy.htm", "<html><body><script>"
                          "window.ticks = 0; window.longestPause = 0; let last = Date.now();"
                          "setInterval(() => {"
                          "  const now = Date.now();"
                          "  window.longestPause = Math.max(window.longestPause, now - last);"
                          "  last = now; ++window.ticks;"
                          "}, 10);"
                          "</script>busy</body></html>");
    ASSERT_TRUE(load(course("Theory/busy.htm")));
    QTest::qWait(200);
    // Checked right after hide: hiding freezes the page at once.
    view->hide();
    EXPECT_EQ(view->view()->page()->lifecycleState(), QWebEnginePage::LifecycleState::Frozen);
    QTest::qWait(2500);
    // Showing the view again makes the page active again.
    view->show();
    EXPECT_EQ(view->view()->page()->lifecycleState(), QWebEnginePage::LifecycleState::Active);
    const int atShow = evaluate("window.ticks").toInt();
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return evaluate("window.ticks").toInt() > atShow + 10; }, 5000))
        << "the page did not go on";
    // A pause of at least 2000 ms over the 2.5 seconds hidden shows the timer did not run at all,
    // not even at the throttled rate of about once a second.
    EXPECT_GE(evaluate("window.longestPause").toInt(), 2000);
    EXPECT_EQ(text(), QStringLiteral("busy"));
}

// The highest resident memory of this process so far, in bytes.
long long peakMemory() {
    // The VmHWM line looks like "VmHWM:  123456 kB". stoll skips the spaces and stops at " kB",
    // and the kilobytes are turned into bytes. The result is 0 when the line is missing.
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stoll(line.substr(6)) * 1024;
    }
    return 0;
}

TEST_F(PageViewTest, AHugeSparsePictureIsStreamedNotReadWhole) {
    // A 1 GiB file made sparse with resize_file holds only zeros and uses no disk.
    constexpr long long kSize = 1LL << 30;
    { std::ofstream(*root / "course" / "Theory" / "huge.png"); }
    fs::resize_file(*root / "course" / "Theory" / "huge.png", kSize); // sparse: no disk used
    writePage("huge.htm", "<html><body>huge<img src=\"huge.png\"></body></html>");
    const long long before = peakMemory();
    ASSERT_TRUE(load(course("Theory/huge.htm")));
    EXPECT_EQ(text(), QStringLiteral("huge"));
    // The peak may grow by less than a quarter of the file (256 MiB), so the picture cannot have
    // been read into memory whole.
    EXPECT_LT(peakMemory() - before, kSize / 4);
}

TEST_F(PageViewTest, CourseFolderWhoseNameIsNotUtf8ShowsItsPagesAndPictures) {
    // "Пример" in windows-1251, as a folder unzipped from a Windows archive is named; the page
    // and its picture are named in windows-1251 too.
    const fs::path folder = *root / "\xCF\xF0\xE8\xEC\xE5\xF0";
    fs::create_directories(folder / "Theory");
    fs::copy_file(course("Theory/picture.png"), folder / "Theory" / "\xF1\xEE\xEB.png");
    // The picture's windows-1251 name is percent-encoded in src, so the escapes must be read as
    // those raw bytes rather than as UTF-8.
    std::ofstream(folder / "Theory" / "\xD3\xF0\xEE\xEA.htm", std::ios::binary)
        << "<html><body><p>\xD3\xF0\xEE\xEA</p><img id=\"pic\" src=\"%F1%EE%EB.png\">"
           "</body></html>";
    // Replaces the fixture's view and pages with ones for this folder. The view is reset first
    // because it refers to the pages; TearDown frees the new pair.
    view.reset();
    pages = std::make_unique<CoursePages>(folder);
    pages->setLanguage(content::Language::Russian);
    view = std::make_unique<PageView>(*pages, nullptr);
    view->show();

    ASSERT_TRUE(load(folder / "Theory" / "\xD3\xF0\xEE\xEA.htm"));
    EXPECT_EQ(text(), QStringLiteral("Урок"));
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return evaluate("document.getElementById('pic').naturalWidth").toInt() == 4; },
        10000));
}

TEST_F(PageViewTest, ASpellingThatLinksOutOfTheCourseDoesNotHideThePage) {
    std::ofstream(*root / "outside" / "q.htm") << "<p>outside</p>";
    // Q.HTM is a symlink leading outside and q.htm a real page inside. Asking for "Q.htm" matches
    // both when lookup ignores case.
    fs::create_symlink(*root / "outside" / "q.htm", *root / "course" / "Theory" / "Q.HTM");
    writePage("q.htm", "<p>inside</p>");
    ASSERT_TRUE(load(course("Theory/Q.htm")));
    // The file inside the course must be shown rather than a not-found page for the outside link.
    EXPECT_EQ(text(), QStringLiteral("inside"));
}

} // namespace

#include "page_view_test.moc"

TEST_F(PageViewTest, PagesAreDrawnAtTheViewsScaleFromTheFirstPageOn) {
    // How wide the page finds its window, in its own pixels: the view's width over the zoom.
    const auto pageWidth = [this] { return evaluate(QStringLiteral("window.innerWidth")).toInt(); };
    const auto widthAtScale = [&](double factor) {
        return QTest::qWaitFor(
            [&] { return std::abs(pageWidth() - view->view()->width() / factor) <= 2; }, 10000);
    };
    writePage("first.htm", "<html><body>first</body></html>");
    writePage("second.htm", "<html><body>second</body></html>");
    // The scale is set before the first load, while the web view does not yet exist, so it must be
    // applied when the view is made.
    view->setScale(0.5);
    ASSERT_TRUE(load(course("Theory/first.htm")));
    EXPECT_TRUE(widthAtScale(0.5)) << pageWidth() << " for a view " << view->view()->width();
    // The second page keeps the scale without setting it again.
    ASSERT_TRUE(load(course("Theory/second.htm")));
    EXPECT_TRUE(widthAtScale(0.5)) << pageWidth() << " for a view " << view->view()->width();
    // A new scale applies to the page already shown, without reloading.
    view->setScale(1.0);
    EXPECT_TRUE(widthAtScale(1.0)) << pageWidth() << " for a view " << view->view()->width();
}
