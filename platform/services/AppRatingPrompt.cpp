/*
 * Runs the rating card from trigger to answer. A launch or counted event updates the stored
 * conditions, then showIfDue() puts a card on the overlay layer if create() has run, no card is up
 * and the conditions are met. A button tap or a script command ends in answer(), which takes the
 * card down, records the choice, opens the store page for Rate and reports. card_ is the single
 * sign that a card is up, and both the due check and the answer path go by it.
 */
#include "platform/services/AppRatingPrompt.h"

#include <chrono>

#include "platform/anim/Scheduler.h"
#include "platform/backend/OutputLines.h"
#include "platform/display/Stage.h"
#include "platform/input/PointerEvents.h"
#include "platform/log/Log.h"
#include "platform/services/NumberText.h"
#include "platform/services/OverlayLayer.h"
#include "platform/services/PercentEncoding.h"
#include "platform/services/RatingCardArt.h"

namespace pintalo {

const char* ratingAnswerName(RatingAnswer answer) {
    switch (answer) {
    case RatingAnswer::Rate: return "rate";
    case RatingAnswer::Later: return "later";
    case RatingAnswer::Never: return "never";
    case RatingAnswer::Shown: return "shown";
    case RatingAnswer::NoNetwork: return "noNetwork";
    }
    return "unknown";
}

namespace {
// Days since the system clock's epoch, with the fraction kept: 129600 seconds give 1.5.
double wallClockDays() {
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count() / 86400.0;
}
}  // namespace

// conditions_ is built from options_.today, so options_ must stay declared before it. The stage
// and scheduler are held by reference and must outlive the prompt.
AppRatingPrompt::AppRatingPrompt(Stage& stage, Scheduler& scheduler, KeyValueStore& store, Options options)
    : stage_(stage),
      scheduler_(scheduler),
      options_(std::move(options)),
      conditions_(store, options_.today ? options_.today : std::function<double()>(wallClockDays)) {}

// Defined here because the header only forward-declares OverlayLayer, and destroying the
// unique_ptr needs the full type.
AppRatingPrompt::~AppRatingPrompt() = default;

void AppRatingPrompt::print(std::vector<std::string> fields) const {
    if (!options_.lines)
        return;
    fields.insert(fields.begin(), "prompt");
    options_.lines->write(fields);
}

// Drawn by the app, the prompt works wherever the app has a screen.
bool AppRatingPrompt::isSupported() const {
    print({"supported"});
    return true;
}

std::string AppRatingPrompt::version() const {
    print({"version"});
    return "app-1.0";
}

// Until this has run, launches and events are still counted but bring up no card.
void AppRatingPrompt::create(const RatingPromptTexts& texts, const std::array<double, 4>& numbers) {
    std::vector<std::string> fields = {"create", texts.storeIdentifier, texts.title, texts.message};
    for (auto& label : texts.labels)
        fields.push_back(label);
    for (double n : numbers)
        fields.push_back(numberText(n));
    print(fields);
    texts_ = texts;
    conditions_.configure(numbers);
    created_ = true;
}

void AppRatingPrompt::appLaunched() {
    print({"launched"});
    conditions_.countLaunch();
    showIfDue();
}

void AppRatingPrompt::countEvent() {
    print({"event"});
    conditions_.countEvent();
    showIfDue();
}

void AppRatingPrompt::resetConditions() {
    print({"reset"});
    conditions_.reset();
}

bool AppRatingPrompt::showing() const { return static_cast<bool>(card_); }

void AppRatingPrompt::showIfDue() {
    if (!created_ || showing() || !conditions_.met())
        return;
    // Made for the first card and kept for later ones.
    if (!layer_)
        layer_ = std::make_unique<OverlayLayer>(stage_, scheduler_, LayerName);
    // Without a root nothing is shown or reported; the next launch or event tries again.
    Container* layer = layer_->root();
    if (!layer)
        return;
    auto view = RatingCardArt::build(stage_.stageWidth(), stage_.stageHeight(), texts_.title, texts_.message,
                                     texts_.labels);
    view->setName(CardName);
    // Paired by index with RatingCardArt::ButtonNames, so both must keep the same order.
    const RatingAnswer answers[] = {RatingAnswer::Rate, RatingAnswer::Later, RatingAnswer::Never};
    for (int i = 0; i < 3; ++i)
        if (DisplayObject* button = view->findDescendant(RatingCardArt::ButtonNames[i]))
            button->addEventListener(PointerEvents::Tap, [this, a = answers[i]](Event&) { answer(a); });
    auto& added = layer->addChild(std::move(view));
    card_ = added.weakAs<Container>();
    layer_->refresh();
    print({"show"});
    report(RatingAnswer::Shown);
}

std::string AppRatingPrompt::storePage() const {
    return "https://play.google.com/store/apps/details?id=" + percentEncode(texts_.storeIdentifier);
}

void AppRatingPrompt::answer(RatingAnswer answer) {
    Container* card = card_.get();
    if (!card)
        return;
    // Shown and NoNetwork are reports, not choices, so they leave the card up.
    if (answer != RatingAnswer::Rate && answer != RatingAnswer::Later && answer != RatingAnswer::Never)
        return;
    // Cleared before anything else happens, so a second answer arriving from a callback stops at
    // the null check above and is not recorded twice.
    card_.reset();
    if (Container* parent = card->parent())
        parent->removeChild(*card);
    if (layer_)
        layer_->refresh();
    conditions_.recordAnswer(answer);
    print({"answer", ratingAnswerName(answer)});
    if (answer == RatingAnswer::Rate && options_.openUrl)
        options_.openUrl(storePage());
    report(answer);
}

ScriptResult AppRatingPrompt::command(const std::vector<std::string>& args) {
    // The word is checked before the card, so a misspelt answer is reported as such even when no
    // card is up.
    if (args.size() != 1 || (args[0] != "rate" && args[0] != "later" && args[0] != "never"))
        return ScriptResult::fail("prompt: expected rate, later or never");
    if (!showing())
        return ScriptResult::fail("prompt: no rating prompt is showing");
    answer(args[0] == "rate" ? RatingAnswer::Rate : args[0] == "later" ? RatingAnswer::Later : RatingAnswer::Never);
    return ScriptResult::ok();
}

}  // namespace pintalo
