#pragma once
// The services of the device that an activity and its frame use: the stage, the clock and
// tweens, input, symbols and packages, files, sound, stores, device queries and the seeded
// random engine. The host makes one from its platform when it makes an activity; nothing
// else of the platform (the main queue, script commands, links, quitting) reaches activities.

#include <random>

#include "platform/anim/Scheduler.h"
#include "platform/anim/Tweens.h"
#include "platform/assets/AssetLoader.h"
#include "platform/assets/SymbolLibrary.h"
#include "platform/backend/DeviceInfo.h"
#include "platform/display/Stage.h"
#include "platform/files/Files.h"
#include "platform/input/InputDispatcher.h"
#include "platform/render/PictureShelf.h"
#include "platform/sound/SoundSystem.h"
#include "platform/store/StoreDatabase.h"

namespace pintalo {

class Platform;

class ActivityServices {
public:
    // Implicit, so that a maker written `make_unique<X>(platform)` hands over just these.
    ActivityServices(Platform& platform);  // NOLINT(google-explicit-constructor)

    Stage& stage() const { return *stage_; }
    Scheduler& scheduler() const { return *scheduler_; }
    Tweens& tweens() const { return *tweens_; }
    InputDispatcher& input() const { return *input_; }
    SymbolLibrary& symbols() const { return *symbols_; }
    AssetLoader& assets() const { return *assets_; }
    Files& files() const { return *files_; }
    SoundSystem& sound() const { return *sound_; }
    StoreDatabase& stores() const { return *stores_; }
    DeviceInfo& device() const { return *device_; }
    std::mt19937_64& random() const { return *random_; }
    PictureShelf& pictures() const { return *pictures_; }
    // Whether a rewarded advert can ever come in this run (else no model is kept locked).
    bool rewardedAdverts() const { return rewardedAdverts_; }

private:
    Stage* stage_;
    Scheduler* scheduler_;
    Tweens* tweens_;
    InputDispatcher* input_;
    SymbolLibrary* symbols_;
    AssetLoader* assets_;
    Files* files_;
    SoundSystem* sound_;
    StoreDatabase* stores_;
    DeviceInfo* device_;
    std::mt19937_64* random_;
    PictureShelf* pictures_;
    bool rewardedAdverts_;
};

}  // namespace pintalo
