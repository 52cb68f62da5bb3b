#pragma once
// The advertising kit of a device without adverts (the desktop default): it accepts every
// call and never reports an advert, so the app's advert flags stay false for the whole run.

#include <set>
#include <string>

#include "platform/services/ads/AdKit.h"

namespace pintalo {

class NoneAdKit : public AdKit {
public:
    void initialise() override {}
    std::string version() const override { return "none-1.0"; }
    bool isNetworkEnabled(int) const override { return false; }

    void createPlacement(const std::string& name, int sizeCode) override;
    void startAutoReload(const std::string& name) override { known(name); }
    void setContentGravity(const std::string& name, int) override { known(name); }
    void setAlignment(const std::string& name, int) override { known(name); }
    void addToView(const std::string& name) override { known(name); }
    void setPosition(const std::string& name, double, double) override { known(name); }
    bool show(const std::string& name) override;
    void setDebugShakeGesture(bool) override {}

private:
    // Logs a call on a placement that was never created (a wiring mistake).
    bool known(const std::string& name) const;
    std::set<std::string> placements_;
};

}  // namespace pintalo
