#pragma once
// The lock scheme an activity's chooser uses (names, two lists or an index threshold, or
// none), with the model whose rewarded advert is awaited.

#include <optional>
#include <string>
#include <vector>

#include "frame/ModelLocks.h"

namespace pintalo {

class KeyValueStore;
struct FrameSettings;


class ChooserLocks {
public:
    // Without rewarded adverts (`rewardsCanCome` false) no model is locked, since none could
    // ever be unlocked; the lists are still made, read and written as with adverts, so that a
    // run with adverts later finds them as they were.
    ChooserLocks(const FrameSettings& settings, bool rewardsCanCome);

    // Makes the scheme's lists from the store (the two lists wait for the chooser's buttons).
    void setUp(KeyValueStore& store);
    // Each time the chooser is shown, with its buttons in chooser order: the two lists are
    // made the first time and refreshed afterwards; the other schemes need nothing.
    void chooserShown(const std::vector<TwoListLocks::Button>& buttons);
    bool usesButtons() const { return static_cast<bool>(twoLists); }

    bool isLocked(const std::string& chooserName) const;

    // A tap on a locked model: its advert is awaited.
    void await(const std::string& chooserName);
    // A tap on a free model: no advert is awaited any more.
    void stopAwaiting() { awaited_.reset(); }
    const std::optional<std::string>& awaited() const { return awaited_; }

    // The awaited model's reward came: what was unlocked, or nothing when the scheme unlocks
    // nothing. No advert is awaited afterwards.
    struct Unlock {
        std::vector<std::string> newLooks;  // the buttons whose lock icon changed
        bool opens = true;                  // the unlocked model opens at once
    };
    std::optional<Unlock> rewardCame();

    std::optional<NameLocks> names;
    std::optional<TwoListLocks> twoLists;
    std::optional<IndexLocks> indices;

private:
    const FrameSettings& settings_;
    bool rewardsCanCome_;
    std::optional<std::string> awaited_;
    bool twoListsMade_ = false;
};

}  // namespace pintalo
