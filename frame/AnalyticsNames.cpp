/*
 * Builds an activity's event names by putting its title and a separator before fixed endings.
 */
#include "frame/AnalyticsNames.h"

namespace pintalo {

AnalyticsNames AnalyticsNames::colonNames(const std::string& title) {
    const std::string p = title + " : ";
    // Filled by position, so this order must follow the struct's field order; the last, the
    // clicking prefix, stays empty.
    return {p + "Model Opened By Icon Click", p + "Model Opened",    p + "Model Opened By Reward Ad",
            p + "Model Completed",            p + "Model Replayed",  p + "Next Button Pressed on Model",
            p + "Model Percentage Completion", ""};
}

AnalyticsNames AnalyticsNames::dashNames(const std::string& title) {
    const std::string p = title + " - ";
    AnalyticsNames n;
    n.opened = p + "Model Opened";
    // Ends in a space because the opening's reason follows it directly.
    n.openedByClickingPrefix = p + "Model Opened By Clicking ";
    n.completed = p + "Model Completed";
    n.percentageCompletion = p + "Model Percentage Completion";
    return n;
}

}  // namespace pintalo
