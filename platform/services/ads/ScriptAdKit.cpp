/*
 * Plays the part of an advert network under a script's control. Calls from the app are printed and
 * otherwise change little: createPlacement() records the size code and show() uses up a loaded
 * advert. The script's lines arrive at command(), which finds the placement by its size code,
 * updates it and passes a notice on through notify(). The loaded flag links the two sides:
 * command() sets it and a successful show() clears it.
 */
#include "platform/services/ads/ScriptAdKit.h"

#include "platform/log/Log.h"
#include "platform/script/NumberText.h"
#include "platform/script/OutputLines.h"

namespace pintalo {

ScriptAdKit::ScriptAdKit(OutputLines& out) : out_(out) {}

// Takes the fields by value because the "ads" marker is put in front of them before the line is
// written.
void ScriptAdKit::print(std::vector<std::string> fields) const {
    fields.insert(fields.begin(), "ads");
    out_.write(fields);
}

void ScriptAdKit::initialise() { print({"initialise"}); }

std::string ScriptAdKit::version() const {
    print({"version"});
    return "script-1.0";
}

bool ScriptAdKit::isNetworkEnabled(int network) const {
    print({"networkEnabled", std::to_string(network)});
    return false;
}

void ScriptAdKit::createPlacement(const std::string& name, int sizeCode) {
    print({"create", name, std::to_string(sizeCode)});
    // Creating a name again replaces its size code but leaves its loaded flag as it was.
    placements_[name].sizeCode = sizeCode;
}

void ScriptAdKit::startAutoReload(const std::string& name) { print({"autoReload", name}); }

void ScriptAdKit::setContentGravity(const std::string& name, int gravityCode) {
    print({"gravity", name, std::to_string(gravityCode)});
}

void ScriptAdKit::setAlignment(const std::string& name, int alignmentCode) {
    print({"alignment", name, std::to_string(alignmentCode)});
}

void ScriptAdKit::addToView(const std::string& name) { print({"addToView", name}); }

void ScriptAdKit::setPosition(const std::string& name, double x, double y) {
    print({"position", name, numberText(x), numberText(y)});
}

bool ScriptAdKit::show(const std::string& name) {
    // Printed before the check, so a refused request appears in the output as well.
    print({"show", name});
    auto it = placements_.find(name);
    if (it == placements_.end() || !it->second.loaded)
        return false;
    // One report pays for one show: a second show() fails until the script reports the placement
    // loaded again.
    it->second.loaded = false;
    lastShown_ = name;
    return true;
}

void ScriptAdKit::setDebugShakeGesture(bool enabled) {
    print({"debugShake", enabled ? "on" : "off"});
}

void ScriptAdKit::subscribed(AdNotice notice) { print({"subscribe", adNoticeName(notice)}); }

// The map is ordered by name, so if two placements share a size code the alphabetically first is
// returned, not the first created.
std::string ScriptAdKit::placementOfKind(const std::string& kind) const {
    int code = kind == "interstitial" ? AdCodes::SizeFullScreen
               : kind == "reward"     ? AdCodes::SizeRewarded
               : kind == "banner"     ? AdCodes::SizeAutoBanner
                                      : -1;
    for (auto& [name, placement] : placements_)
        if (placement.sizeCode == code)
            return name;
    return {};
}

ScriptResult ScriptAdKit::command(const std::vector<std::string>& args) {
    const std::string what = args.empty() ? "" : args[0];
    if (what == "loaded" && args.size() == 2) {
        const std::string& kind = args[1];
        if (kind != "interstitial" && kind != "reward" && kind != "banner")
            return ScriptResult::fail("ad loaded: unknown kind \"" + kind + "\"");
        std::string name = placementOfKind(kind);
        if (name.empty())
            return ScriptResult::fail("ad loaded: no " + kind + " placement has been created");
        // Set before the notice goes out, so that a listener calling show() straight from it would
        // find the advert ready.
        placements_[name].loaded = true;
        notify(AdNotice::Loaded, name);
        return ScriptResult::ok();
    }
    if (what == "reward" && args.size() == 1) {
        std::string name = placementOfKind("reward");
        if (name.empty())
            return ScriptResult::fail("ad reward: no rewarded placement has been created");
        notify(AdNotice::RewardEarned, name);
        return ScriptResult::ok();
    }
    if (what == "dismissed" && args.size() == 1) {
        // Until a show() has succeeded there is no last advert, and the interstitial placement
        // stands in for it.
        std::string name = lastShown_.empty() ? placementOfKind("interstitial") : lastShown_;
        notify(AdNotice::Dismissed, name);
        return ScriptResult::ok();
    }
    return ScriptResult::fail("ad: expected \"loaded interstitial|reward|banner\", \"reward\" or \"dismissed\"");
}

}  // namespace pintalo
