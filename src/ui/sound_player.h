#pragma once
// SoundPlayer: plays WAV files on Qt Multimedia, as the dictionary's invisible player.
//
// open/play/close as a media player: play() opens a file and plays it from the start; the file
// stays open until close() (or the next play()). When this computer cannot play sound (no audio
// output device, no media backend, or the backend reports an error), nothing plays and the
// learner is told once per run, in the interface language, that sound is unavailable; the
// program goes on. Nothing here waits for the sound: play() returns at once.
//
// `app` must outlive the player (its messages and interface language are used).
#include <QObject>
#include <QString>

#include <filesystem>

class App;
class QAudioOutput;
class QFile;
class QMediaPlayer;

class SoundPlayer : public QObject {
    Q_OBJECT
public:
    SoundPlayer(App& app, QObject* parent);
    ~SoundPlayer() override;

    // Opens `wavFile` and plays it from the start; its path may be any bytes.
    void play(const std::filesystem::path& wavFile);
    // Stops and lets go of the open file; no effect when none is open.
    void close();

    // The file open now; empty when none is.
    const std::filesystem::path& openFile() const { return openFile_; }
    // Whether the learner has been told that sound is unavailable.
    bool toldUnavailable() const { return toldUnavailable_; }

    // The message that sound is unavailable, in the interface language.
    QString unavailableMessage() const;

private:
    bool ready();
    void tellUnavailable();

    App& app_;
    QMediaPlayer* player_ = nullptr;
    QAudioOutput* output_ = nullptr;
    QFile* source_ = nullptr; // the file open for the player, when Qt cannot name its path
    std::filesystem::path openFile_;
    bool toldUnavailable_ = false;
};
