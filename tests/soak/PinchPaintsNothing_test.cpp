// A pinch never paints: on every built-in activity's first model, a two-finger pinch whose
// first finger starts on what the board invites (the start of the offered stroke, dragged
// through to its end; or a spot that wants what is picked) leaves the board as it was: the
// parts done, what Back would save, the saved files and the reports.

#include <gtest/gtest.h>

#include <string>

#include "ActivityVisit.h"
#include "platform/log/Log.h"

namespace pintalo::soak {
namespace {

class PinchPaintsNothing : public ::testing::TestWithParam<SweptActivity> {
protected:
    PinchPaintsNothing() { log::setQuiet(true); }
    ~PinchPaintsNothing() override { log::setQuiet(false); }
};

// Two runs on the same seed: one pinches, the other leaves the board untouched.
TEST_P(PinchPaintsNothing, APinchStartingOnATargetLeavesTheBoardAsItWas) {
    const SweptActivity& row = GetParam();
    Visit pinched, untouched;
    ASSERT_TRUE(pinched.openFirstModel(row)) << row.name << ": the first model did not open";
    ASSERT_TRUE(untouched.openFirstModel(row));
    const auto finger = pinched.firstFinger();
    ASSERT_TRUE(finger) << row.name << ": nothing to press";
    const Visit::Seen before = pinched.seen();
    const std::size_t mark = pinched.app.lines().lines().size();

    pinched.pinch(*finger);
    EXPECT_TRUE(pinched.seen() == before) << row.name << ": the board or the saved files changed";
    const auto reports = pinched.reportsSince(mark);
    EXPECT_TRUE(reports.empty()) << row.name << ": " << reports.front();
    EXPECT_EQ(pinched.leave(), untouched.leave()) << row.name << ": leaving reports or saves otherwise";
}

INSTANTIATE_TEST_SUITE_P(BuiltIn, PinchPaintsNothing, ::testing::ValuesIn(kSweptActivities),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace pintalo::soak
