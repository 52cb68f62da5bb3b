#pragma once
// The play of one kolam, as numbers: which part and entry the child is at, how many dots are
// reached, and how saved steps are walked back in. No display here: the board asks the walk
// what to mark and tells it what the child did.
//
// Counting: `completedDots` counts dots reached. The first entry of the first part counts
// when the model is ready (playGame), each accepted stroke counts its end entry, and moving on
// to the next part counts that part's first entry; a finished model has completedDots equal
// to totalDots. The value saved for a model is completedDots - 1: the steps taken, where each
// stroke is a step and each passage from a finished part to the next is a step.
//
// `dotFinal` is the index in the current part of the start dot until the first press in that
// part (firstTime), and of the target dot from then on.

#include <functional>
#include <vector>

#include "activities/kolam_art/KolamModelFile.h"

namespace pintalo {

class KolamWalk {
public:
    explicit KolamWalk(std::vector<KolamPath> design);

    const std::vector<KolamPath>& design() const { return design_; }
    int totalDots() const { return totalDots_; }
    // Steps of the whole model: strokes and passages (totalDots - 1).
    int totalSteps() const { return totalDots_ > 0 ? totalDots_ - 1 : 0; }
    int completedDots() const { return completedDots_; }
    int partFinal() const { return partFinal_; }
    int dotFinal() const { return dotFinal_; }
    bool firstTime() const { return firstTime_; }
    bool complete() const { return complete_; }
    // The saved value of the walk as it stands: 0 for a finished model.
    int savedValue() const;

    // Walks `s` saved steps in (strokes and passages), calling `drawStroke` for each stroke
    // passed, and leaves the walk where it stopped, with completedDots = s. A value that
    // would leave nothing to draw is cut to the last stroke's start, and a negative one to 0;
    // returns the steps walked.
    int restore(int s, const std::function<void(LatticeDot, LatticeDot)>& drawStroke);

    enum class Play { MarkStroke, Complete };
    // The model is ready, or a part has been finished: counts the dot reached and moves past
    // finished parts; then either a stroke is to be marked (start and target below, firstTime
    // set) or the model is complete.
    Play playGame();

    // The stroke on offer.
    LatticeDot startDot() const;
    LatticeDot targetDot() const;

    // A press on the start dot: the first in a part moves the index to the target entry.
    void press();

    enum class Stroke { NextInPart, NextPart, Complete };
    // The stroke to the target has been drawn: counts the target, which becomes the new start.
    // NextInPart: the next entry is the target; NextPart: a further part is current at entry 0
    // (run playGame to mark it); Complete: that was the last stroke.
    Stroke accept();

private:
    bool lastEntry() const;

    std::vector<KolamPath> design_;
    int totalDots_ = 0;
    int completedDots_ = 0;
    int partFinal_ = 0;
    int dotFinal_ = 0;
    bool firstTime_ = false;
    bool complete_ = false;
};

}  // namespace pintalo
