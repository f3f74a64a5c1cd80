/*
 * Plays WAV files through a Qt media player built on first use, and tells the learner at most once
 * per run, through the App's messages, when sound cannot play. ready() creates the player and its
 * audio output and keeps them. play() first calls close() to release the previous file, then gives
 * the player either a file URL or an already opened device. Backend errors are reported later,
 * from the event loop.
 */
#include "ui/sound_player.h"

#include "ui/app.h"
#include "ui/message_boxes.h"
#include "ui/native_file.h"

#include <QAudioDevice>
#include <QAudioOutput>
#include <QFile>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QTimer>
#include <QUrl>

SoundPlayer::SoundPlayer(App& app, QObject* parent) : QObject(parent), app_(app) {}

SoundPlayer::~SoundPlayer() = default;

bool SoundPlayer::ready() {
    // Once built, the player is kept. A failed check leaves player_ null, so the next play() tries
    // again.
    if (player_) {
        return true;
    }
    if (QMediaDevices::audioOutputs().isEmpty()) {
        return false;
    }
    auto* player = new QMediaPlayer(this);
    if (!player->isAvailable()) {
        delete player;
        return false;
    }
    player_ = player;
    output_ = new QAudioOutput(this);
    player_->setAudioOutput(output_);
    // A backend error is told once, after the handler that started playing has returned.
    connect(player_, &QMediaPlayer::errorOccurred, this, [this](QMediaPlayer::Error error) {
        if (error != QMediaPlayer::NoError) {
            // Deferred to the event loop, so the message appears after the handler that started
            // playing has returned.
            QTimer::singleShot(0, this, [this] { tellUnavailable(); });
        }
    });
    return true;
}

void SoundPlayer::play(const std::filesystem::path& wavFile) {
    close();
    if (!ready()) {
        tellUnavailable();
        return;
    }
    const QString name = QFile::decodeName(QByteArray::fromStdString(wavFile.native()));
    // When decoding and re-encoding the path gives back different bytes, Qt cannot name the file,
    // so it is opened natively instead.
    if (QFile::encodeName(name).toStdString() == wavFile.native()) {
        player_->setSource(QUrl::fromLocalFile(name));
    } else {
        // A path Qt cannot name (not UTF-8): the player reads the file already open, and the
        // URL only tells it the file's kind.
        source_ = openNativeFile(wavFile, this);
        if (!source_) {
            tellUnavailable();
            return;
        }
        player_->setSourceDevice(source_, QUrl(QStringLiteral("sound.wav")));
    }
    // Set only after a source is in place; every failure path returns with it still empty from
    // close().
    openFile_ = wavFile;
    player_->setPosition(0);
    player_->play();
}

void SoundPlayer::close() {
    if (player_) {
        player_->stop();
        // Clearing the source lets go of the file before source_ is deleted below.
        player_->setSource(QUrl());
    }
    delete source_;
    source_ = nullptr;
    openFile_.clear();
}

QString SoundPlayer::unavailableMessage() const {
    return QString::fromUtf8(content::inLanguage(
        app_.lang, {"Звук недоступен: на этом компьютере нет устройства для воспроизведения звука.",
                    "Дыбыс қолжетімсіз: бұл компьютерде дыбыс шығаратын құрылғы жоқ.",
                    "Sound is unavailable: this computer has no device to play sound."}));
}

void SoundPlayer::tellUnavailable() {
    if (toldUnavailable_) {
        return;
    }
    // Set before the message is shown, so any later call returns at once, including one made while
    // the message is up.
    toldUnavailable_ = true;
    app_.messages.show(unavailableMessage());
}
