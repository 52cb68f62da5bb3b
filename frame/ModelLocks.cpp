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

NameLocks::NameLocks(KeyValueStore* store, std::string key, Storage storage, std::vector<std::string> freeNames)
    : store_(store), key_(std::move(key)), storage_(store ? storage : Storage::None), adArr_(std::move(freeNames)) {
    if (storage_ == Storage::None) return;
    if (!store_->has(key_)) save();
    TextList stored = store_->getTextList(key_, adArr_);
    if (storage_ == Storage::MergeFreeNames) {
        for (const auto& name : adArr_)
            if (!listHas(stored, name)) stored.push_back(name);
        adArr_ = std::move(stored);
        save();
    } else {
        adArr_ = std::move(stored);
    }
}

bool NameLocks::isLocked(const std::string& name) const { return !listHas(adArr_, name); }

void NameLocks::unlock(const std::string& name) {
    if (!listHas(adArr_, name)) adArr_.push_back(name);
    save();
}

void NameLocks::save() {
    if (storage_ == Storage::None) return;
    store_->set(key_, adArr_);
    store_->flush();
}

TwoListLocks::TwoListLocks(KeyValueStore& store) : store_(store) {}

bool TwoListLocks::stored() const { return store_.has(UnlockedKey) && store_.has(LockedKey); }

void TwoListLocks::setUp(const std::vector<Button>& buttons) {
    if (stored()) {
        nonAlpha_ = store_.getTextList(UnlockedKey);
        alpha_ = store_.getTextList(LockedKey);
        return;
    }
    nonAlpha_.clear();
    alpha_.clear();
    for (const auto& b : buttons) {
        int rest = ((b.index % 10) + 10) % 10;
        bool locked = rest == 7 || rest == 8 || rest == 9 || b.alpha < 1;
        (locked ? alpha_ : nonAlpha_).push_back(b.name);
    }
}

void TwoListLocks::refresh(const std::vector<Button>& buttons) {
    if (stored()) {
        nonAlpha_ = store_.getTextList(UnlockedKey);
        alpha_ = store_.getTextList(LockedKey);
    }
    TextList free, locked;
    for (const auto& b : buttons) {
        if (listHas(nonAlpha_, b.name)) free.push_back(b.name);
        else if (listHas(alpha_, b.name)) locked.push_back(b.name);
    }
    nonAlpha_ = std::move(free);
    alpha_ = std::move(locked);
}

bool TwoListLocks::isLocked(const std::string& name) const { return listHas(alpha_, name); }

std::optional<std::string> TwoListLocks::unlockPending() {
    if (!pending_ || !listHas(alpha_, *pending_)) return std::nullopt;
    std::string name = *pending_;
    std::erase(alpha_, name);
    nonAlpha_.push_back(name);
    store_.set(UnlockedKey, nonAlpha_);
    store_.flush();
    store_.set(LockedKey, alpha_);
    store_.flush();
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
    if (index < Threshold) return false;
    return std::find(rewardArr_.begin(), rewardArr_.end(), static_cast<double>(index)) == rewardArr_.end();
}

void IndexLocks::unlock(int index) {
    if (isLocked(index)) rewardArr_.push_back(index);
    store_.set(Key, rewardArr_);
    store_.flush();
}

}  // namespace pintalo
