/*
 * Keeps, for each part, the run of dots reached so far and a count of finished parts. The
 * constructor and restore set both up, and join then extends one run by one dot at a time. A
 * non-empty part has at least dot 0 reached, so its lines are one fewer than its reached dots.
 */
#include "activities/connect_the_dots/ConnectRules.h"

#include <algorithm>

namespace pintalo::connect {

ConnectRules::ConnectRules(std::vector<int> partSizes) : sizes_(std::move(partSizes)), reached_(sizes_.size()) {
    for (int& s : sizes_) s = std::max(0, s);
    restore({});
}

bool ConnectRules::restore(const std::vector<int>& joinedLines) {
    partcomplete_ = 0;
    for (int r = 0; r < parts(); ++r) {
        reached_[r].clear();
        if (sizes_[r] == 0) {
            ++partcomplete_;
            continue;
        }
        int joined = r < static_cast<int>(joinedLines.size()) ? joinedLines[r] : 0;
        // Empty parts were skipped above, as clamp needs an upper bound of at least 0. In a part
        // of 4 dots a saved 9 becomes 3, which finishes it.
        joined = std::clamp(joined, 0, sizes_[r] - 1);
        for (int x = 0; x <= joined; ++x) reached_[r].push_back(x);
        if (joined == sizes_[r] - 1) ++partcomplete_;
    }
    return complete();
}

std::optional<int> ConnectRules::current(int part) const {
    // The range test comes first because partDone indexes without checking.
    if (part < 0 || part >= parts() || partDone(part) || reached_[part].empty()) return std::nullopt;
    return reached_[part].back();
}

bool ConnectRules::partDone(int part) const {
    return sizes_[part] == 0 || static_cast<int>(reached_[part].size()) == sizes_[part];
}

ConnectRules::Join ConnectRules::join(int part, int dot) {
    Join j;
    if (part < 0 || part >= parts() || dot < 1 || dot >= sizes_[part]) return j;
    const std::vector<int>& r = reached_[part];
    // The dot before it must be the part's current dot.
    if (static_cast<int>(r.size()) != dot || r.back() != dot - 1) return j;
    reached_[part].push_back(dot);
    j.accepted = true;
    if (dot == sizes_[part] - 1) {
        j.partDone = true;
        // Compared before the count goes up: with 3 parts, the last one finishes while
        // partcomplete_ is 2.
        j.modelDone = partcomplete_ == parts() - 1;
        ++partcomplete_;
    }
    return j;
}

std::vector<int> ConnectRules::joinedLines() const {
    std::vector<int> out;
    for (const auto& r : reached_) out.push_back(std::max(0, static_cast<int>(r.size()) - 1));
    return out;
}

int ConnectRules::linesJoined() const {
    int n = 0;
    for (int v : joinedLines()) n += v;
    return n;
}

int ConnectRules::totalLines() const {
    int n = 0;
    for (int s : sizes_) n += std::max(0, s - 1);
    return n;
}

}  // namespace pintalo::connect
