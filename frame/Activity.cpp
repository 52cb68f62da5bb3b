/*
 * Counts living activity objects: construction raises the tally and its peak, destruction lowers
 * just the tally.
 */
#include "frame/Activity.h"

#include <algorithm>

namespace pintalo {

Activity::Census& Activity::census() {
    static Census census;
    return census;
}

Activity::Activity() {
    Census& c = census();
    c.most = std::max(c.most, ++c.alive);
}

Activity::~Activity() { --census().alive; }

}  // namespace pintalo
