#pragma once
// The advertising kit of scripted runs: every call on it is printed as an output line
// ("ads\tcreate\tNAME\t10"), and what it reports comes from the script's `ad` lines:
//   ad loaded interstitial|reward|banner   an advert of that kind has been loaded
//   ad reward                              the user has earned the reward
//   ad dismissed                           the advert last shown was closed
// A show request succeeds when an advert of the placement has been reported loaded since
// it was last shown.

#include <map>
#include <string>
#include <vector>

#include "platform/script/ScriptInput.h"
#include "platform/services/ads/AdKit.h"

namespace pintalo {

class OutputLines;

class ScriptAdKit : public AdKit {
public:
    explicit ScriptAdKit(OutputLines& out);

    void initialise() override;
    std::string version() const override;
    bool isNetworkEnabled(int network) const override;

    void createPlacement(const std::string& name, int sizeCode) override;
    void startAutoReload(const std::string& name) override;
    void setContentGravity(const std::string& name, int gravityCode) override;
    void setAlignment(const std::string& name, int alignmentCode) override;
    void addToView(const std::string& name) override;
    void setPosition(const std::string& name, double x, double y) override;
    bool show(const std::string& name) override;
    void setDebugShakeGesture(bool enabled) override;

    // One `ad` script line, its arguments without the command word.
    ScriptResult command(const std::vector<std::string>& args);

protected:
    void subscribed(AdNotice notice) override;

private:
    struct Placement {
        int sizeCode = 0;
        bool loaded = false;
    };
    void print(std::vector<std::string> fields) const;
    // The placement created with this kind's size code, or empty.
    std::string placementOfKind(const std::string& kind) const;

    OutputLines& out_;
    std::map<std::string, Placement> placements_;
    std::string lastShown_;
};

}  // namespace pintalo
