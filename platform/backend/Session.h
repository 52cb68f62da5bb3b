#pragma once
// One run of the app from start to exit: its Platform, the App made by the factory, and the
// loop. Both backends hold one; `restart` replaces it with a new one on the same storage.
//
// Input goes through here so that fingers also feed the platform's pinch gesture (the mouse
// is pointer 0; fingers are pointers from 1), and so that nothing reaches an app that has
// exited.

#include <functional>
#include <memory>

#include "platform/backend/App.h"
#include "platform/backend/AppLoop.h"
#include "platform/backend/Platform.h"
#include "platform/input/PinchRecognizer.h"

namespace pintalo {

class Session {
public:
    // Builds the Platform, then the app; `render` draws the stage (null headless).
    Session(PlatformOptions options, OutputLines* output, const AppFactory& factory, std::function<void()> render);
    // Ends the app (onExit) if it still runs, then drops it before its Platform.
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    Platform& platform() { return *platform_; }
    AppLoop& loop() { return *loop_; }
    App* app() { return app_.get(); }
    // False once the app has exited (it asked to quit, or exit() was called).
    bool running() const { return app_ != nullptr; }

    // Runs one turn of the loop, then ends the app if it asked to quit meanwhile.
    void turn(double nowMs, const std::function<void()>& input = {});

    void pointerDown(int id, Point p);
    void pointerMove(int id, Point p);
    void pointerUp(int id, Point p);
    void pointerCancel(int id);
    // The platform's own pinch gesture (desktop: Ctrl + wheel), about a centre.
    void pinchGesture(Event::Phase phase, Point centre, double scale);

    // The mouse wheel or a two-finger scroll over a point, by a distance in stage pixels.
    void wheel(Point p, Point delta);

    // The device back key; returns whether the app took it.
    bool backKey();
    // The user asked to close the app (the close button, Ctrl+Q) where quitting wants the
    // app's consent; false when the app leaves it to the backend to close at once.
    bool closeRequest();
    // Foreground changes; repeated notices of the same state are dropped.
    void activate();
    void deactivate();
    bool active() const { return active_; }

    // Ends the app: onExit, then the app is destroyed. The Platform stays (stores readable).
    void exit();

private:
    void checkQuit();

    std::unique_ptr<Platform> platform_;
    std::unique_ptr<AppLoop> loop_;
    PinchRecognizer fingerPinch_;
    std::unique_ptr<App> app_;
    bool active_ = true;
};

}  // namespace pintalo
