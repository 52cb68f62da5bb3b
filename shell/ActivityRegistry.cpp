/*
 * Turns an activity name into a new activity or into its frame settings. builtIn fills a registry
 * through add, which accepts only names found in activityNames, and make later looks a name up and
 * calls its stored maker. settingsOf has its own table and does not consult the registry, so the
 * two must be kept in step by hand.
 */
#include "shell/ActivityRegistry.h"

#include <algorithm>

#include "activities/circuit_board_art/CircuitBoardArt.h"
#include "activities/circuit_board_art/CircuitBoardArtSettings.h"
#include "activities/connect_the_dots/ConnectTheDots.h"
#include "activities/connect_the_dots/ConnectTheDotsSettings.h"
#include "activities/copy_the_mosaic/CopyTheMosaic.h"
#include "activities/copy_the_mosaic/CopyTheMosaicSettings.h"
#include "activities/doodle_art/DoodleArt.h"
#include "activities/doodle_art/DoodleArtSettings.h"
#include "activities/dots_art/DotsArt.h"
#include "activities/dots_art/DotsArtSettings.h"
#include "activities/kolam_art/KolamArt.h"
#include "activities/kolam_art/KolamArtSettings.h"
#include "activities/placement3d/Placement3d.h"
#include "activities/placement3d/Placement3dSettings.h"
#include "activities/polygon_art/PolygonArt.h"
#include "activities/polygon_art/PolygonArtSettings.h"
#include "activities/stick_art/StickArt.h"
#include "activities/stick_art/StickArtSettings.h"
#include "activities/string_art/StringArt.h"
#include "activities/string_art/StringArtSettings.h"
#include "frame/Activity.h"
#include "frame/ActivityNames.h"
#include "platform/log/Log.h"

namespace pintalo {

// The namespace qualifier is needed: a bare activityNames() here would name this member and call
// itself without end.
const std::vector<std::string>& ActivityRegistry::activityNames() { return pintalo::activityNames(); }

// Adding a maker constructs nothing; the activity is built when make calls it. A new activity
// needs its name in activityNames, a line here and a row in settingsOf.
ActivityRegistry ActivityRegistry::builtIn() {
    ActivityRegistry registry;
    registry.add("CopyTheMosaic", [](Platform& p) { return std::make_unique<CopyTheMosaic>(p); });
    registry.add("DoodleArt", [](Platform& p) { return std::make_unique<DoodleArt>(p); });
    registry.add("ConnectTheDots", [](Platform& p) { return std::make_unique<ConnectTheDots>(p); });
    registry.add("CircuitBoardArt", [](Platform& p) { return std::make_unique<CircuitBoardArt>(p); });
    registry.add("PolygonArt", [](Platform& p) { return std::make_unique<PolygonArt>(p); });
    registry.add("StickArt", [](Platform& p) { return std::make_unique<StickArt>(p); });
    registry.add("StringArt", [](Platform& p) { return std::make_unique<StringArt>(p); });
    registry.add("DotsArt", [](Platform& p) { return std::make_unique<DotsArt>(p); });
    registry.add("Placement3d", [](Platform& p) { return std::make_unique<Placement3d>(p); });
    registry.add("KolamArt", [](Platform& p) { return std::make_unique<KolamArt>(p); });
    return registry;
}

FrameSettings ActivityRegistry::settingsOf(const std::string& name) {
    // Built once, on the first call. The rows hold function pointers, so each lookup runs the
    // settings function afresh; a name with no row, say "Foo", gets default settings with
    // activityName "Foo".
    static const std::map<std::string, FrameSettings (*)()> rows = {
        {"DoodleArt", doodle::settings},     {"CircuitBoardArt", circuit::settings}, {"CopyTheMosaic", mosaic::settings},
        {"PolygonArt", polygon::settings},   {"Placement3d", placement::settings},   {"KolamArt", kolam::settings},
        {"StickArt", stick::settings},       {"StringArt", strings::settings},       {"ConnectTheDots", connect::settings},
        {"DotsArt", dots::settings},
    };
    auto it = rows.find(name);
    if (it != rows.end()) return it->second();
    log::debug("shell: no settings for activity " + name);
    FrameSettings s;
    s.activityName = name;
    return s;
}

void ActivityRegistry::add(const std::string& name, Maker maker) {
    const auto& names = activityNames();
    if (std::find(names.begin(), names.end(), name) == names.end()) {
        log::debug("shell: " + name + " is not one of the activities; not registered");
        return;
    }
    // A second maker for the same name replaces the first. It must not be empty, since make calls
    // it unchecked and an empty std::function throws.
    makers_[name] = std::move(maker);
}

std::unique_ptr<Activity> ActivityRegistry::make(const std::string& name, Platform& platform) const {
    auto it = makers_.find(name);
    // ActivityHost::postloader answers null by unloading the package and showing the menu.
    if (it == makers_.end()) return nullptr;
    return it->second(platform);
}

}  // namespace pintalo
