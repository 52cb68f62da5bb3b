/*
 * Answers whether a model is locked from lists held in memory, and writes those lists to the
 * key-value store when an unlock changes them. The three schemes share no state. NameLocks and
 * IndexLocks load in their constructors, while TwoListLocks knows no button until setUp or refresh
 * has run. Its unlock takes two steps: setPending names the model, and unlockPending later moves
 * it and stores both lists.
 */
#include "frame/ModelLocks.h"

#include <algorithm>

#include "platform/store/KeyValueStore.h"

namespace pintalo {

namespace {
bool listHas(const TextList& list, const std::string& name) {
    return std::find(list.begin(), list.end(), name) != list.end();
}
}  // namespace

std::vector<std::string> levelNames(int first, int last) {
    std::vector<std::string> names;
    for (int i = first; i <= last; ++i) names.push_back("level" + std::to_string(i));
    return names;
}

// A null store forces Storage::None, so the later store_ calls are never reached with a null
// pointer.
NameLocks::NameLocks(KeyValueStore* store, std::string key, Storage storage, std::vector<std::string> freeNames)
    : store_(store), key_(std::move(key)), storage_(store ? storage : Storage::None), adArr_(std::move(freeNames)) {
    if (storage_ == Storage::None) return;
    // The list is written only when the store does not already hold it as it is: each write
    // waits for the disk, and the chooser is set up at every opening.
    const bool had = store_->has(key_);
    TextList stored = store_->getTextList(key_, adArr_);
    if (storage_ == Storage::MergeFreeNames) {
        // Missing free names go to the end: stored `level1`, `level5` with free `level1` to
        // `level3` becomes `level1`, `level5`, `level2`, `level3`.
        for (const auto& name : adArr_)
            if (!listHas(stored, name)) stored.push_back(name);
        adArr_ = std::move(stored);
        if (store_->get(key_) != std::optional<StoreValue>(adArr_)) save();
    } else {
        adArr_ = std::move(stored);
        if (!had) save();
    }
}

bool NameLocks::isLocked(const std::string& name) const { return !listHas(adArr_, name); }

// With Storage::None the unlock lasts only as long as this object, as save() then does nothing.
void NameLocks::unlock(const std::string& name) {
    if (!listHas(adArr_, name)) adArr_.push_back(name);
    save();
}

void NameLocks::save() {
    if (storage_ == Storage::None) return;
    store_->set(key_, adArr_);
    store_->flush();
}

TwoListLocks::TwoListLocks(KeyValueStore& store, std::string unlockedKey, std::string lockedKey)
    : store_(store), unlockedKey_(std::move(unlockedKey)), lockedKey_(std::move(lockedKey)) {}

bool TwoListLocks::stored() const { return store_.has(unlockedKey_) && store_.has(lockedKey_); }

bool TwoListLocks::lockedByRule(const Button& b) {
    // C++ remainders take the sign of the dividend, so the second step brings them into 0 to 9:
    // index 17 gives 7, and -3 gives 7 as well.
    int rest = ((b.index % 10) + 10) % 10;
    return rest == 7 || rest == 8 || rest == 9 || b.alpha < 1;
}

void TwoListLocks::resolve(const std::vector<Button>& buttons, bool fromStore) {
    TextList storedFree, storedLocked;
    if (fromStore) {
        storedFree = store_.getTextList(unlockedKey_);
        storedLocked = store_.getTextList(lockedKey_);
    }
    // Built apart from the members because the loop still reads nonAlpha_ and alpha_ to carry over
    // the state of a button when the store is not used.
    TextList free, locked;
    for (const auto& b : buttons) {
        bool isLocked;
        // The free list is asked first, so a name stored in both lists counts as free.
        if (fromStore && listHas(storedFree, b.name)) isLocked = false;
        else if (fromStore && listHas(storedLocked, b.name)) isLocked = true;
        else if (!fromStore && (listHas(nonAlpha_, b.name) || listHas(alpha_, b.name))) isLocked = listHas(alpha_, b.name);
        else isLocked = lockedByRule(b);
        (isLocked ? locked : free).push_back(b.name);
    }
    nonAlpha_ = std::move(free);
    alpha_ = std::move(locked);
}

void TwoListLocks::setUp(const std::vector<Button>& buttons) {
    nonAlpha_.clear();
    alpha_.clear();
    resolve(buttons, stored());
}

void TwoListLocks::refresh(const std::vector<Button>& buttons) { resolve(buttons, stored()); }

bool TwoListLocks::isLocked(const std::string& name) const { return listHas(alpha_, name); }

void TwoListLocks::writeMerged() {
    // Every other name stays where it was stored; this activity's names go where they are now.
    auto own = [this](const std::string& n) { return listHas(nonAlpha_, n) || listHas(alpha_, n); };
    TextList free, locked;
    if (stored()) {
        // Own names are left out here and added below from memory. Stored free `_1`, `_40` and
        // locked `_7`, `_41`, with own buttons `_1` and `_7` both free now, become free `_40`,
        // `_1`, `_7` and locked `_41`.
        for (const auto& n : store_.getTextList(unlockedKey_))
            if (!own(n) && !listHas(free, n)) free.push_back(n);
        // A name stored in both lists reads as free; it is kept in that one only.
        for (const auto& n : store_.getTextList(lockedKey_))
            if (!own(n) && !listHas(free, n) && !listHas(locked, n)) locked.push_back(n);
    }
    free.insert(free.end(), nonAlpha_.begin(), nonAlpha_.end());
    locked.insert(locked.end(), alpha_.begin(), alpha_.end());
    store_.set(unlockedKey_, free);
    store_.flush();
    store_.set(lockedKey_, locked);
    store_.flush();
}

// The pending name is cleared only after a successful move, so a second call without a new
// setPending returns nothing and writes nothing.
std::optional<std::string> TwoListLocks::unlockPending() {
    if (!pending_ || !listHas(alpha_, *pending_)) return std::nullopt;
    std::string name = *pending_;
    std::erase(alpha_, name);
    nonAlpha_.push_back(name);
    writeMerged();
    pending_.reset();
    return name;
}

IndexLocks::IndexLocks(KeyValueStore& store) : store_(store) {
    if (!store_.has(Key)) {
        store_.set(Key, NumberList{});
        store_.flush();
    }
    rewardArr_ = store_.getNumberList(Key);
}

bool IndexLocks::isLocked(int index) const {
    // Index 87 is free without a look at the list; 88 is the first that needs an entry.
    if (index < Threshold) return false;
    return std::find(rewardArr_.begin(), rewardArr_.end(), static_cast<double>(index)) == rewardArr_.end();
}

void IndexLocks::unlock(int index) {
    // Free and already unlocked indices are not added, which keeps the list free of duplicates.
    if (isLocked(index)) rewardArr_.push_back(index);
    store_.set(Key, rewardArr_);
    store_.flush();
}

}  // namespace pintalo
