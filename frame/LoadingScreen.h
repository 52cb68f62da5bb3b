#pragma once
// The loading screen shown while a continuation waits with no interstitial: its package is
// loaded when asked for, its root put on the stage with `loadingScreen` fitted to the screen,
// and both removed again. A load that comes back after the screen was removed (or asked for
// anew) is let go unseen.

#include <functional>
#include <memory>

#include "platform/scope/Scope.h"
#include "platform/display/Clip.h"
#include "platform/display/WeakHandle.h"

namespace pintalo {

class AssetLoader;
class Package;
class Stage;
struct ScreenMetrics;

class LoadingScreen {
public:
    using Loaded = std::function<void(std::shared_ptr<Package>)>;

    LoadingScreen(AssetLoader& loader, const ScreenMetrics& screen, Scope& scope);

    // Loads the package; `loaded` gets it, or null when it cannot be loaded, unless remove()
    // or another load came first.
    void load(Loaded loaded);
    // Puts the loaded package's root on the stage.
    void show(Stage& stage, std::shared_ptr<Package> package);
    // Takes the screen off the stage and lets its package go.
    void remove();
    bool up() const { return static_cast<bool>(clip); }

    // The package and its root clip while the screen is up.
    std::shared_ptr<Package> package;
    WeakHandle<Clip> clip;

private:
    AssetLoader& loader_;
    const ScreenMetrics& screen_;
    Scope& scope_;  // the activity's life: its handlers end at teardown
    // Counts loads and removals; a load completion that is not the newest is stale.
    uint64_t serial_ = 0;
};

}  // namespace pintalo
