#pragma once
// Driver script commands that the app itself serves (`solve`, `ad`, `prompt`): the app
// registers a handler by command name on its Platform, and the driver calls it with the
// line's arguments. A handler lives as long as the app session that registered it.

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/script/ScriptInput.h"

namespace pintalo {

class Platform;

// The driver's view of the running app: its input and time, and the session's platform.
class ScriptHost : public ScriptInput {
public:
    // The running session's platform. After the app has exited it stays until the next
    // restart, so stores can still be read.
    virtual Platform& platform() = 0;
};

// The count of a command like `solve N`: a whole number from 1 to 999999; nothing when the
// arguments are not exactly one such number.
inline std::optional<int> solveCount(const std::vector<std::string>& args) {
    if (args.size() != 1 || args[0].empty() || args[0].size() > 6) return std::nullopt;
    int n = 0;
    for (const char c : args[0]) {
        if (c < '0' || c > '9') return std::nullopt;
        n = n * 10 + (c - '0');
    }
    return n >= 1 ? std::optional<int>(n) : std::nullopt;
}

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
