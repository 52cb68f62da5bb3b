/*
 * Passes input and lifecycle changes to the running app and ends it once it asks to quit. Pointer
 * events go to the platform's input first, then, for fingers, to the pinch recogniser, whose
 * callback feeds the result back into the same input. Handlers do nothing once app_ is null, and
 * otherwise finish by looking at the quit flag.
 */
#include "platform/backend/Session.h"

#include "platform/log/Log.h"

namespace pintalo {

Session::Session(PlatformOptions options, OutputLines* output, const AppFactory& factory,
                 std::function<void()> render)
    : platform_(std::make_unique<Platform>(std::move(options), output)),
      loop_(std::make_unique<AppLoop>(*platform_, std::move(render))) {
    fingerPinch_.onPinch = [this](const PinchRecognizer::Update& u) {
        platform_->input().pinchGesture(u.phase, u.centre, u.scale, u.scale);
    };
    // With an empty factory, or one that returns null, app_ stays null and running() is false from
    // the start.
    if (factory) app_ = factory(*platform_);
    if (!app_) log::debug("session: the app factory made no app");
    checkQuit();
}

Session::~Session() { exit(); }

void Session::turn(double nowMs, const std::function<void()>& input) {
    // Checked twice: after the input step, so a quit asked for there ends the app at that point,
    // and after the turn for whatever the rest of it asked.
    loop_->turn(nowMs, [&] {
        if (input) input();
        checkQuit();
    });
    checkQuit();
}

// The flag is read after the app's call has returned, so a handler that asks to quit isn't
// destroyed while it runs.
void Session::checkQuit() {
    if (app_ && platform_->quitRequested()) {
        log::debug("session: the app asked to quit");
        exit();
    }
}

void Session::pointerDown(int id, Point p) {
    if (!app_) return;
    platform_->input().pointerDown(id, p);
    if (id > 0) fingerPinch_.touchDown(id, p);
    checkQuit();
}

void Session::pointerMove(int id, Point p) {
    if (!app_) return;
    platform_->input().pointerMove(id, p);
    if (id > 0) fingerPinch_.touchMove(id, p);
    checkQuit();
}

void Session::pointerUp(int id, Point p) {
    if (!app_) return;
    platform_->input().pointerUp(id, p);
    if (id > 0) fingerPinch_.touchUp(id, p);
    checkQuit();
}

void Session::pointerCancel(int id) {
    if (!app_) return;
    // Read before the cancel, since the recogniser's touchUp wants a point; an unknown position
    // becomes the origin.
    auto at = platform_->input().pointerPosition(id);
    platform_->input().pointerCancel(id);
    if (id > 0) fingerPinch_.touchUp(id, at.value_or(Point{}));
    checkQuit();
}

void Session::pinchGesture(Event::Phase phase, Point centre, double scale) {
    if (!app_) return;
    platform_->input().pinchGesture(phase, centre, scale, scale);
    checkQuit();
}

void Session::wheel(Point p, Point delta) {
    if (!app_) return;
    platform_->input().wheel(p, delta);
    checkQuit();
}

bool Session::closeRequest() {
    if (!app_) return false;
    bool taken = app_->onCloseRequest();
    checkQuit();
    return taken;
}

bool Session::backKey() {
    if (!app_) return false;
    bool taken = app_->onBackKey();
    if (!taken) log::debug("session: the app left the back key to the platform (nothing happens)");
    checkQuit();
    return taken;
}

void Session::activate() {
    // active_ starts true, so an activate() with no deactivate() before it never reaches the app.
    if (!app_ || active_) return;
    active_ = true;
    app_->onActivate();
    checkQuit();
}

void Session::deactivate() {
    if (!app_ || !active_) return;
    active_ = false;
    app_->onDeactivate();
    checkQuit();
}

void Session::exit() {
    if (!app_) return;
    // Take the app out first, so that nothing re-enters it while it says goodbye.
    std::unique_ptr<App> app = std::move(app_);
    app->onExit();
    app.reset();
}

}  // namespace pintalo
