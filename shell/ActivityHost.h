#pragma once
// Hosts one activity at a time: a menu tile becomes a running activity (its package loaded,
// the activity made and handed its clip and a home button), and going home tears it down.
// Also routes the device back key, activation and deactivation while activities run, and the
// driver's `solve` to the running activity.

#include <functional>
#include <memory>
#include <string>

#include "platform/display/WeakHandle.h"
#include "platform/input/PointerEvents.h"
#include "platform/scope/Scope.h"
#include "shell/ActivityRegistry.h"

namespace pintalo {

class Activity;
class Clip;
class DisplayObject;
class Package;
class Platform;
class ShellServices;

class ActivityHost {
public:
    // What the host needs from the rest of the shell.
    struct Shell {
        std::function<void()> leaveMenu;   // remember the scroll position, remove the menu
        std::function<void(int)> showView; // show a view of the shell's root clip
        std::function<bool()> inMenuOrSplash;
        std::function<void()> exitApp;     // end the analytics session and exit
    };

    ActivityHost(Platform& platform, ShellServices& services, ActivityRegistry registry, Shell shell);
    ~ActivityHost();
    ActivityHost(const ActivityHost&) = delete;
    ActivityHost& operator=(const ActivityHost&) = delete;

    // A tap on a menu tile.
    void loadAndCall(const std::string& tileName);
    // The home button, or the back key in the chooser view.
    void goHome();
    // The device's back key; returns whether the shell took it.
    bool handleKeys();
    void handleActivate();
    void handleDeactivate();
    // The running activity stores its open model's work (the app exits or lost the
    // foreground), on every processor.
    void keepWork();

    Activity* running() const { return obj_.get(); }
    const std::string& gameName() const { return gameName_; }
    bool loading() const { return loading_; }

private:
    void postloader(std::shared_ptr<Package> package);
    void backToMenuAfterFailure(const std::string& why);

    Platform& platform_;
    ShellServices& services_;
    ActivityRegistry registry_;
    Shell shell_;

    std::string gameName_;
    std::unique_ptr<Activity> obj_;
    std::shared_ptr<Package> package_;
    WeakHandle<Clip> clip_;
    WeakHandle<DisplayObject> bt_;
    bool loading_ = false;
    TouchMode touchModeBefore_ = TouchMode::TouchPoint;
    // The lifecycle notifications are handled only once an activity has been opened on an
    // ARM processor; after that, for the rest of the run.
    bool lifecycleSubscribed_ = false;
    // In a desktop window Escape is the back key on every processor from the start, except
    // that it does nothing on the splash and the menu (the close button and Ctrl+Q quit).
    bool desktopWindow_ = false;
    // The package load and the home button's handler: nothing comes back once the host is gone.
    Scope scope_;
};

}  // namespace pintalo
