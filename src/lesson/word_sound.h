#pragma once
// The sound file of the dictionary, without widgets: the word's recorded pronunciation
// (`ozvuch`) written to `wav2.wav` in the scratch folder of the running copy's private folder
// (core/copy_folder.h), replacing the sound of the word played before.
#include "content/language.h"

#include <filesystem>
#include <string>
#include <vector>

namespace lesson {

struct WordSound {
    enum class Kind {
        None,   // the word has no recorded sound: nothing to play, nothing to say
        Wav,    // `file` holds the word's WAV sound
        NotWav, // the stored bytes are no WAV sound (an OLE package, garbage): nothing to play
    };
    Kind kind = Kind::None;
    std::filesystem::path file;
};

// True when `bytes` begin as a WAV file does: "RIFF", a length, "WAVE".
bool isWavSound(const std::vector<unsigned char>& bytes);

// The scratch folder of `copyFolder` is created when missing (not emptied), `wav2.wav` in it is
// deleted, and a WAV `ozvuch` is written there afresh. The file is created new, only ever as a
// regular file, and reached without following a link from `copyFolder` on
// (dbase/posix_file.h), so nothing planted in the folder can make this write land outside it.
// Throws DataError naming the file when it cannot be deleted or written, or when the scratch
// folder is a symbolic link or no folder.
WordSound writeWordSound(const std::filesystem::path& copyFolder,
                         const std::vector<unsigned char>& ozvuch);

// The message for a sound that is no WAV sound, in `language`.
std::string notWavMessage(content::Language language);

} // namespace lesson
