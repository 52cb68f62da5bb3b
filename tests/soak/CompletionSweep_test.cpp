// Every shipped model of every built-in activity can be finished by `solve` at every screen
// the monkey soak uses.

#include "CompletionSweep.h"

#include <gtest/gtest.h>

#include "Monkey.h"
#include "platform/log/Log.h"

namespace pintalo::soak {
namespace {

// Guards the sweep below, which loops over the table's rows: a built-in activity without one would
// be passed over silently.
TEST(CompletionSweep, EveryBuiltInActivityHasARow) {
    const ActivityRegistry builtIn = ActivityRegistry::builtIn();
    for (const auto& name : ActivityRegistry::activityNames())
        if (builtIn.has(name)) {
            EXPECT_NE(sweptRow(name), nullptr) << name << " needs a row in kSweptActivities";
        }
}

// One test per screen, so that they can run side by side.
class CompletionSweepOnScreen : public ::testing::TestWithParam<int> {};

TEST_P(CompletionSweepOnScreen, EveryShippedModelCanBeFinished) {
    log::setQuiet(true);
    const int w = Monkey::kScreens[GetParam()][0], h = Monkey::kScreens[GetParam()][1];
    const ActivityRegistry builtIn = ActivityRegistry::builtIn();
    SoakApp app(1, w, h);
    CompletionSweep sweep(app);
    for (const auto& row : kSweptActivities) {
        if (!builtIn.has(row.name)) continue;
        // The default stride of 1 applies, not the row's soakStride, so Placement3d goes through
        // all 109 models here.
        const auto failures = sweep.run(row);
        // A listed screen turns the expectation round: Placement3d at 1024x1024 must give at least
        // one failure, whichever model it comes from.
        if (row.knownFaultyOn(w, h)) {
            EXPECT_FALSE(failures.empty()) << row.name << " is finished on " << w << "x" << h
                                           << " now: take the screen off its known faults";
            continue;
        }
        for (const auto& failure : failures) ADD_FAILURE() << failure;
    }
    log::setQuiet(false);
}

// Range leaves out its end, so the parameter is an index into kScreens from 0 to kScreenCount - 1.
INSTANTIATE_TEST_SUITE_P(SoakScreens, CompletionSweepOnScreen, ::testing::Range(0, Monkey::kScreenCount),
                         [](const ::testing::TestParamInfo<int>& info) {
                             // The size becomes the test's name suffix; gtest wants these unique,
                             // so two equal entries in kScreens would clash.
                             return std::to_string(Monkey::kScreens[info.param][0]) + "x" +
                                    std::to_string(Monkey::kScreens[info.param][1]);
                         });

}  // namespace
}  // namespace pintalo::soak
