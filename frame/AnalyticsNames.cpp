/*
 * Builds one table of event names on first use and answers lookups from it by activity name. Two
 * helpers fill in the activities that follow a common wording, and the remaining rows are written
 * out or adjusted by hand. The references handed out stay good because the table is never changed
 * once built.
 */
#include "frame/AnalyticsNames.h"

#include <map>

namespace pintalo {

namespace {

// The values are matched to the fields by position, so their order must follow the declaration in
// AnalyticsNames; the last one, the clicking prefix, is left empty.
AnalyticsNames colonNames(const std::string& title) {
    const std::string p = title + " : ";
    return {p + "Model Opened By Icon Click", p + "Model Opened",    p + "Model Opened By Reward Ad",
            p + "Model Completed",            p + "Model Replayed",  p + "Next Button Pressed on Model",
            p + "Model Percentage Completion", ""};
}

// The fields not set here stay empty. The prefix ends in a blank so that a reason can follow it
// directly: "Dots Art - Model Opened By Clicking " and "Icon" make one name.
AnalyticsNames dashNames(const std::string& title) {
    const std::string p = title + " - ";
    AnalyticsNames n;
    n.opened = p + "Model Opened";
    n.openedByClickingPrefix = p + "Model Opened By Clicking ";
    n.completed = p + "Model Completed";
    n.percentageCompletion = p + "Model Percentage Completion";
    return n;
}

const std::map<std::string, AnalyticsNames>& table() {
    static const std::map<std::string, AnalyticsNames> names = [] {
        std::map<std::string, AnalyticsNames> m;
        m["DoodleArt"] = colonNames("Doodle Art");
        m["CircuitBoardArt"] = colonNames("Circuit Board Art");
        m["KolamArt"] = colonNames("Kolam Art");
        m["StickArt"] = colonNames("Stick Art");
        m["StringArt"] = colonNames("String Art");
        m["PolygonArt"] = colonNames("PolygonArt");
        AnalyticsNames mosaic = colonNames("Copy The Mosaic");
        mosaic.completed = "Copy The Mosaic  : Model Completed";  // two blanks, as the service has it
        m["CopyTheMosaic"] = mosaic;
        m["Placement3d"] = {"Model Opened on Icon Click", "Model Opened",   "Model Opened By Reward Ad",
                            "Model Completed",            "Model Replayed", "Next Btn Pressed Replayed",
                            "Model Percentage Completion", ""};
        m["ConnectTheDots"] = dashNames("Connect The Dots");
        m["DotsArt"] = dashNames("Dots Art");
        return m;
    }();
    return names;
}

}  // namespace

const AnalyticsNames& AnalyticsNames::of(const std::string& activity) {
    // Lives as long as the program, so an unknown activity also gets a valid reference.
    static const AnalyticsNames none;
    auto it = table().find(activity);
    return it == table().end() ? none : it->second;
}

}  // namespace pintalo
