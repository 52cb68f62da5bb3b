#pragma once
// Everything one running app uses from the device, made in dependency order and torn down in
// reverse: the main queue, the stage, timers and tweens, input, sound, files, the stores,
// device queries, URL opening, the asset library, and the run's options.
//
// A backend makes one Platform per app session; `restart` drops the app and its Platform and
// builds both anew on the same storage, as a relaunch of the app would.

#include <memory>
#include <random>

#include "platform/anim/Scheduler.h"
#include "platform/anim/Tweens.h"
#include "platform/assets/AssetLoader.h"
#include "platform/assets/SymbolLibrary.h"
#include "platform/backend/DeviceInfo.h"
#include "platform/i18n/Translations.h"
#include "platform/backend/PlatformOptions.h"
#include "platform/backend/ScriptCommands.h"
#include "platform/display/Stage.h"
#include "platform/files/Files.h"
#include "platform/input/InputDispatcher.h"
#include "platform/queue/MainQueue.h"
#include "platform/render/PictureShelf.h"
#include "platform/services/links/UrlOpener.h"
#include "platform/sound/SoundSystem.h"
#include "platform/store/StoreDatabase.h"

namespace pintalo {

class OutputLines;
class RecordingSoundSystem;

class Platform {
public:
    // Headless platforms get the recording sound system; window platforms SDL_mixer.
    // `output` receives the outside-effect lines of a headless run (may be null).
    Platform(PlatformOptions options, OutputLines* output);
    ~Platform();
    Platform(const Platform&) = delete;
    Platform& operator=(const Platform&) = delete;

    const PlatformOptions& options() const { return options_; }
    // Whether this run's advertising kit can ever offer a rewarded advert: the house kit and
    // the script's kit (in a script run) can; without adverts nothing ever can.
    bool rewardedAdverts() const {
        return options_.ads == AdsKind::Demo || (options_.ads == AdsKind::Script && output_);
    }

    MainQueue& queue() { return queue_; }
    Stage& stage() { return stage_; }
    // Timers and frame ticks on the app's clock (virtual in a headless run).
    Scheduler& scheduler() { return scheduler_; }
    Tweens& tweens() { return tweens_; }
    InputDispatcher& input() { return input_; }
    Files& files() { return files_; }
    StoreDatabase& stores() { return stores_; }
    SoundSystem& sound() { return *sound_; }
    DeviceInfo& device() { return device_; }
    // Headless runs record links as "url" lines; a window hands them to the system.
    UrlOpener& urls() { return *urls_; }
    // The headless sound system (null in a window), which the loop moves along the clock.
    RecordingSoundSystem* recordingSound() { return recordingSound_; }
    // Symbols creatable by name, from every loaded package, and the loader of packages.
    SymbolLibrary& symbols() { return symbols_; }
    AssetLoader& assets() { return assets_; }
    // Where finished pictures are kept (nowhere when the options name no folder).
    PictureShelf& pictures() { return pictures_; }
    // Seeded from --seed: every random choice of the app draws from here.
    std::mt19937_64& random() { return random_; }
    // Handlers of driver script commands served by the app (`solve`, `ad`, `prompt`).
    ScriptCommands& scriptCommands() { return scriptCommands_; }
    // The headless run's outside-effect lines; null in a window without a script.
    OutputLines* output() { return output_; }

    // Asks the backend to end the session after the current step.
    void requestQuit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

private:
    PlatformOptions options_;
    OutputLines* output_;
    MainQueue queue_;
    Stage stage_;
    Scheduler scheduler_;
    Tweens tweens_;
    InputDispatcher input_;
    Files files_;
    StoreDatabase stores_;
    std::unique_ptr<SoundSystem> sound_;
    RecordingSoundSystem* recordingSound_ = nullptr;
    DeviceInfo device_;
    // The device language's translations, for the whole run.
    TranslationsInUse translations_;
    std::unique_ptr<UrlOpener> urls_;
    SymbolLibrary symbols_;
    AssetLoader assets_;
    std::mt19937_64 random_;
    PictureShelf pictures_;
    ScriptCommands scriptCommands_;
    bool quitRequested_ = false;
};

}  // namespace pintalo
