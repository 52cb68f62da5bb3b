#pragma once
// What a running application offers the backend: the lifecycle notifications of the device.
// The backend makes the app through an AppFactory once the Platform is ready, and destroys it
// (after onExit) before the Platform goes, so `restart` can build a fresh app on the same
// storage.

#include <functional>
#include <memory>

namespace pintalo {

class Platform;

class App {
public:
    virtual ~App() = default;

    // The device back key (Escape on a desktop). Returns whether the app took it; a key the
    // app leaves keeps the platform's default action, which is to do nothing here.
    virtual bool onBackKey() { return false; }
    // The user asked to close a kiosk window (its close button, Ctrl+Q, Alt+F4). Returns
    // whether the app takes it (and quits later, or not at all); else the window closes now.
    virtual bool onCloseRequest() { return false; }
    // The app came back to the foreground.
    virtual void onActivate() {}
    // The app lost the foreground (focus lost, window minimised, sent to the background).
    virtual void onDeactivate() {}
    // The session ends: the window closes, the script quits or restarts, or the app itself
    // asked to quit. Called once, before the app is destroyed.
    virtual void onExit() {}
};

using AppFactory = std::function<std::unique_ptr<App>(Platform&)>;

}  // namespace pintalo
