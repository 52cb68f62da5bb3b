#pragma once
// Steps looked up by name and called with no arguments: the continuations of the interstitial
// handshake and the loading screen's step. A step registered under a name that is taken
// replaces the one before.

#include <functional>
#include <map>
#include <string>

namespace pintalo {

class NamedSteps {
public:
    // `owner` names the activity in the log line about an unknown step.
    explicit NamedSteps(std::string owner);

    // An empty name registers nothing.
    void add(const std::string& name, std::function<void()> step);
    // Unknown names are logged and do nothing.
    void call(const std::string& name) const;

private:
    std::string owner_;
    std::map<std::string, std::function<void()>> steps_;
};

}  // namespace pintalo
