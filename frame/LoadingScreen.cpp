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

LoadingScreen::LoadingScreen(AssetLoader& loader, const ScreenMetrics& screen, Scope& scope)
    : loader_(loader), screen_(screen), scope_(scope) {}

void LoadingScreen::load(Loaded loaded) {
    uint64_t serial = ++serial_;
    AssetLoader& loader = loader_;  // outlives this screen, unlike `this`
    // A package asked for by a step that is no longer waiting (or by a frame torn down) is let
    // go again.
    auto letGo = [&loader](std::shared_ptr<Package> p) {
        if (p) loader.unload(*p);
    };
    loader.load(kPackage, scope_.guard(
                              [this, serial, letGo, loaded = std::move(loaded)](std::shared_ptr<Package> p) {
                                  if (serial != serial_) return letGo(std::move(p));
                                  loaded(std::move(p));
                              },
                              letGo));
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
