#pragma once
// The service components that suit a run of the app, made from its Platform: the advertising
// kit of --ads, the analytics client (a JSON-lines journal in the storage directory on a
// desktop, output lines when the run records them), and the drawn rating prompt with its
// counts in the "RatingPrompt" store. MainDoc hands them to ShellServices:
//
//   ShellServices services(platform.stage(), platform.device().appVersion(),
//                          ServiceParts::hooks(platform, [this] { return obj.get(); }));
//   services.setUpAdverts(ServiceParts::adKit(platform));
//   ...
//   services.startAnalytics(ServiceParts::analytics(platform));
//   services.setUpRatingPrompt(ServiceParts::ratingPrompt(platform));
//   services.subscribeStageEvents();
//   services.registerScriptCommands(platform.scriptCommands());

#include <functional>
#include <memory>

#include "shell/services/ShellServices.h"

namespace pintalo {

class Platform;

namespace ServiceParts {

inline constexpr const char* AnalyticsJournal = "analytics.jsonl";
inline constexpr const char* RatingStore = "RatingPrompt";

std::unique_ptr<AdKit> adKit(Platform& platform);
std::unique_ptr<AnalyticsClient> analytics(Platform& platform);
std::unique_ptr<RatingPrompt> ratingPrompt(Platform& platform);
ShellServices::Hooks hooks(Platform& platform, std::function<Activity*()> runningActivity);

}  // namespace ServiceParts
}  // namespace pintalo
