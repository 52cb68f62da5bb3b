#pragma once
// The activity registry: each activity name (which is also its menu tile and its asset
// package) maps to a way of making that activity. A name without a maker (a registry made
// for a test) opens nothing: the tap returns to the menu.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "frame/FrameSettings.h"

namespace pintalo {

class Activity;
class Platform;

class ActivityRegistry {
public:
    using Maker = std::function<std::unique_ptr<Activity>(Platform&)>;

    // The ten activity names (frame/ActivityNames.h), in the menu's order.
    static const std::vector<std::string>& activityNames();
    // The registry of the activities built into the app.
    static ActivityRegistry builtIn();
    // The frame settings row a built-in activity makes its frame with; empty settings, with a
    // log line, for any other name.
    static FrameSettings settingsOf(const std::string& name);

    // A maker for one of the ten names; any other name is refused with a log line.
    void add(const std::string& name, Maker maker);
    // A new activity of that name, or null when there is none.
    std::unique_ptr<Activity> make(const std::string& name, Platform& platform) const;
    bool has(const std::string& name) const { return makers_.count(name) != 0; }

private:
    std::map<std::string, Maker> makers_;
};

}  // namespace pintalo
