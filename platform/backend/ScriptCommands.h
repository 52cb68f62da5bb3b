#pragma once
// Driver script commands that the app itself serves (`solve`, `ad`, `prompt`): the app
// registers a handler by command name on its Platform, and the driver calls it with the
// line's arguments. A handler lives as long as the app session that registered it.

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/display/Geometry.h"

namespace pintalo {

class Platform;

// What the driver (and a handler while it runs) can do to the running app: inject input as
// a device would deliver it and let time pass. The headless and the window backend implement
// it; pointer 0 is the mouse, pointers from 1 are fingers.
class ScriptHost {
public:
    virtual ~ScriptHost() = default;
    // The running session's platform. After the app has exited it stays until the next
    // restart, so stores can still be read.
    virtual Platform& platform() = 0;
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

using ScriptHandler = std::function<ScriptResult(const std::vector<std::string>& args, ScriptHost& host)>;

class ScriptCommands {
public:
    // Registers (or replaces) the handler of a command; an empty handler removes it.
    void setHandler(const std::string& command, ScriptHandler handler) {
        if (handler)
            handlers_[command] = std::move(handler);
        else
            handlers_.erase(command);
    }
    const ScriptHandler* find(const std::string& command) const {
        auto it = handlers_.find(command);
        return it == handlers_.end() ? nullptr : &it->second;
    }

private:
    std::map<std::string, ScriptHandler> handlers_;
};

}  // namespace pintalo
