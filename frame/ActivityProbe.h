#pragma once
// What an activity shows to checks from outside it (the monkey soak, tests): the open
// model's board as a child sees it, what leaving it now would save, and where a child could
// play on it. Each activity provides one; a check needs nothing else of the activity.
// Points are in stage pixels.

#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/display/Geometry.h"

namespace pintalo {

struct BoardReading {
    std::string model;      // the open model's name; empty while it is not known
    bool built = false;     // the model's board is up (false while it is still being read)
    bool playable = false;  // the child can play on it now
    std::set<int> restored; // the parts the opening brought back from earlier visits
    std::set<int> progress; // the parts done now: what Back would save
};

class ActivityProbe {
public:
    virtual ~ActivityProbe() = default;

    virtual BoardReading board() const = 0;
    // Every opening starts afresh: nothing is kept between visits.
    virtual bool keepsNothing() const { return false; }

    // A stroke the board invites now (press at the first point, drag to the second).
    virtual std::optional<std::pair<Point, Point>> invitedStroke() const { return std::nullopt; }
    // Tools or colours to pick, and whether one is picked.
    virtual int pickerCount() const { return 0; }
    virtual std::optional<Point> pickerOnScreen(int index) const { return std::nullopt; }
    virtual bool picked() const { return false; }
    // Places on the board to tap, and the ones that want what is picked now.
    virtual int spotCount() const { return 0; }
    virtual std::optional<Point> spotOnScreen(int index) const { return std::nullopt; }
    virtual std::vector<int> wantedSpots() const { return {}; }

    // `solve N` plays N steps of the model (else `solve` takes no count).
    virtual bool solvesInSteps() const { return false; }
    // A saved file that may hold something other than XML: its storage path and that text.
    virtual std::optional<std::pair<std::string, std::string>> savedPlaceholder() const { return std::nullopt; }
    // Whether the stored work of `model` reads as nothing on disk now (after a reset).
    virtual bool storedAsNothing(const std::string& model) const { return false; }
};

}  // namespace pintalo
