// The dictionary's sound file: written afresh for a WAV sound, deleted for a word without
// sound or with bytes that are no WAV sound, and never written through a link.
#include "lesson/word_sound.h"
#include "scratch_dir.h"

#include "common/data_error.h"
#include "core/scratch.h"
#include "learner_fixture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace fs = std::filesystem;
using lesson::WordSound;
using lesson::writeWordSound;

namespace {

std::vector<unsigned char> wav(char fill) {
    std::vector<unsigned char> bytes = {'R', 'I', 'F', 'F', 4, 0, 0, 0, 'W', 'A', 'V', 'E'};
    bytes.insert(bytes.end(), 32, static_cast<unsigned char>(fill));
    return bytes;
}

std::vector<unsigned char> contents(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace

TEST(WordSound, EachWordReplacesTheFileOfTheWordBefore) {
    ScratchDir folder;
    const fs::path file = scratchDirectory(folder.path()) / "wav2.wav";

    const WordSound first = writeWordSound(folder.path(), wav('a'));
    EXPECT_EQ(first.kind, WordSound::Kind::Wav);
    EXPECT_EQ(first.file, file);
    EXPECT_EQ(contents(file), wav('a'));

    EXPECT_EQ(writeWordSound(folder.path(), wav('b')).kind, WordSound::Kind::Wav);
    EXPECT_EQ(contents(file), wav('b'));

    // A word without sound after one with sound: the file is gone and nothing is to play.
    EXPECT_EQ(writeWordSound(folder.path(), {}).kind, WordSound::Kind::None);
    EXPECT_FALSE(fs::exists(file));

    EXPECT_EQ(writeWordSound(folder.path(), wav('c')).kind, WordSound::Kind::Wav);
    const std::vector<unsigned char> olePackage = {0x15, 0x1c, 0x2f, 0,   2,   0,   0,   0,
                                                   'P',  'a',  'c',  'k', 'a', 'g', 'e', 0};
    EXPECT_EQ(writeWordSound(folder.path(), olePackage).kind, WordSound::Kind::NotWav);
    EXPECT_FALSE(fs::exists(file));
}

TEST(WordSound, OtherFilesOfTheScratchFolderStay) {
    ScratchDir folder;
    ensureScratch(folder.path());
    const fs::path question = scratchDirectory(folder.path()) / "vopr1.rtf";
    std::ofstream(question) << "{\\rtf1 }";
    writeWordSound(folder.path(), wav('a'));
    EXPECT_TRUE(fs::exists(question));
}

TEST(WordSound, NeverWritesThroughALink) {
    ScratchDir folder;
    ScratchDir elsewhere;
    const fs::path target = elsewhere.path() / "victim.txt";
    std::ofstream(target) << "keep";

    // wav2.wav planted as a link: the link is removed, the file it names stays.
    ensureScratch(folder.path());
    fs::create_symlink(target, scratchDirectory(folder.path()) / "wav2.wav");
    writeWordSound(folder.path(), wav('a'));
    EXPECT_EQ(contents(target), (std::vector<unsigned char>{'k', 'e', 'e', 'p'}));
    EXPECT_FALSE(fs::is_symlink(scratchDirectory(folder.path()) / "wav2.wav"));

    // The scratch folder itself a link to elsewhere: refused.
    fs::remove_all(scratchDirectory(folder.path()));
    fs::create_directory_symlink(elsewhere.path(), scratchDirectory(folder.path()));
    EXPECT_THROW(writeWordSound(folder.path(), wav('a')), DataError);
    EXPECT_FALSE(fs::exists(elsewhere.path() / "wav2.wav"));
}
