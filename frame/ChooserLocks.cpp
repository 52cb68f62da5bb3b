/*
 * Puts one interface over three lock schemes, of which setUp makes the one the settings name. A
 * tap on a locked model goes through await, and rewardCame later unlocks that model and tells the
 * caller what to redraw. setUp must come first: without its list isLocked answers false, and
 * rewardCame uses the list directly.
 */
#include "frame/ChooserLocks.h"

#include "frame/ChooserNames.h"
#include "frame/FrameSettings.h"

namespace pintalo {

ChooserLocks::ChooserLocks(const FrameSettings& settings, bool rewardsCanCome)
    : settings_(settings), rewardsCanCome_(rewardsCanCome) {}

void ChooserLocks::setUp(KeyValueStore& store) {
    switch (settings_.locks) {
        case LockScheme::None:
            break;
        case LockScheme::Names: {
            // With no lock key the list gets neither store nor storage kind, whatever the settings
            // ask for.
            KeyValueStore* kept = settings_.lockKey.empty() ? nullptr : &store;
            auto storage = kept ? settings_.lockStorage : NameLocks::Storage::None;
            names.emplace(kept, settings_.lockKey, storage, levelNames(1, settings_.freeModels));
            break;
        }
        case LockScheme::TwoLists:
            twoLists.emplace(store, settings_.lockKey, settings_.lockedListKey);
            break;
        case LockScheme::IndexThreshold:
            indices.emplace(store);
            break;
    }
}

void ChooserLocks::chooserShown(const std::vector<TwoListLocks::Button>& buttons) {
    if (!twoLists) return;
    if (!twoListsMade_) twoLists->setUp(buttons);
    else twoLists->refresh(buttons);
    twoListsMade_ = true;
}

bool ChooserLocks::isLocked(const std::string& chooserName) const {
    // Comes before the scheme is asked, so stored locks are ignored but left unchanged.
    if (!rewardsCanCome_) return false;
    switch (settings_.locks) {
        case LockScheme::None: return false;
        case LockScheme::Names: return names && names->isLocked(chooserName);
        case LockScheme::TwoLists: return twoLists && twoLists->isLocked(chooserName);
        case LockScheme::IndexThreshold: {
            int k = indexOfName(chooserName);
            // A name that gives a negative index counts as unlocked.
            return indices && k >= 0 && indices->isLocked(k);
        }
    }
    return false;
}

void ChooserLocks::await(const std::string& chooserName) {
    awaited_ = chooserName;
    // The two lists keep their own pending name, which stopAwaiting leaves alone; the check of
    // awaited_ in rewardCame stops a stale one from being unlocked.
    if (twoLists) twoLists->setPending(chooserName);
}

std::optional<ChooserLocks::Unlock> ChooserLocks::rewardCame() {
    if (!awaited_) return std::nullopt;
    // Copied first, since the reset destroys the string; clearing it before unlocking makes a
    // second reward call return nothing.
    std::string name = *awaited_;
    awaited_.reset();
    switch (settings_.locks) {
        case LockScheme::None:
            return std::nullopt;
        case LockScheme::Names:
            names->unlock(name);
            return Unlock{{name}, true};
        case LockScheme::TwoLists: {
            if (!twoLists->unlockPending()) return std::nullopt;
            // Every unlocked button shows its look again; the model waits for its own tap.
            return Unlock{twoLists->nonAlphaArr(), false};
        }
        case LockScheme::IndexThreshold:
            indices->unlock(indexOfName(name));
            return Unlock{{name}, true};
    }
    return std::nullopt;
}

}  // namespace pintalo
