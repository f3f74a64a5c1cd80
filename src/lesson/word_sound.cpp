#include "lesson/word_sound.h"

#include "content/content_files.h"
#include "core/scratch.h"
#include "dbase/posix_file.h"

#include <cstring>

namespace fs = std::filesystem;

namespace lesson {

bool isWavSound(const std::vector<unsigned char>& bytes) {
    return bytes.size() >= 12 && std::memcmp(bytes.data(), "RIFF", 4) == 0 &&
           std::memcmp(bytes.data() + 8, "WAVE", 4) == 0;
}

WordSound writeWordSound(const fs::path& copyFolder, const std::vector<unsigned char>& ozvuch) {
    ensureScratch(copyFolder);
    // The fragment begins with "/": it names a file under a folder.
    const fs::path relative = content::scratchSoundFile().substr(1);
    dbase::PosixFile::removeBeneath(copyFolder, relative);
    if (ozvuch.empty())
        return {WordSound::Kind::None, {}};
    if (!isWavSound(ozvuch))
        return {WordSound::Kind::NotWav, {}};
    const std::string_view bytes(reinterpret_cast<const char*>(ozvuch.data()), ozvuch.size());
    dbase::PosixFile(copyFolder, relative, dbase::PosixFile::Mode::CreateNew).writeAt(0, bytes);
    return {WordSound::Kind::Wav, copyFolder / relative};
}

std::string notWavMessage(content::Language language) {
    return std::string(content::inLanguage(
        language, {"Звук этого слова записан не в формате WAV и не может быть воспроизведён.",
                   "Бұл сөздің дыбысы WAV пішімінде жазылмаған, оны ойнату мүмкін емес.",
                   "The sound of this word is not a WAV recording and cannot be played."}));
}

} // namespace lesson
