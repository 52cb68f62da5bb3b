// Forgiving presses on the boards whose targets answer presses: on each activity's first
// model, a press on the background 0.8 x the reach from the drawn edge of the target the
// board invites (the offered stroke's start, or a spot that wants what is picked) plays as
// a press on the target would (the stroke, dragged through the target to its end, is drawn;
// the spot's tap acts); at 1.2 x the same gesture draws and joins nothing.

#include <gtest/gtest.h>

#include <string>

#include "ActivityVisit.h"
#include "platform/log/Log.h"

namespace pintalo::soak {
namespace {

struct ReachCase {
    SweptActivity row;
    double share;  // of the reach, beyond the target's drawn edge
    bool acts;
};

std::vector<ReachCase> cases() {
    std::vector<ReachCase> out;
    // Kolam Art's lattice is drawn as one object, so no ray beside its start dot meets the
    // background alone: its own test presses beside the dot.
    for (const char* name :
         {"StickArt", "StringArt", "ConnectTheDots", "DoodleArt", "CircuitBoardArt", "Placement3d"})
        for (auto [share, acts] : {std::pair{0.8, true}, std::pair{1.2, false}})
            out.push_back({*sweptRow(name), share, acts});
    return out;
}

class ForgivingPresses : public ::testing::TestWithParam<ReachCase> {
protected:
    ForgivingPresses() { log::setQuiet(true); }
    ~ForgivingPresses() override { log::setQuiet(false); }
};

TEST_P(ForgivingPresses, ABackgroundPressWithinReachGoesToTheTarget) {
    const ReachCase& c = GetParam();
    const std::string what = std::string(c.row.name) + " at " + std::to_string(c.share) + " x reach";
    Visit pressed, untouched;
    ASSERT_TRUE(pressed.openFirstModel(c.row)) << what << ": the first model did not open";
    ASSERT_TRUE(untouched.openFirstModel(c.row));
    const auto target = pressed.firstFinger();
    ASSERT_TRUE(target) << what << ": nothing to press";
    const bool stroke = pressed.app.probe()->invitedStroke().has_value();
    const auto at = pressed.beside(target->from, c.share, target->to);
    ASSERT_TRUE(at) << what << ": no clear background beside the target";
    const Visit::Seen before = pressed.seen();

    ObservingHost& host = pressed.app.host();
    host.press(1, *at);
    Point last = *at;
    if (stroke) {
        // Through the target's middle and on a little past the stroke's end.
        auto go = [&](Point to, int steps) {
            const Point from = last;
            for (int i = 1; i <= steps; ++i) host.move(1, last = {from.x + (to.x - from.x) * i / steps, from.y + (to.y - from.y) * i / steps});
        };
        go(target->from, 6);
        go(target->from, 1);
        const Point end = target->to;
        go({end.x + (end.x - target->from.x) / 8, end.y + (end.y - target->from.y) / 8}, 14);
    }
    host.release(1, last);
    host.pass(800);

    const bool changed = !(pressed.seen() == before) || pressed.leave() != untouched.leave();
    EXPECT_EQ(changed, c.acts) << what << (c.acts ? ": the press did not reach the target" : ": the press acted");
}

INSTANTIATE_TEST_SUITE_P(BuiltIn, ForgivingPresses, ::testing::ValuesIn(cases()), [](const auto& info) {
    return std::string(info.param.row.name) + (info.param.acts ? "_within" : "_beyond");
});

}  // namespace
}  // namespace pintalo::soak
