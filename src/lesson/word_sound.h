#pragma once
// The sound file of the dictionary, without widgets: the word's recorded pronunciation
// (`ozvuch`) written to `wav2.wav` in the scratch folder of the records folder, replacing the
// sound of the word played before.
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

// The scratch folder is created when missing (not emptied), `wav2.wav` in it is deleted, and
// a WAV `ozvuch` is written there afresh. The file is created new and never through a symbolic
// link, so a course folder cannot make this write land outside the scratch folder.
// Throws DataError naming the file when it cannot be written, or when the scratch folder is a
// symbolic link; std::filesystem::filesystem_error when the old file cannot be deleted.
WordSound writeWordSound(const std::filesystem::path& recordsDir,
                         const std::vector<unsigned char>& ozvuch);

// The message for a sound that is no WAV sound, in `language`.
std::string notWavMessage(content::Language language);

} // namespace lesson
