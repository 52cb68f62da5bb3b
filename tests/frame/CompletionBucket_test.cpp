/*
 * Checks how progress on a model becomes the percentage band reported to analytics, and which
 * event texts each activity uses. The first part runs completionBucket() over a table that pairs
 * two rules with whole-number and real percentages, mostly at band edges and for a total of zero.
 * The second part looks up settings by activity name and compares the texts letter by letter. The
 * two meet in the frame: Back sends the percentage text as the event and adds the band to the
 * model's name.
 */
#include <gtest/gtest.h>

#include "frame/AnalyticsNames.h"
#include "frame/CompletionBucket.h"
#include "shell/ActivityRegistry.h"

namespace pintalo {
namespace {

// One row of the table. With a total of 100 the value of done is also the percentage, which makes
// rows such as 90.5 easy to read.
struct BucketCase {
    // The rules differ at the top and for undefined values. A real 100.5 gives " 100" under
    // RestIsHundred but " 91 - 100" under UndefinedIsSilent, and 95 gives " 91 - 99" under the
    // first but " 91 - 100" under the second.
    BucketRule rule;
    // Whole drops the fraction before a band is chosen, Real keeps it. Under UndefinedIsSilent
    // 10.5 is therefore " 1 - 10" as Whole and " 11 - 20" as Real.
    Percent percent;
    // start is the value of done for an untouched model. Under RestIsHundred with Whole, 1 of 100
    // with start 1 gives " 0", while 0 of 100 with start -1 falls through to " 100".
    double done, total, start;
    // Labels begin with a space because they are joined straight to the model's name, as in
    // "Picture level5 31 - 40".
    const char* expected;  // null: no event
};

class CompletionBucketTable : public ::testing::TestWithParam<BucketCase> {};

TEST_P(CompletionBucketTable, GivesTheBandOfTheFirstMatchingLine) {
    const auto& c = GetParam();
    // A total of zero is allowed. As real numbers 2 / 0 is infinite and 0 / 0 is not a number;
    // under UndefinedIsSilent the latter yields no label, but with Whole it yields " 0".
    auto label = completionBucket(c.rule, c.percent, {c.done, c.total, c.start});
    if (!c.expected) {
        // The message is evaluated only when the check fails, that is when a label exists, so the
        // dereference is valid.
        EXPECT_FALSE(label.has_value()) << *label;
    } else {
        // Fatal, so that an empty optional is not dereferenced on the next line.
        ASSERT_TRUE(label.has_value());
        EXPECT_EQ(*label, c.expected) << "done " << c.done << " of " << c.total;
    }
}

using R = BucketRule;
using P = Percent;
// p = done when total is 100; the start value is -1 unless the case is about it.
INSTANTIATE_TEST_SUITE_P(
    Rules, CompletionBucketTable,
    ::testing::Values(
        // Rule RestIsHundred, whole-number p
        BucketCase{R::RestIsHundred, P::Whole, 0, 100, -1, " 100"},  // p 0 while done is not the start value
        BucketCase{R::RestIsHundred, P::Whole, 1, 100, 1, " 0"},     // done equals the start value
        BucketCase{R::RestIsHundred, P::Whole, 7.5, 100, -1, " 1 - 10"},
        BucketCase{R::RestIsHundred, P::Whole, 10, 100, -1, " 1 - 10"},
        BucketCase{R::RestIsHundred, P::Whole, 10.5, 100, -1, " 1 - 10"},
        BucketCase{R::RestIsHundred, P::Whole, 11, 100, -1, " 11 - 20"},
        BucketCase{R::RestIsHundred, P::Whole, 90, 100, -1, " 81 - 90"},
        BucketCase{R::RestIsHundred, P::Whole, 90.5, 100, -1, " 81 - 90"},  // cut to 90
        BucketCase{R::RestIsHundred, P::Whole, 95, 100, -1, " 91 - 99"},
        BucketCase{R::RestIsHundred, P::Whole, 100, 100, -1, " 100"},
        BucketCase{R::RestIsHundred, P::Whole, 100.5, 100, -1, " 100"},
        BucketCase{R::RestIsHundred, P::Whole, 3, 0, -1, " 100"},  // total 0
        BucketCase{R::RestIsHundred, P::Whole, 9, 10, 0, " 81 - 90"},  // 9 of 10 sticks
        // Rule RestIsHundred, real p
        BucketCase{R::RestIsHundred, P::Real, 0, 100, 0, " 0"},
        BucketCase{R::RestIsHundred, P::Real, 7.5, 100, 0, " 1 - 10"},
        BucketCase{R::RestIsHundred, P::Real, 10, 100, 0, " 1 - 10"},
        BucketCase{R::RestIsHundred, P::Real, 10.5, 100, 0, " 1 - 10"},
        BucketCase{R::RestIsHundred, P::Real, 90, 100, 0, " 81 - 90"},
        // The bands overlap by one: the lower band wins, as 10.5 falls in " 1 - 10".
        BucketCase{R::RestIsHundred, P::Real, 90.5, 100, 0, " 81 - 90"},
        BucketCase{R::RestIsHundred, P::Real, 95, 100, 0, " 91 - 99"},
        BucketCase{R::RestIsHundred, P::Real, 100, 100, 0, " 100"},
        BucketCase{R::RestIsHundred, P::Real, 100.5, 100, 0, " 100"},
        BucketCase{R::RestIsHundred, P::Real, 2, 0, 0, " 100"},  // undefined p
        BucketCase{R::RestIsHundred, P::Real, 0, 0, 0, " 0"},    // nothing done, nothing to do
        // Rule UndefinedIsSilent, whole-number p
        BucketCase{R::UndefinedIsSilent, P::Whole, 0, 100, 0, " 0"},
        BucketCase{R::UndefinedIsSilent, P::Whole, 7.5, 100, 0, " 1 - 10"},
        BucketCase{R::UndefinedIsSilent, P::Whole, 10, 100, 0, " 1 - 10"},
        BucketCase{R::UndefinedIsSilent, P::Whole, 10.5, 100, 0, " 1 - 10"},  // cut to 10
        BucketCase{R::UndefinedIsSilent, P::Whole, 90, 100, 0, " 81 - 90"},
        BucketCase{R::UndefinedIsSilent, P::Whole, 90.5, 100, 0, " 81 - 90"},
        BucketCase{R::UndefinedIsSilent, P::Whole, 95, 100, 0, " 91 - 100"},
        BucketCase{R::UndefinedIsSilent, P::Whole, 100, 100, 0, " 100"},
        BucketCase{R::UndefinedIsSilent, P::Whole, 100.5, 100, 0, " 100"},  // cut to 100
        BucketCase{R::UndefinedIsSilent, P::Whole, 0, 0, 0, " 0"},
        // Rule UndefinedIsSilent, real p
        BucketCase{R::UndefinedIsSilent, P::Real, 0, 100, 0, " 0"},
        BucketCase{R::UndefinedIsSilent, P::Real, 3, 40, 0, " 1 - 10"},   // 7.5
        BucketCase{R::UndefinedIsSilent, P::Real, 10, 100, 0, " 1 - 10"},
        BucketCase{R::UndefinedIsSilent, P::Real, 10.5, 100, 0, " 11 - 20"},
        BucketCase{R::UndefinedIsSilent, P::Real, 9, 10, 0, " 81 - 90"},  // 90
        BucketCase{R::UndefinedIsSilent, P::Real, 90.5, 100, 0, " 91 - 100"},
        BucketCase{R::UndefinedIsSilent, P::Real, 38, 40, 0, " 91 - 100"},  // 95
        BucketCase{R::UndefinedIsSilent, P::Real, 40, 40, 0, " 100"},
        BucketCase{R::UndefinedIsSilent, P::Real, 100.5, 100, 0, " 91 - 100"},
        BucketCase{R::UndefinedIsSilent, P::Real, 0, 0, 0, nullptr}));  // undefined: no event

TEST(AnalyticsNames, KeepTheServicesExactTexts) {
    // Two spaces stand before this colon and one in the text below. The comparison is exact, so
    // evening them out breaks the test.
    EXPECT_EQ(ActivityRegistry::settingsOf("CopyTheMosaic").analytics.completed, "Copy The Mosaic  : Model Completed");
    EXPECT_EQ(ActivityRegistry::settingsOf("CopyTheMosaic").analytics.opened, "Copy The Mosaic : Model Opened");
    EXPECT_EQ(ActivityRegistry::settingsOf("DoodleArt").analytics.openedByIconClick, "Doodle Art : Model Opened By Icon Click");
    EXPECT_EQ(ActivityRegistry::settingsOf("CircuitBoardArt").analytics.nextPressed, "Circuit Board Art : Next Button Pressed on Model");
    // The activity's name is one word here, unlike the spaced names above.
    EXPECT_EQ(ActivityRegistry::settingsOf("PolygonArt").analytics.percentageCompletion, "PolygonArt : Model Percentage Completion");
    // The Placement3d texts carry no activity name, so a prefix cannot be assumed when texts are
    // built or searched.
    EXPECT_EQ(ActivityRegistry::settingsOf("Placement3d").analytics.nextPressed, "Next Btn Pressed Replayed");
    EXPECT_EQ(ActivityRegistry::settingsOf("Placement3d").analytics.openedByIconClick, "Model Opened on Icon Click");
    // This setting is only the start of a text; the reason, here "Icon", is appended when the
    // event is sent.
    EXPECT_EQ(ActivityRegistry::settingsOf("DotsArt").analytics.openedByClickingPrefix + "Icon", "Dots Art - Model Opened By Clicking Icon");
    EXPECT_EQ(ActivityRegistry::settingsOf("ConnectTheDots").analytics.percentageCompletion,
              "Connect The Dots - Model Percentage Completion");
    // ConnectTheDots has no replay text of its own, so users of these settings must cope with an
    // empty one.
    EXPECT_TRUE(ActivityRegistry::settingsOf("ConnectTheDots").analytics.replayed.empty());
    // An unknown name yields empty texts instead of an error.
    EXPECT_TRUE(ActivityRegistry::settingsOf("NoSuchActivity").analytics.opened.empty());
}

}  // namespace
}  // namespace pintalo
