// Every shipped model of every built-in activity can be finished by `solve` at every screen
// the monkey soak uses.

#include "CompletionSweep.h"

#include <gtest/gtest.h>

#include "Monkey.h"
#include "platform/log/Log.h"

namespace pintalo::soak {
namespace {

TEST(CompletionSweep, EveryBuiltInActivityHasARow) {
    const ActivityRegistry builtIn = ActivityRegistry::builtIn();
    for (const auto& name : ActivityRegistry::activityNames())
        if (builtIn.has(name)) {
            EXPECT_NE(sweptRow(name), nullptr) << name << " needs a row in kSweptActivities";
        }
}

TEST(CompletionSweep, EveryShippedModelCanBeFinishedOnEverySoakScreen) {
    log::setQuiet(true);
    const ActivityRegistry builtIn = ActivityRegistry::builtIn();
    for (const auto& screen : Monkey::kScreens) {
        SoakApp app(1, screen[0], screen[1]);
        CompletionSweep sweep(app);
        for (const auto& row : kSweptActivities) {
            if (!builtIn.has(row.name)) continue;
            for (const auto& failure : sweep.run(row)) ADD_FAILURE() << failure;
        }
    }
    log::setQuiet(false);
}

}  // namespace
}  // namespace pintalo::soak
