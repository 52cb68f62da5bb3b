#pragma once
// The backend without a window or an audio device: a virtual clock that moves only when the
// driver lets time pass, frame by frame at 60 frames a second, so every timer, tween and
// timeline step fires in order and a run is the same every time. Input is injected by the
// driver and delivered at the current moment of the clock. Outside effects (sounds, URLs,
// store answers, failures) are lines on the OutputLines.

#include <memory>

#include "platform/backend/App.h"
#include "platform/backend/PlatformOptions.h"
#include "platform/backend/ScriptCommands.h"
#include "platform/backend/Session.h"

namespace pintalo {

class OutputLines;
class Renderer;

class HeadlessBackend : public ScriptHost {
public:
    // Starts the app at once, at virtual time 0.
    HeadlessBackend(PlatformOptions options, AppFactory factory, OutputLines& output);
    // Ends the app if it still runs.
    ~HeadlessBackend() override;

    Platform& platform() override { return session_->platform(); }
    bool appRunning() const override { return session_->running(); }
    void press(int pointerId, Point stagePoint) override;
    void move(int pointerId, Point stagePoint) override;
    void release(int pointerId, Point stagePoint) override;
    void backKey() override;
    void activate() override;
    void deactivate() override;
    void frame() override;
    void pass(double ms) override;
    void restart() override;
    bool shot(const std::string& file, std::string& why) override;

    // Virtual time of the current session, in ms.
    double now() const { return clock_; }
    Session& session() { return *session_; }
    // Ends the app (as at the end of a script).
    void exitApp() { session_->exit(); }

private:
    void start();

    PlatformOptions options_;
    AppFactory factory_;
    OutputLines& output_;
    // Draws only for `shot`: a headless run has no screen to keep up to date. Declared
    // before the session, so the session (and its stage) goes first.
    std::unique_ptr<Renderer> renderer_;
    std::unique_ptr<Session> session_;
    double clock_ = 0;
};

}  // namespace pintalo
