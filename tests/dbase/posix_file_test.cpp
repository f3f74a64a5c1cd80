// The file layer never writes, creates or truncates through a link, never waits on a FIFO, and
// only ever opens a regular file.
#include "dbase/posix_file.h"

#include "common/data_error.h"
#include "scratch_dir.h"

#include <gtest/gtest.h>

#include <functional>
#include <sys/stat.h>

namespace fs = std::filesystem;
using dbase::PosixFile;
using Mode = PosixFile::Mode;

namespace {

// What is planted under the name the program writes.
enum class Planted { LinkToOutsideFile, LinkToMissingFile, Fifo };

struct Folders {
    ScratchDir inside;
    ScratchDir outside;
    fs::path name() const { return inside / "vopr1.rtf"; }
    fs::path victim() const { return outside / "victim.txt"; }

    void plant(Planted planted) const {
        writeFile(victim(), "keep");
        switch (planted) {
        case Planted::LinkToOutsideFile:
            fs::create_symlink(victim(), name());
            break;
        case Planted::LinkToMissingFile:
            fs::create_symlink(outside / "made.txt", name());
            break;
        case Planted::Fifo:
            ASSERT_EQ(::mkfifo(name().c_str(), 0644), 0);
            break;
        }
    }
    void expectOutsideUntouched() const {
        EXPECT_EQ(readFile(victim()), "keep");
        EXPECT_FALSE(fs::exists(outside / "made.txt"));
    }
};

// The DataError's message, which must name the file.
std::string failure(const std::function<void()>& open) {
    try {
        open();
    } catch (const DataError& error) {
        return error.what();
    }
    return "no error";
}

} // namespace

TEST(PosixFile, NothingIsOpenedForWritingThroughALinkOrOntoAFifo) {
    for (const Planted planted :
         {Planted::LinkToOutsideFile, Planted::LinkToMissingFile, Planted::Fifo}) {
        for (const Mode mode : {Mode::ReadWrite, Mode::CreateNew, Mode::CreateOrTruncate}) {
            SCOPED_TRACE(testing::Message()
                         << "planted " << int(planted) << ", mode " << int(mode));
            Folders folders;
            folders.plant(planted);
            const std::string message = failure([&] { PosixFile(folders.name(), mode); });
            EXPECT_NE(message.find(folders.name().string()), std::string::npos) << message;
            folders.expectOutsideUntouched();
            const std::string beneath =
                failure([&] { PosixFile(folders.inside.path(), "vopr1.rtf", mode); });
            EXPECT_NE(beneath, "no error");
            folders.expectOutsideUntouched();
        }
    }
}

TEST(PosixFile, ReadingAFifoOrAFolderFailsAtOnce) {
    Folders folders;
    folders.plant(Planted::Fifo);
    EXPECT_NE(
        failure([&] { PosixFile(folders.name(), Mode::ReadOnly); }).find("not a regular file"),
        std::string::npos);
    EXPECT_NE(failure([&] { PosixFile(folders.inside.path(), Mode::ReadOnly); }), "no error");
}

TEST(PosixFile, NoFolderOnTheWayBeneathIsALink) {
    Folders folders;
    writeFile(folders.victim(), "keep");
    fs::create_directory_symlink(folders.outside.path(), folders.inside / "~.temp.~");
    EXPECT_NE(failure([&] {
                  PosixFile(folders.inside.path(), "~.temp.~/victim.txt", Mode::CreateOrTruncate);
              }),
              "no error");
    EXPECT_NE(
        failure([&] { PosixFile(folders.inside.path(), "~.temp.~/made.txt", Mode::CreateNew); }),
        "no error");
    EXPECT_NE(
        failure([&] { PosixFile::removeBeneath(folders.inside.path(), "~.temp.~/victim.txt"); }),
        "no error");
    for (const char* leaving : {"../x.txt", "/tmp/x.txt", "a/../../x.txt"}) {
        EXPECT_NE(failure([&] { PosixFile(folders.inside.path(), leaving, Mode::CreateNew); }),
                  "no error")
            << leaving;
    }
    folders.expectOutsideUntouched();
}

TEST(PosixFile, BeneathAFolderFilesAreMadeReplacedAndRemoved) {
    Folders folders;
    fs::create_directories(folders.inside / "~.temp.~");
    {
        PosixFile file(folders.inside.path(), "~.temp.~/vopr1.rtf", Mode::CreateNew);
        file.writeAt(0, "{\\rtf1 one}");
    }
    EXPECT_EQ(readFile(folders.inside / "~.temp.~/vopr1.rtf"), "{\\rtf1 one}");
    // A link under the name is removed as a link; the file it names stays.
    writeFile(folders.victim(), "keep");
    fs::create_symlink(folders.victim(), folders.inside / "~.temp.~/wav2.wav");
    PosixFile::removeBeneath(folders.inside.path(), "~.temp.~/wav2.wav");
    PosixFile::removeBeneath(folders.inside.path(), "~.temp.~/vopr1.rtf");
    PosixFile::removeBeneath(folders.inside.path(), "~.temp.~/missing.rtf");
    EXPECT_TRUE(fs::is_empty(folders.inside / "~.temp.~"));
    folders.expectOutsideUntouched();
}
