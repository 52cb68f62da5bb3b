#include "frame/LoadingScreen.h"

#include "frame/ScreenMetrics.h"
#include "frame/StageItems.h"
#include "platform/assets/AssetLoader.h"
#include "platform/assets/Package.h"
#include "platform/display/Stage.h"
#include "platform/log/Log.h"

namespace pintalo {

namespace {

constexpr const char* kPackage = "LoadingScreen.svg";

}  // namespace

LoadingScreen::LoadingScreen(AssetLoader& loader, const ScreenMetrics& screen, FrameLife::Watch life)
    : loader_(loader), screen_(screen), life_(std::move(life)) {}

void LoadingScreen::load(Loaded loaded) {
    uint64_t serial = ++serial_;
    AssetLoader& loader = loader_;  // outlives this screen, unlike `this`
    loader.load(kPackage, [this, life = life_, serial, &loader, loaded = std::move(loaded)](std::shared_ptr<Package> p) {
        if (!life.live() || serial != serial_) {
            // Asked for by a step that is no longer waiting: let it go again.
            if (p) loader.unload(*p);
            return;
        }
        loaded(std::move(p));
    });
}

void LoadingScreen::show(Stage& stage, std::shared_ptr<Package> loaded) {
    package = std::move(loaded);
    auto root = package->createRoot();
    clip = root->weakAs<Clip>();
    stage.addChild(std::move(root));
    if (auto* screen = clip->getChildByName("loadingScreen")) {
        scalingwidth(*screen, 1, screen_);
        screen->setPosition(screen_.width / 2, screen_.height / 2);
    } else {
        log::debug("frame: the loading screen package has no loadingScreen");
    }
}

void LoadingScreen::remove() {
    ++serial_;  // a load still on its way is no longer wanted
    if (package) {
        loader_.unload(*package);
        package.reset();
    }
    if (clip) {
        removeFromParent(clip.get());
        clip.reset();
    }
}

}  // namespace pintalo
