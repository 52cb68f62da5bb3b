#include "frame/FrameSound.h"

#include <vector>

#include "frame/FrameSettings.h"
#include "platform/log/Log.h"
#include "platform/sound/SoundSystem.h"
#include "platform/store/KeyValueStore.h"

namespace pintalo {

FrameSound::FrameSound(SoundSystem& sound, const FrameSettings& settings, Scope& scope)
    : sound_(sound), settings_(settings), scope_(scope) {}

void FrameSound::setUp(KeyValueStore& store, std::mt19937_64& random) {
    store_ = &store;
    // A flag never stored is stored as on. Each write is on disk when it returns; the journal
    // is not folded for these defaults (a fold waits for the disk twice), a later change of
    // a setting folds it.
    music = readFlag("music");
    sfx = readFlag("sfx");
    if (!settings_.tutorialKey.empty()) tutorial = readFlag(settings_.tutorialKey);

    const auto& files = settings_.musicFiles;
    if (!files.empty()) {
        std::size_t pick = 0;
        if (files.size() > 1) pick = std::uniform_int_distribution<std::size_t>(0, files.size() - 1)(random);
        musicFile = files[pick];
    }
    // Decoded in the background while the chooser opens, so that the first effect of a
    // picture finds its sound ready.
    std::vector<std::string> sounds = settings_.effectFiles;
    if (!musicFile.empty()) sounds.insert(sounds.begin(), musicFile);
    sound_.prepare(sounds);
}

bool FrameSound::readFlag(const std::string& key) {
    if (!store_->has(key)) store_->set(key, true);
    return store_->getBool(key, true);
}

void FrameSound::storeFlag(const std::string& key, bool value) {
    if (!store_) return;
    store_->set(key, value);
    store_->flush();
}

void FrameSound::startMusicNow() {
    if (music) startMusic();
}

void FrameSound::startMusic() {
    channel.stop();
    if (musicFile.empty()) return;
    channel = sound_.play(musicFile, scope_.guard([this] { loop(); }));
}

void FrameSound::loop() {
    if (music) startMusic();
}

void FrameSound::restartMusic() {
    channel.stop();
    if (music) startMusic();
}

void FrameSound::toggleMusic() {
    music = !music;
    storeFlag("music", music);
    channel.stop();
    if (music) startMusic();
}

void FrameSound::toggleSfx() {
    sfx = !sfx;
    storeFlag("sfx", sfx);
}

void FrameSound::playEffect(const std::string& file) {
    if (sfx) sound_.playEffect(file);
}

void FrameSound::playEffect(std::size_t index) {
    if (index < settings_.effectFiles.size()) playEffect(settings_.effectFiles[index]);
    else log::debug("frame: " + settings_.activityName + " has no effect " + std::to_string(index));
}

void FrameSound::setTutorialDone() {
    tutorial = false;
    // Written as a picture opens: on disk when written, the journal left for a later fold.
    if (!settings_.tutorialKey.empty() && store_) store_->set(settings_.tutorialKey, false);
}

}  // namespace pintalo
