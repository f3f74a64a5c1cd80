#include "ui/page_view.h"

#include "ui/course_pages.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QEventLoop>
#include <QImage>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTest>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <gtest/gtest.h>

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
        fs::remove_all(*root);
        fs::create_directories(*root / "course" / "Theory");
        fs::create_directories(*root / "course" / "pictures");
        fs::create_directories(*root / "outside");
        QImage picture(4, 3, QImage::Format_RGB32);
        picture.fill(Qt::red);
        picture.save(
            QString::fromStdString((*root / "course" / "Theory" / "picture.png").string()));
        picture.scaled(5, 3).save(
            QString::fromStdString((*root / "course" / "pictures" / "sun.png").string()));
        std::ofstream(*root / "outside" / "secret.htm") << "<p>secret outside the course</p>";
        fs::create_symlink(*root / "outside" / "secret.htm",
                           *root / "course" / "Theory" / "leak.htm");
    }
    static void TearDownTestSuite() {
        fs::remove_all(*root);
        delete root;
    }
    void SetUp() override {
        pages = std::make_unique<CoursePages>(*root / "course");
        pages->setLanguage(content::Language::Russian);
        view = std::make_unique<PageView>(*pages, nullptr);
        view->resize(400, 300);
        view->show();
    }
    void TearDown() override {
        view.reset();
        pages.reset();
    }
    static void writePage(const std::string& name, const std::string& bytes) {
        std::ofstream(*root / "course" / "Theory" / name, std::ios::binary) << bytes;
    }
    QString course(const std::string& relative) {
        return QString::fromStdString((*root / "course" / relative).string());
    }
    bool load(const QString& path) {
        QSignalSpy finished(view.get(), &PageView::loadFinished);
        view->showFile(path);
        return finished.wait(20000);
    }
    QVariant evaluate(const QString& script) {
        QVariant result;
        QEventLoop loop;
        view->view()->page()->runJavaScript(script, [&](const QVariant& value) {
            result = value;
            loop.quit();
        });
        QTimer::singleShot(10000, &loop, &QEventLoop::quit);
        loop.exec();
        return result;
    }
    QString text() { return evaluate(QStringLiteral("document.body.innerText")).toString(); }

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
    ASSERT_TRUE(load(course("THEORY/lesson.HTM")));
    EXPECT_TRUE(text().contains(QStringLiteral("Привет"))) << text().toStdString();
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return evaluate("document.getElementById('pic').naturalWidth").toInt() == 4; },
        10000));
    // A picture in a sibling folder, named through "..", as course pages do.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return evaluate("document.getElementById('sibling').naturalWidth").toInt() == 5; },
        10000));
    EXPECT_EQ(view->view()->title(), QStringLiteral("script ran"));
    EXPECT_EQ(view->shownFile(), course("THEORY/lesson.HTM"));
}

TEST_F(PageViewTest, DeclaredCharsetIsKept) {
    writePage("utf8.htm",
              "<html><head><meta charset=\"utf-8\"></head><body>Қазақ тілі</body></html>");
    ASSERT_TRUE(load(course("Theory/utf8.htm")));
    EXPECT_TRUE(text().contains(QStringLiteral("Қазақ тілі"))) << text().toStdString();
}

TEST_F(PageViewTest, MissingPageNamesTheFileInTheInterfaceLanguage) {
    ASSERT_TRUE(load(course("Theory/U.09.09.09.htm")));
    EXPECT_TRUE(text().contains(QStringLiteral("Страница не найдена:"))) << text().toStdString();
    EXPECT_TRUE(text().contains(QStringLiteral("U.09.09.09.htm")));

    pages->setLanguage(content::Language::English);
    ASSERT_TRUE(load(QString::fromStdString((*root / "outside" / "secret.htm").string())));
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
    QTest::qWait(500);
    EXPECT_EQ(connections, 0);

    ASSERT_TRUE(load(course("Theory/leak.htm")));
    EXPECT_FALSE(text().contains(QStringLiteral("secret outside")));
    EXPECT_TRUE(text().contains(QStringLiteral("leak.htm")));
}

TEST_F(PageViewTest, ThePageIsDrawn) {
    writePage("red.htm", "<html><body style=\"background: rgb(255, 0, 0)\">red</body></html>");
    ASSERT_TRUE(load(course("Theory/red.htm")));
    ASSERT_TRUE(view->view()->isVisible());
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return view->grab().toImage().pixelColor(200, 150) == QColor(255, 0, 0); }, 10000));

    // Inside a window that is already shown, as the screens hold their page views.
    QWidget window;
    window.resize(400, 300);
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
    EXPECT_EQ(view->view(), nullptr);
    EXPECT_EQ(pages->urlOf(QStringLiteral("/elsewhere/page.htm")), QUrl());
}

} // namespace
