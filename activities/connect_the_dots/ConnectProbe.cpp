/*
 * Answers questions about the open picture from the activity's rules, view and save file, without
 * changing them. Dots are addressed by one flat index running through the parts in order, which
 * spotCount, spotOnScreen and wantedSpots share. Rules and view may be missing, and each method
 * then gives an empty answer.
 */
#include "activities/connect_the_dots/ConnectProbe.h"

#include "activities/connect_the_dots/ConnectTheDots.h"
#include "platform/display/Clip.h"

namespace pintalo {

using namespace connect;

namespace {

// Gives each joined line an id of its own, as long as a part has no more than 1000 lines: counts
// {2, 0, 1} become 0, 1 and 2000.
std::set<int> lineIds(const std::vector<int>& joined) {
    std::set<int> out;
    for (int r = 0; r < static_cast<int>(joined.size()); ++r)
        for (int i = 0; i < joined[r]; ++i) out.insert(r * 1000 + i);
    return out;
}

}  // namespace

BoardReading ConnectProbe::board() const {
    BoardReading r;
    const ConnectRules* rules = activity_.rules();
    r.model = activity_.levelname();
    r.built = rules && activity_.view();
    if (!r.built) return r;
    using Phase = ConnectTheDots::Phase;
    r.playable = activity_.phase() == Phase::Opening || activity_.phase() == Phase::Playing;
    r.restored = lineIds(activity_.restoredLines());
    // A completed picture is saved as nothing done.
    if (r.playable) r.progress = lineIds(rules->joinedLines());
    // Outside the playable phases, progress stays empty even though the rules may still hold
    // joined lines.
    return r;
}

int ConnectProbe::spotCount() const {
    const ConnectBoardView* view = activity_.view();
    int n = 0;
    if (view)
        for (int r = 0; r < view->parts(); ++r) n += view->dots(r);
    return n;
}

std::optional<Point> ConnectProbe::spotOnScreen(int index) const {
    const ConnectBoardView* view = activity_.view();
    if (!view || index < 0) return std::nullopt;
    for (int r = 0; r < view->parts(); ++r) {
        if (index < view->dots(r)) {
            const Clip* d = view->dot(r, index);
            if (!d) return std::nullopt;
            return d->localToGlobal({0, 0});
        }
        // Takes this part's dots off the index: with parts of 5 and 4 dots, index 6 becomes dot 1
        // of the second part.
        index -= view->dots(r);
    }
    return std::nullopt;
}

std::vector<int> ConnectProbe::wantedSpots() const {
    std::vector<int> out;
    const ConnectRules* rules = activity_.rules();
    const ConnectBoardView* view = activity_.view();
    if (!rules || !view) return out;
    int base = 0;
    for (int r = 0; r < view->parts() && r < rules->parts(); ++r) {
        // The wanted dot is the one after the current dot. With parts of 5 and 4 dots whose
        // current dots are 2 and 0, the result is 3 and 6.
        if (auto c = rules->current(r)) out.push_back(base + *c + 1);
        base += view->dots(r);
    }
    return out;
}

// Reads the stored file itself, not the rules in memory. A file that cannot be read or parsed
// gives false, since it proves nothing about the model.
bool ConnectProbe::storedAsNothing(const std::string& model) const {
    ReadResult file = activity_.frame().services().files().read(Root::Storage, ConnectSaveFile::kPath);
    if (!file.ok) return false;
    auto saved = SavedLevels::parse(file.text());
    if (!saved) return false;
    // `model` is the model's name; the save file knows chooser names.
    const std::string& level = activity_.frame().levelnumber();
    // Only the open model's name can be matched to a chooser name here, so any other name gives
    // false.
    if (model != activity_.levelname()) return false;
    auto parts = saved->partsOf(level);
    // No entry for the level counts as nothing stored, just like an entry of zeros.
    if (!parts) return true;
    for (int v : *parts)
        if (v != 0) return false;
    return true;
}

}  // namespace pintalo
