/*
 * Keeps the names of created placements so that a call using another name can be logged; show()
 * answers false for every name.
 */
#include "platform/services/ads/NoneAdKit.h"

#include "platform/log/Log.h"

namespace pintalo {

void NoneAdKit::createPlacement(const std::string& name, int) {
    placements_.insert(name);
}

bool NoneAdKit::show(const std::string& name) {
    known(name);
    return false;
}

bool NoneAdKit::known(const std::string& name) const {
    if (placements_.count(name))
        return true;
    log::debug("ads: no placement named \"" + name + "\"");
    return false;
}

}  // namespace pintalo
