#pragma once
// Which models are locked behind a rewarded advert, in the three ways the activities keep it.
// These classes hold the lists and their stored form only; the chooser shows the lock icons.

#include <optional>
#include <string>
#include <vector>

#include "platform/store/StoreValue.h"

namespace pintalo {

class KeyValueStore;

// The names `level1` ... `levelN` of models from `first` to `last` (inclusive).
std::vector<std::string> levelNames(int first, int last);

// Names scheme: a list of unlocked chooser names (`adArr`).
class NameLocks {
public:
    enum class Storage {
        None,           // every model free, nothing stored
        StoredAsIs,     // first start writes the free names; afterwards the stored list rules
        MergeFreeNames  // the stored list gains any free name it lacks, and is written back
    };

    // `store` may be null for Storage::None.
    NameLocks(KeyValueStore* store, std::string key, Storage storage, std::vector<std::string> freeNames);

    bool isLocked(const std::string& name) const;
    // Adds the name to the unlocked list and stores it (where the activity stores unlocks).
    void unlock(const std::string& name);
    const TextList& adArr() const { return adArr_; }

private:
    void save();

    KeyValueStore* store_;
    std::string key_;
    Storage storage_;
    TextList adArr_;
};

// Two-lists scheme: `nonAlphaArr` (unlocked) and `alphaArr` (locked), both stored together
// under the activity's two keys once the first unlock happens.
//
// Activities may keep their lists under the same two keys, each holding only its own
// buttons' names in memory. A write therefore merges: it moves only this activity's
// names between the stored lists and keeps every other name there, so that each name stays
// in exactly one of the two. A button whose name is in neither stored list (the other
// activity wrote first) is locked or free by the rule. Such activities name their buttons
// `_k`, so the stored state of a name is the state of that button number in both: a name
// freed by either activity frees it in the other too.
class TwoListLocks {
public:
    struct Button {
        std::string name;  // `_k`
        int index = 0;     // k
        double alpha = 1;  // as drawn; a translucent button is locked
    };

    // The lists are stored under `unlockedKey` and `lockedKey`.
    TwoListLocks(KeyValueStore& store, std::string unlockedKey, std::string lockedKey);

    // Set-up when the models are known: each button from the stored lists when both keys
    // exist and hold its name, else from the rule (k mod 10 in 7, 8, 9 or a translucent
    // button: locked). Buttons in chooser order.
    void setUp(const std::vector<Button>& buttons);
    // Each time the chooser is shown: the same from the store when both keys exist, then only
    // the names of existing buttons are kept, in chooser order.
    void refresh(const std::vector<Button>& buttons);

    bool isLocked(const std::string& name) const;
    // A tap on a locked button: it becomes the pending unlock.
    void setPending(const std::string& name) { pending_ = name; }
    const std::optional<std::string>& pending() const { return pending_; }
    // Moves the pending model to the unlocked list and writes both lists, merged with the
    // names this activity does not have. Returns its name.
    std::optional<std::string> unlockPending();

    const TextList& nonAlphaArr() const { return nonAlpha_; }
    const TextList& alphaArr() const { return alpha_; }

private:
    bool stored() const;
    static bool lockedByRule(const Button& b);
    // The lists from the store (when both keys exist) or the rule, for these buttons.
    void resolve(const std::vector<Button>& buttons, bool fromStore);
    void writeMerged();

    KeyValueStore& store_;
    std::string unlockedKey_;
    std::string lockedKey_;
    TextList nonAlpha_;
    TextList alpha_;
    std::optional<std::string> pending_;
};

// Index-threshold scheme: models from index 88 on are locked unless in `rewardArr`.
class IndexLocks {
public:
    static constexpr int Threshold = 88;
    static constexpr const char* Key = "Isometric";

    explicit IndexLocks(KeyValueStore& store);  // creates the empty stored list on first use
    bool isLocked(int index) const;
    void unlock(int index);
    const NumberList& rewardArr() const { return rewardArr_; }

private:
    KeyValueStore& store_;
    NumberList rewardArr_;
};

}  // namespace pintalo
