// The one list of activity names and the tables keyed by it: every listed activity has its
// frame settings row and its analytics names, and the registry takes no other name.

#include "frame/ActivityNames.h"

#include <gtest/gtest.h>

#include "frame/Activity.h"
#include "frame/AnalyticsNames.h"
#include "frame/FrameSettings.h"
#include "platform/log/Log.h"
#include "shell/ActivityRegistry.h"

namespace pintalo {
namespace {

TEST(ActivityNames, EveryListedActivityHasItsSettingsAndAnalyticsNames) {
    ASSERT_EQ(activityNames().size(), 10u);
    for (const auto& name : activityNames()) {
        SCOPED_TRACE(name);
        log::CaptureForTest capture;
        const FrameSettings settings = ActivityRegistry::settingsOf(name);
        EXPECT_FALSE(capture.contains("no settings")) << "no settings row";
        EXPECT_EQ(settings.activityName, name);
        EXPECT_FALSE(ActivityRegistry::settingsOf(name).analytics.opened.empty()) << "no analytics names";
    }
    EXPECT_EQ(ActivityRegistry::activityNames(), activityNames());
}

TEST(ActivityNames, TheRegistryRefusesANameThatIsNotAnActivity) {
    log::CaptureForTest capture;
    ActivityRegistry registry;
    registry.add("Doodleart", [](Platform&) { return std::unique_ptr<Activity>(); });
    EXPECT_FALSE(registry.has("Doodleart"));
    EXPECT_TRUE(capture.contains("Doodleart is not one of the activities"));
    EXPECT_TRUE(ActivityRegistry::settingsOf("Doodleart").analytics.opened.empty());
}

}  // namespace
}  // namespace pintalo
