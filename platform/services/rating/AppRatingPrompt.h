#pragma once
// The rating prompt drawn by the app: a card over everything else, with the title, the
// message and three answer buttons. Launches and counted events are kept in a key-value
// store (see RatingConditions for how the four numbers are read).
//
// Every answer leads out of the app (a store page, a mail), and a child may be the one
// holding the device, so when the conditions are met at a launch or an event a grown-ups'
// gate comes up first: "For grown-ups", a number in words and four numerals. Only the right
// numeral brings up the card with its answers, and only then does the prompt report Shown. A
// wrong numeral or a tap outside the gate closes it with no answer; the prompt comes again
// when its conditions next say so.
//
// "Rate" opens the app's store page through the URL opener. With an output record, every
// call on the prompt and every answer is printed as a "prompt\tCALL\tARGS…" line. A script
// answers the prompt as the platform would with `prompt rate|later|never`, or taps the gate's
// right or a wrong numeral with `prompt gate RIGHT|WRONG`.

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/WeakHandle.h"
#include "platform/script/ScriptInput.h"
#include "platform/services/rating/GrownUpsGate.h"
#include "platform/services/rating/RatingConditions.h"
#include "platform/services/rating/RatingPrompt.h"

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
        // Draws the gate's numbers (the app's seeded generator); a random device when empty.
        std::function<uint64_t()> random;
        // The app's id in the desktop's software centre: when given, "Rate" opens its page
        // there (appstream:ID) instead of the phone store's.
        std::string softwareCentreId;
    };

    static constexpr const char* LayerName = "promptLayer";
    static constexpr const char* CardName = "ratingPrompt";
    static constexpr const char* GateName = "grownUpsGate";
    // The answers take a press only when it begins this long after they came up, so that a
    // second tap of a child's double tap on the right numeral cannot answer.
    static constexpr double AnswerDelayMs = 300;

    AppRatingPrompt(Stage& stage, Scheduler& scheduler, KeyValueStore& store, Options options);
    ~AppRatingPrompt() override;

    bool isSupported() const override;
    void create(const RatingPromptTexts& texts, const std::array<double, 4>& conditions) override;
    void appLaunched() override;
    void countEvent() override;
    void resetConditions() override;
    std::string version() const override;
    bool askGrownUps(std::function<void()> passed) override;

    // The gate or the card with the answers is up.
    bool showing() const;
    bool gateShowing() const { return static_cast<bool>(gate_); }
    bool answersShowing() const { return static_cast<bool>(card_); }
    // The question of the gate on screen (meaningful while gateShowing()).
    const GateQuestion& gateQuestion() const { return question_; }

    // Answers the prompt as the platform reports an answer: closes the gate or the card and
    // reports it; ignored when neither is up.
    void answer(RatingAnswer answer);
    // One `prompt` script line, its arguments without the command word; the gate's numerals
    // are tapped through the host, as a finger would.
    ScriptResult command(const std::vector<std::string>& args, ScriptInput& host);

    // The store page that "Rate" opens: the software centre's on a desktop, else the phone
    // store's.
    std::string storePage() const;
    const RatingConditions& conditions() const { return conditions_; }

private:
    void print(std::vector<std::string> fields) const;
    void showIfDue();
    void showGate();
    std::string gateQuestionText() const;
    void gateChosen(int value);
    void closeGate();
    void showAnswers(const Rect& keepClear);
    Container* layer();

    Stage& stage_;
    Scheduler& scheduler_;
    Options options_;
    RatingConditions conditions_;
    RatingPromptTexts texts_;
    bool created_ = false;
    std::unique_ptr<OverlayLayer> layer_;
    WeakHandle<Container> gate_;
    GateQuestion question_;
    // What a right answer at the gate leads to, when it was not the prompt's own gate.
    std::function<void()> gatePassed_;
    WeakHandle<Container> card_;
    double answersShownAt_ = 0;
    // Per answer button: its last press began after the delay.
    std::array<bool, 3> pressTakes_{};
};

}  // namespace pintalo
