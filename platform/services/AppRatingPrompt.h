#pragma once
// The rating prompt drawn by the app: a card over everything else, with the title, the
// message and three answer buttons. Launches and counted events are kept in a key-value
// store (see RatingConditions for how the four numbers are read); when the conditions are
// met at a launch or an event, the card comes up and the prompt reports Shown.
//
// "Rate" opens the app's store page through the URL opener. With an output record, every
// call on the prompt and every answer is printed as a "prompt\tCALL\tARGS…" line, and a
// script can answer the card with `prompt rate|later|never`.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/backend/ScriptCommands.h"
#include "platform/display/WeakHandle.h"
#include "platform/services/RatingConditions.h"
#include "platform/services/RatingPrompt.h"

namespace pintalo {

class Container;
class KeyValueStore;
class OutputLines;
class OverlayLayer;
class Scheduler;
class Stage;

class AppRatingPrompt : public RatingPrompt {
public:
    struct Options {
        OutputLines* lines = nullptr;
        std::function<void(const std::string&)> openUrl;
        // Current time in days; the wall clock when empty.
        std::function<double()> today;
    };

    static constexpr const char* LayerName = "promptLayer";
    static constexpr const char* CardName = "ratingPrompt";

    AppRatingPrompt(Stage& stage, Scheduler& scheduler, KeyValueStore& store, Options options);
    ~AppRatingPrompt() override;

    bool isSupported() const override;
    void create(const RatingPromptTexts& texts, const std::array<double, 4>& conditions) override;
    void appLaunched() override;
    void countEvent() override;
    void resetConditions() override;
    std::string version() const override;

    bool showing() const;
    // Answers the card on screen, as its buttons do; ignored when no card is up.
    void answer(RatingAnswer answer);
    // One `prompt` script line, its arguments without the command word.
    ScriptResult command(const std::vector<std::string>& args);

    // The store page that "Rate" opens.
    std::string storePage() const;
    const RatingConditions& conditions() const { return conditions_; }

private:
    void print(std::vector<std::string> fields) const;
    void showIfDue();

    Stage& stage_;
    Scheduler& scheduler_;
    Options options_;
    RatingConditions conditions_;
    RatingPromptTexts texts_;
    bool created_ = false;
    std::unique_ptr<OverlayLayer> layer_;
    WeakHandle<Container> card_;
};

}  // namespace pintalo
