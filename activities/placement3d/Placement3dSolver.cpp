/*
 * Plays the building activity through ScriptHost presses, moves, releases and frames, so the model
 * changes only as the activity answers input. solvePlacement reads the layer count, closes the
 * tutorial, then alternates waitForLayer and buildLayer. For each block type still wanted,
 * buildLayer selects it with pick and swipes it on with colourSelected. The activity holds the
 * state, which is asked for again after each step because a press or a frame can change the layer.
 */
#include "activities/placement3d/Placement3dSolver.h"

#include <charconv>

#include "activities/placement3d/Placement3d.h"
#include "activities/placement3d/Placement3dProbe.h"
#include "platform/display/Stage.h"

namespace pintalo {

using namespace placement;

namespace {

constexpr int kMaxWaitFrames = 600;  // ten seconds for a layer to drop in

class Builder {
public:
    Builder(Placement3d& activity, ScriptHost& host) : a_(activity), host_(host) {}

    void tap(Point p) {
        host_.press(0, p);
        host_.release(0, p);
        host_.frame();
    }

    // The card is fetched again before each tap, as the tap's frame may have closed it. Four taps
    // are the limit, so a card that stays up cannot hold the script for ever.
    void closeTutorial() {
        for (int i = 0; i < 4; ++i) {
            DisplayObject* card = a_.tutorialCard();
            if (!card) return;
            const Rect b = card->getBounds(nullptr);
            tap(b.centre());
        }
    }

    // Lets frames pass until the current layer takes presses; false once the model is done.
    bool waitForLayer() {
        for (int i = 0; i < kMaxWaitFrames; ++i) {
            if (a_.building()) return true;
            if (!a_.boardBuilt() || a_.layersDone() >= a_.layerCount()) return false;
            host_.frame();
        }
        // Running out of frames gives the same false as a finished model, and solvePlacement ends
        // its loop on either.
        return false;
    }

    // Matches by the clip's name: selection "_brick" takes an uncoloured block whose clip name
    // contains "_brick". An index past the layer's end counts as not pending.
    bool pending(std::size_t i, const std::string& selection) const {
        const auto& layer = a_.currentLayer();
        return i < layer.size() && !layer[i].coloured && layer[i].clip &&
               layer[i].clip->name().find(selection) != std::string::npos;
    }

    bool pick(std::size_t paletteIndex) {
        DisplayObject* button = a_.palette().button(paletteIndex);
        if (!button) return false;
        // The strip is scrolled only when the button is outside its window. The bounds are read
        // afterwards, because scrolling moves the button.
        if (!a_.strip().swatchInWindow(*button) && a_.strip().reveal(*button, host_).failed()) return false;
        const Rect b = button->getBounds(nullptr);
        tap(b.centre());
        // Reading the selection back tells whether the tap took effect. It also guarantees that
        // colourSelected, called next, finds a selection to dereference.
        return a_.selectedType() == "_" + a_.palette().type(paletteIndex);
    }

    // One press on a block of the layer, then a swipe through the middle of every block the
    // selection colours.
    bool colourSelected() {
        const std::string selection = *a_.selectedType();
        const auto& layer = a_.currentLayer();
        std::vector<std::size_t> todo;
        for (std::size_t i = 0; i < layer.size(); ++i)
            if (pending(i, selection)) todo.push_back(i);
        if (todo.empty()) return true;
        std::optional<Point> start;
        for (std::size_t i : todo)
            if ((start = pressPointOf(a_, i))) break;
        // When no pending block has a press point, any uncoloured block that has one will do to
        // start the swipe.
        for (std::size_t i = 0; !start && i < layer.size(); ++i)
            if (!layer[i].coloured) start = pressPointOf(a_, i);
        if (!start) return false;
        host_.press(0, *start);
        for (std::size_t i : todo) {
            if (!a_.building()) break;
            const auto& now = a_.currentLayer();
            if (i >= now.size() || !now[i].clip) continue;
            host_.move(0, now[i].clip->localToGlobal({0, 0}));
        }
        // Sent even when the loop broke off, so pointer 0 is not still down at the next tap.
        host_.release(0, *start);
        host_.frame();
        return true;
    }

    ScriptResult buildLayer() {
        // A swipe may leave blocks uncoloured, so the palette is gone through up to three times.
        // Types with nothing pending are skipped, and the activity no longer building counts as
        // success.
        for (int pass = 0; pass < 3 && a_.building(); ++pass) {
            for (std::size_t k = 0; k < a_.palette().size() && a_.building(); ++k) {
                const std::string selection = "_" + a_.palette().type(k);
                bool wanted = false;
                for (std::size_t i = 0; i < a_.currentLayer().size(); ++i) wanted = wanted || pending(i, selection);
                if (!wanted) continue;
                if (!pick(k)) return ScriptResult::fail("the palette button of " + a_.palette().type(k) + " cannot be tapped");
                if (!colourSelected()) return ScriptResult::fail("no block of the layer can be pressed");
            }
        }
        return a_.building() ? ScriptResult::fail("the layer is still not built") : ScriptResult::ok();
    }

private:
    Placement3d& a_;
    ScriptHost& host_;
};

}  // namespace

ScriptResult solvePlacement(Placement3d& activity, ScriptHost& host, const std::vector<std::string>& args) {
    int layers = -1;  // all of them
    if (!args.empty()) {
        const std::string& n = args[0];
        auto [end, ec] = std::from_chars(n.data(), n.data() + n.size(), layers);
        // The whole text must be a number: "3" passes, while "3x", "" and "-1" are refused. So the
        // -1 for all layers cannot come from an argument.
        if (ec != std::errc() || end != n.data() + n.size() || layers < 0) return ScriptResult::fail("solve N: N layers");
    }
    if (!activity.boardBuilt()) return ScriptResult::fail("no model is open");
    Builder builder(activity, host);
    builder.closeTutorial();
    for (int done = 0; layers < 0 || done < layers; ++done) {
        if (!builder.waitForLayer()) break;
        ScriptResult r = builder.buildLayer();
        if (r.failed()) return r;
    }
    return ScriptResult::ok();
}

}  // namespace pintalo
