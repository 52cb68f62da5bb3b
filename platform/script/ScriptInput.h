#pragma once
// What a driver script (and a command handler while it runs) can do to the running app:
// inject input as a device would deliver it and let time pass; and the outcome of a command.
// The backends implement it; pointer 0 is the mouse, pointers from 1 are fingers. Parts of
// the platform that play themselves for the driver (a palette's reveal, the rating prompt's
// answers) need nothing more than this.

#include <string>
#include <utility>

#include "platform/display/Geometry.h"

namespace pintalo {

class ScriptInput {
public:
    virtual ~ScriptInput() = default;
    // Whether the app is running (false once it has quit, until a restart).
    virtual bool appRunning() const = 0;

    virtual void press(int pointerId, Point stagePoint) = 0;
    virtual void move(int pointerId, Point stagePoint) = 0;
    virtual void release(int pointerId, Point stagePoint) = 0;
    virtual void backKey() = 0;
    virtual void activate() = 0;
    virtual void deactivate() = 0;

    // Runs the loop through the next frame boundary.
    virtual void frame() = 0;
    // Lets `ms` milliseconds pass, frame by frame.
    virtual void pass(double ms) = 0;

    // The app exits and a new one starts on the same storage.
    virtual void restart() = 0;
    // Draws the screen and writes it as a PNG file; false with a reason when it cannot.
    virtual bool shot(const std::string& file, std::string& why) = 0;
};

class ScriptResult {
public:
    static ScriptResult ok() { return ScriptResult({}); }
    static ScriptResult fail(std::string why) { return ScriptResult(why.empty() ? "failed" : std::move(why)); }
    bool failed() const { return !why_.empty(); }
    const std::string& why() const { return why_; }

private:
    explicit ScriptResult(std::string why) : why_(std::move(why)) {}
    std::string why_;
};

}  // namespace pintalo
