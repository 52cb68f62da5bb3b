/*
 * Keeps callable steps in a map by name and runs a copy of the one asked for.
 */
#include "frame/NamedSteps.h"

#include "platform/log/Log.h"

namespace pintalo {

NamedSteps::NamedSteps(std::string owner) : owner_(std::move(owner)) {}

void NamedSteps::add(const std::string& name, std::function<void()> step) {
    if (name.empty()) return;
    steps_[name] = std::move(step);
}

void NamedSteps::call(const std::string& name) const {
    auto it = steps_.find(name);
    // An empty std::function would throw when called, so it is treated like an unknown name.
    if (it == steps_.end() || !it->second) {
        log::debug("frame: " + owner_ + " has no step named \"" + name + "\"");
        return;
    }
    auto step = it->second;  // a step may replace itself while it runs
    step();
}

}  // namespace pintalo
