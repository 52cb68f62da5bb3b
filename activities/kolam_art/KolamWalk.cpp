/*
 * Keeps the position in a design as a part index, an entry index and a running count of entries
 * reached. `playGame()` offers a stroke, `press()` moves the index to its target, and `accept()`
 * advances past it. When `accept()` reports a new part, `playGame()` must run before the dots are
 * read again. The saved value counts strokes and passages between parts alike, and `restore()`
 * replays them.
 */
#include "activities/kolam_art/KolamWalk.h"

#include <algorithm>

#include "platform/log/Log.h"

namespace pintalo {

KolamWalk::KolamWalk(std::vector<KolamPath> design) : design_(std::move(design)) {
    // A kept part has at least one stroke, which the index arithmetic below relies on.
    std::erase_if(design_, [](const KolamPath& p) { return p.size() < 2; });
    for (const auto& p : design_) totalDots_ += static_cast<int>(p.size());
}

int KolamWalk::savedValue() const {
    if (complete_ || completedDots_ >= totalDots_) return 0;
    // The count includes the start dot of the stroke on offer, which is not yet a step. A restore
    // of 3 followed by `playGame()` gives a count of 4, and saves 3 again.
    return std::max(0, completedDots_ - 1);
}

int KolamWalk::restore(int s, const std::function<void(LatticeDot, LatticeDot)>& drawStroke) {
    partFinal_ = 0;
    dotFinal_ = 0;
    completedDots_ = 0;
    complete_ = false;
    if (design_.empty()) return 0;
    const int most = totalSteps() - 1;  // the last stroke is left for the child
    if (s > most || s < 0) {
        log::debug("Kolam Art: saved value " + std::to_string(s) + " does not fit a model of " +
                   std::to_string(totalDots_) + " dots; walking " + std::to_string(std::clamp(s, 0, most)) +
                   " steps");
        s = std::clamp(s, 0, most);
    }
    int k = 0;
    int part = 0;
    int entry = 0;
    // With parts of 3 and 2 entries, s = 3 draws two strokes, then spends the third step on the
    // passage and stops at part 1, entry 0.
    while (k < s) {
        const KolamPath& path = design_[part];
        if (entry + 1 < static_cast<int>(path.size())) {
            if (drawStroke) drawStroke(path[entry], path[entry + 1]);
            ++entry;
            ++k;
            continue;
        }
        // after the last stroke of a part: the passage to the next
        ++part;
        entry = 0;
        ++k;
    }
    partFinal_ = part;
    dotFinal_ = entry;
    completedDots_ = s;
    return s;
}

bool KolamWalk::lastEntry() const {
    return dotFinal_ + 1 >= static_cast<int>(design_[partFinal_].size());
}

KolamWalk::Play KolamWalk::playGame() {
    while (true) {
        if (design_.empty()) {
            complete_ = true;
            return Play::Complete;
        }
        // Counts the start dot of the stroke about to be offered.
        ++completedDots_;
        if (!lastEntry()) {
            firstTime_ = true;
            return Play::MarkStroke;
        }
        // Reached when a restore stopped on the last entry of a part.
        if (partFinal_ + 1 >= static_cast<int>(design_.size())) {
            complete_ = true;
            return Play::Complete;
        }
        ++partFinal_;
        dotFinal_ = 0;
        --completedDots_;  // the count is taken again for the next part's first entry
    }
}

LatticeDot KolamWalk::startDot() const {
    if (design_.empty()) return {};
    const KolamPath& path = design_[partFinal_];
    // Before the press the index is on the start dot, after it on the target, so the start is one
    // back.
    return path[firstTime_ ? dotFinal_ : dotFinal_ - 1];
}

LatticeDot KolamWalk::targetDot() const {
    if (design_.empty()) return {};
    const KolamPath& path = design_[partFinal_];
    // The bound keeps the index inside the path when the walk rests on a part's last entry.
    return path[std::min<size_t>(firstTime_ ? dotFinal_ + 1 : dotFinal_, path.size() - 1)];
}

void KolamWalk::press() {
    // A press after an unfinished drag must not advance the index a second time.
    if (!firstTime_) return;
    firstTime_ = false;
    ++dotFinal_;
}

KolamWalk::Stroke KolamWalk::accept() {
    ++completedDots_;
    // The index is on the target just reached. In a path A, B, C, accepting B moves it to C, and B
    // becomes the start.
    if (!lastEntry()) {
        ++dotFinal_;
        return Stroke::NextInPart;
    }
    if (partFinal_ + 1 < static_cast<int>(design_.size())) {
        ++partFinal_;
        dotFinal_ = 0;
        return Stroke::NextPart;
    }
    complete_ = true;
    return Stroke::Complete;
}

}  // namespace pintalo
