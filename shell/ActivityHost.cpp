/*
 * Carries one activity from the tap on its tile to the return to the menu. loadAndCall starts the
 * package load, postloader makes the activity and puts its clip and the home button on the stage,
 * and goHome takes it all down again. While obj_ or loading_ is set the host is busy and ignores
 * another tile. The stage owns the clip and the button, so the host keeps only weak handles to
 * them.
 */
#include "shell/ActivityHost.h"

#include "frame/Activity.h"
#include "platform/assets/AssetLoader.h"
#include "platform/assets/Package.h"
#include "platform/assets/SymbolLibrary.h"
#include "platform/backend/Platform.h"
#include "platform/display/Clip.h"
#include "platform/input/PointerEvents.h"
#include "platform/log/Log.h"
#include "shell/services/ShellServices.h"

namespace pintalo {

namespace {
// These are views of two different clips: the first pair belongs to the activity's clip, the
// second to the shell's root clip, where 1 and 2 must match MainDoc's MenuScreen and
// ActivityScreen.
constexpr int kChooserView = 1;
constexpr int kPlayView = 2;
constexpr int kMenuView = 1;
constexpr int kActivityView = 2;
}  // namespace

ActivityHost::ActivityHost(Platform& platform, ShellServices& services, ActivityRegistry registry, Shell shell)
    : platform_(platform),
      services_(services),
      registry_(std::move(registry)),
      shell_(std::move(shell)),
      desktopWindow_(!platform.options().headless && platform.device().platform() == DevicePlatform::Desktop),
      scope_(platform.scheduler(), platform.tweens()) {}

ActivityHost::~ActivityHost() {
    // The handler captures this, so it is taken out first; clearing the scope next keeps a pending
    // load or a home tap from reaching a host that is being destroyed.
    platform_.scriptCommands().setHandler("solve", {});
    scope_.clear();
    if (obj_) {
        obj_->removeAllStuff();
        obj_->bgSoundChannel().stop();
        obj_.reset();
    }
}

void ActivityHost::loadAndCall(const std::string& tileName) {
    if (loading_ || obj_) return;  // one activity at a time
    shell_.showView(kActivityView);
    shell_.leaveMenu();
    gameName_ = tileName;
    services_.reportGameOpened(gameName_);
    // Set before the read, so that postloader's reset still comes last if the callback runs at
    // once.
    loading_ = true;
    scope_.read(platform_.assets(), gameName_ + ".svg",
                [this](std::shared_ptr<Package> package) { postloader(std::move(package)); });
}

void ActivityHost::backToMenuAfterFailure(const std::string& why) {
    log::warning("shell: cannot open " + gameName_ + ": " + why + "; back to the menu");
    // Null when the load itself failed, set when the package arrived but the registry had no
    // maker.
    if (package_) {
        platform_.assets().unload(*package_);
        package_.reset();
    }
    shell_.showView(kMenuView);
}

void ActivityHost::postloader(std::shared_ptr<Package> package) {
    loading_ = false;
    if (!package) return backToMenuAfterFailure("its package could not be loaded");
    package_ = std::move(package);
    // An activity may switch the touch input mode for its boards (and switch it off at its
    // teardown); the menu and the next activity get back the mode the shell had.
    touchModeBefore_ = platform_.input().touchMode();
    // Made before anything goes on the stage, so a name without a maker leaves only the package to
    // unload.
    obj_ = registry_.make(gameName_, platform_);
    if (!obj_) return backToMenuAfterFailure("no such activity in this version");

    Stage& stage = platform_.stage();
    auto root = package_->createRoot();
    clip_ = root->weakAs<Clip>();
    stage.addChild(std::move(root));
    auto button = platform_.symbols().create("btnHome");
    if (!button) {
        log::debug("shell: no btnHome symbol; the home button is an empty clip");
        button = std::make_unique<Clip>();
        button->setName("btnHome");
    }
    bt_ = button->weak();
    DisplayObject& home = stage.addChild(std::move(button));
    obj_->setHome(*clip_, home);
    // The driver's `solve` plays the running activity, for as long as it runs.
    platform_.scriptCommands().setHandler("solve", [this](const std::vector<std::string>& args, ScriptHost& host) {
        if (!obj_) return ScriptResult::fail("not available");
        return obj_->solve(args, host);
    });
    scope_.listen(home, PointerEvents::Tap, [this](Event&) { goHome(); });
    if (platform_.device().isArm()) lifecycleSubscribed_ = true;
}

void ActivityHost::goHome() {
    Stage& stage = platform_.stage();
    if (clip_) stage.removeChild(*clip_);
    clip_.reset();
    if (bt_) stage.removeChild(*bt_);
    bt_.reset();
    platform_.scriptCommands().setHandler("solve", {});
    if (obj_) {
        obj_->removeAllStuff();
        obj_->bgSoundChannel().stop();
        obj_.reset();
        platform_.input().setTouchMode(touchModeBefore_);
    }
    // Unloaded only after the activity that used its clip is destroyed. showView comes last, since
    // MainDoc builds the menu and its scroll again in that call.
    if (package_) {
        platform_.assets().unload(*package_);
        package_.reset();
    }
    shell_.showView(kMenuView);
}

bool ActivityHost::handleKeys() {
    if (!lifecycleSubscribed_ && !desktopWindow_) return false;  // the platform's default action
    log::debug("back btn click");
    if (shell_.inMenuOrSplash()) {
        if (desktopWindow_) return true;  // a child at the keyboard does not quit by accident
        shell_.exitApp();
        return true;
    }
    if (!obj_ || !clip_) return true;  // still loading: consumed, nothing more
    // The activity's own view decides: in view 1 the key goes home, in view 2 the activity handles
    // it, and in any other view it is consumed without effect.
    switch (clip_->currentView()) {
        case kChooserView: goHome(); break;
        case kPlayView: obj_->bt_back(); break;
        default: break;
    }
    return true;
}

void ActivityHost::handleActivate() {
    if (!lifecycleSubscribed_) return;
    platform_.device().setIdleMode(IdleMode::Normal);
    if (obj_) obj_->play_bg_sound();
}

void ActivityHost::keepWork() {
    // There is no lifecycle check here, so work is stored even where handleDeactivate returns
    // early.
    if (obj_ && !loading_) obj_->keepWork();
}

void ActivityHost::handleDeactivate() {
    if (!lifecycleSubscribed_) return;
    platform_.sound().stopAll();
    if (obj_) obj_->bgSoundChannel().stop();
}

}  // namespace pintalo
