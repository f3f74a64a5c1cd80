#include "lesson/word_sound.h"

#include "common/data_error.h"
#include "content/content_files.h"
#include "core/scratch.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace lesson {

namespace {

[[noreturn]] void fail(const fs::path& file, const std::string& what) {
    throw DataError(file.string() + ": " + what);
}

void writeNewFile(const fs::path& file, const std::vector<unsigned char>& bytes) {
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0)
        fail(file, std::string("cannot be written: ") + std::strerror(errno));
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t written = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            const int error = errno;
            ::close(fd);
            fail(file, std::string("cannot be written: ") + std::strerror(error));
        }
        done += std::size_t(written);
    }
    if (::close(fd) != 0)
        fail(file, std::string("cannot be written: ") + std::strerror(errno));
}

} // namespace

bool isWavSound(const std::vector<unsigned char>& bytes) {
    return bytes.size() >= 12 && std::memcmp(bytes.data(), "RIFF", 4) == 0 &&
           std::memcmp(bytes.data() + 8, "WAVE", 4) == 0;
}

WordSound writeWordSound(const fs::path& recordsDir, const std::vector<unsigned char>& ozvuch) {
    ensureScratch(recordsDir);
    const fs::path scratch = scratchDirectory(recordsDir);
    const fs::path file = fs::path(recordsDir.string() + content::scratchSoundFile());
    std::error_code error;
    if (fs::is_symlink(fs::symlink_status(scratch, error)))
        fail(scratch, "the scratch folder is a symbolic link; no sound is written through it");
    // remove() takes a link itself, never what it points to.
    fs::remove(file);
    if (ozvuch.empty())
        return {WordSound::Kind::None, {}};
    if (!isWavSound(ozvuch))
        return {WordSound::Kind::NotWav, {}};
    writeNewFile(file, ozvuch);
    return {WordSound::Kind::Wav, file};
}

std::string notWavMessage(content::Language language) {
    return std::string(content::inLanguage(
        language, {"Звук этого слова записан не в формате WAV и не может быть воспроизведён.",
                   "Бұл сөздің дыбысы WAV пішімінде жазылмаған, оны ойнату мүмкін емес.",
                   "The sound of this word is not a WAV recording and cannot be played."}));
}

} // namespace lesson
