/*
 * Asks for a rating once the launch and event counts meet the conditions, with a number question
 * for grown-ups in front. appLaunched() and countEvent() lead through showIfDue() to showGate(); a
 * right number brings up the card by showAnswers(), and answer() takes it down, records the choice
 * and reports it. create() has to come first, since nothing is shown on its own before it.
 * askGrownUps() borrows the same gate for another purpose and runs the caller's function instead
 * of showing the card. Gate and card live in one overlay layer and are held here by weak handles.
 */
#include "platform/services/rating/AppRatingPrompt.h"

#include <chrono>
#include <memory>
#include <random>

#include "platform/anim/Scheduler.h"
#include "platform/display/Stage.h"
#include "platform/i18n/Translations.h"
#include "platform/input/PointerEvents.h"
#include "platform/log/Log.h"
#include "platform/script/NumberText.h"
#include "platform/script/OutputLines.h"
#include "platform/services/links/PercentEncoding.h"
#include "platform/services/rating/GateCardArt.h"
#include "platform/services/rating/RatingCardArt.h"
#include "platform/services/screens/OverlayLayer.h"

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
// Days since the clock's epoch, with a fraction: 129600 seconds give 1.5.
double wallClockDays() {
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count() / 86400.0;
}
}  // namespace

// conditions_ reads options_.today, so options_ must be declared before it in the class: members
// are initialised in the order of declaration.
AppRatingPrompt::AppRatingPrompt(Stage& stage, Scheduler& scheduler, KeyValueStore& store, Options options)
    : stage_(stage),
      scheduler_(scheduler),
      options_(std::move(options)),
      conditions_(store, options_.today ? options_.today : std::function<double()>(wallClockDays)) {
    // The generator sits behind a shared pointer so that the lambda, whose call operator is const,
    // can advance it, and copies of the function continue one sequence.
    if (!options_.random)
        options_.random = [generator = std::make_shared<std::mt19937_64>(std::random_device{}())] {
            return (*generator)();
        };
}

AppRatingPrompt::~AppRatingPrompt() = default;

void AppRatingPrompt::print(std::vector<std::string> fields) const {
    fields.insert(fields.begin(), "prompt");
    // Without a script's output (a window), the calls are diagnostics: the debug log.
    if (!options_.lines) {
        std::string line;
        for (const auto& f : fields) line += (line.empty() ? "" : " ") + f;
        log::debug(line);
        return;
    }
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

void AppRatingPrompt::create(const RatingPromptTexts& texts, const std::array<double, 4>& numbers) {
    std::vector<std::string> fields = {"create", texts.storeIdentifier, texts.title, texts.message};
    for (auto& label : texts.labels)
        fields.push_back(label);
    for (double n : numbers)
        fields.push_back(numberText(n));
    print(fields);
    texts_ = texts;
    conditions_.configure(numbers);
    // Launches and events are counted before this too, but showIfDue() stays silent until it is
    // set.
    created_ = true;
}

void AppRatingPrompt::appLaunched() {
    print({"launched"});
    // Counted before the check, so that this very launch can be the one that makes the prompt due.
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

bool AppRatingPrompt::showing() const { return gateShowing() || answersShowing(); }

// The layer is built on first use and then kept. Callers check the returned root for null.
Container* AppRatingPrompt::layer() {
    if (!layer_)
        layer_ = std::make_unique<OverlayLayer>(stage_, scheduler_, LayerName);
    return layer_->root();
}

void AppRatingPrompt::showIfDue() {
    // The middle test keeps a second gate from opening over a gate or card already on screen,
    // including a gate opened by askGrownUps().
    if (!created_ || showing() || !conditions_.met())
        return;
    showGate();
}

void AppRatingPrompt::showGate() {
    Container* into = layer();
    if (!into)
        return;
    question_ = drawGateQuestion(options_.random, translationLanguage());
    auto view = GateCardArt::build(stage_.stageWidth(), stage_.stageHeight(), tr("For grown-ups"), gateQuestionText(),
                                   question_.choices);
    view->setName(GateName);
    // Buttons and choices are paired by index, so the gate card has to name its buttons in the
    // order of question_.choices. Each listener keeps its own copy of the number.
    for (size_t i = 0; i < question_.choices.size(); ++i)
        if (DisplayObject* button = view->findDescendant(GateCardArt::ChoiceNames[i]))
            button->addEventListener(PointerEvents::Tap,
                                     [this, value = question_.choices[i]](Event&) { gateChosen(value); });
    if (DisplayObject* outside = view->findDescendant(GateCardArt::OutsideName))
        outside->addEventListener(PointerEvents::Tap, [this](Event&) {
            print({"gate", "outside"});
            closeGate();
        });
    auto& added = into->addChild(std::move(view));
    // The handle is taken from the child now in the layer, as view was moved from and is empty.
    gate_ = added.weakAs<Container>();
    layer_->refresh();
    print({"gate", "show", question_.words});
}

bool AppRatingPrompt::askGrownUps(std::function<void()> passed) {
    if (showing())
        return false;
    showGate();
    // showGate() gives up quietly when there is no layer root, so success is read from the gate
    // itself. The function is stored only afterwards and cannot linger for a later rating gate.
    if (!gateShowing())
        return false;
    gatePassed_ = std::move(passed);
    return true;
}

// "Tap forty-seven": the words take the place the translation gives them.
std::string AppRatingPrompt::gateQuestionText() const {
    // Translators: {number} is the number in words ("forty-seven"), written by ICU's rules.
    std::string text = tr("Tap {number}");
    const std::string mark = "{number}";
    const auto at = text.find(mark);
    // A translation without the mark still gets the number, added at its end.
    if (at == std::string::npos) return text + " " + question_.words;
    return text.replace(at, mark.size(), question_.words);
}

void AppRatingPrompt::gateChosen(int value) {
    if (!gateShowing())
        return;
    const bool right = value == question_.answer;
    print({"gate", right ? "right" : "wrong", std::to_string(value)});
    // Where the numerals were, in stage coordinates: the answers keep clear of it.
    Rect numerals;
    // Measured while the gate is still up, because closeGate() removes the buttons. The first
    // button's bounds are taken as they are, and the others are joined to them.
    for (const char* name : GateCardArt::ChoiceNames)
        if (DisplayObject* button = gate_->findDescendant(name))
            numerals = numerals.isEmpty() ? button->getBounds(nullptr) : numerals.united(button->getBounds(nullptr));
    // Moved out first because closeGate() clears gatePassed_. By the time the function runs the
    // gate is gone, so it may open something else.
    std::function<void()> passed = std::move(gatePassed_);
    closeGate();
    // A wrong number closes the gate as well; there is no second try on the same question.
    if (!right)
        return;
    if (passed)
        passed();
    else
        showAnswers(numerals);
}

// Takes the gate off the screen. No answer: the prompt may come again under its conditions.
void AppRatingPrompt::closeGate() {
    // Harmless without a gate: nothing is removed and the layer is only refreshed, which answer()
    // relies on when the card is up.
    Container* gate = gate_.get();
    gate_.reset();
    gatePassed_ = nullptr;
    if (gate)
        if (Container* parent = gate->parent())
            parent->removeChild(*gate);
    if (layer_)
        layer_->refresh();
}

void AppRatingPrompt::showAnswers(const Rect& keepClear) {
    Container* into = layer();
    if (!into)
        return;
    auto view = RatingCardArt::build(stage_.stageWidth(), stage_.stageHeight(), texts_.title, texts_.message,
                                     texts_.labels, keepClear);
    view->setName(CardName);
    // A tap answers only when its press began once the answers had been up for the delay: the
    // press on each button is judged when it begins, and its tap follows on the same button.
    answersShownAt_ = scheduler_.now();
    const RatingAnswer answers[] = {RatingAnswer::Rate, RatingAnswer::Later, RatingAnswer::Never};
    for (int i = 0; i < 3; ++i)
        if (DisplayObject* button = view->findDescendant(RatingCardArt::ButtonNames[i])) {
            // The press stores its verdict per button and the tap below reads it, so a finger put
            // down too early gives no answer however late it is lifted.
            button->addEventListener(PointerEvents::Press, [this, i](Event&) {
                pressTakes_[i] = scheduler_.now() - answersShownAt_ >= AnswerDelayMs;
            });
            button->addEventListener(PointerEvents::Tap, [this, i, a = answers[i]](Event&) {
                if (pressTakes_[i])
                    answer(a);
                else
                    log::debug(std::string("Rating prompt: a tap on \"") + ratingAnswerName(a) +
                               "\" pressed as the answers came up is no answer");
            });
        }
    // Cleared for each new card, so a verdict left from an earlier one cannot let a tap through.
    pressTakes_ = {};
    auto& added = into->addChild(std::move(view));
    card_ = added.weakAs<Container>();
    layer_->refresh();
    print({"show"});
    // Shown goes only to report(); conditions_ hears of real answers alone, from answer().
    report(RatingAnswer::Shown);
}

std::string AppRatingPrompt::storePage() const {
    if (!options_.softwareCentreId.empty()) return "appstream:" + percentEncode(options_.softwareCentreId);
    // Encoding keeps the identifier a single query value: an "&" in it would become %26 and not
    // begin another parameter.
    return "https://play.google.com/store/apps/details?id=" + percentEncode(texts_.storeIdentifier);
}

void AppRatingPrompt::answer(RatingAnswer answer) {
    if (!showing())
        return;
    // Shown and NoNetwork are things to report, not choices a user can make.
    if (answer != RatingAnswer::Rate && answer != RatingAnswer::Later && answer != RatingAnswer::Never)
        return;
    // A script can answer while only the gate is up, so whichever of the two is on screen is
    // removed.
    closeGate();
    Container* card = card_.get();
    card_.reset();
    if (card)
        if (Container* parent = card->parent())
            parent->removeChild(*card);
    if (layer_)
        layer_->refresh();
    // Recorded before the store page is opened and before report(), so both happen with the answer
    // already counted and the card gone.
    conditions_.recordAnswer(answer);
    print({"answer", ratingAnswerName(answer)});
    if (answer == RatingAnswer::Rate && options_.openUrl)
        options_.openUrl(storePage());
    report(answer);
}

ScriptResult AppRatingPrompt::command(const std::vector<std::string>& args, ScriptInput& host) {
    if (args.size() == 2 && args[0] == "gate" && (args[1] == "RIGHT" || args[1] == "WRONG")) {
        if (!gateShowing())
            return ScriptResult::fail("prompt: no grown-ups' gate is showing");
        const bool right = args[1] == "RIGHT";
        for (size_t i = 0; i < question_.choices.size(); ++i) {
            // Skips numerals of the other sort. With choices starting 12, 47 and the answer 47,
            // RIGHT goes on to 47 and WRONG stops at 12.
            if ((question_.choices[i] == question_.answer) != right)
                continue;
            DisplayObject* button = gate_->findDescendant(GateCardArt::ChoiceNames[i]);
            if (!button)
                break;
            const Rect r = button->getBounds(nullptr);
            const Point centre = r.centre();
            // Goes through the host's pointer input at the middle of the button rather than
            // calling gateChosen(), so the button's own listener is exercised.
            host.press(0, centre);
            host.release(0, centre);
            return ScriptResult::ok();
        }
        return ScriptResult::fail("prompt: the gate has no such numeral");
    }
    if (args.size() != 1 || (args[0] != "rate" && args[0] != "later" && args[0] != "never"))
        return ScriptResult::fail("prompt: expected rate, later, never or gate RIGHT|WRONG");
    if (!showing())
        return ScriptResult::fail("prompt: no rating prompt is showing");
    // Calls answer() directly, so the delay that guards taps on the card does not apply to
    // scripts.
    answer(args[0] == "rate" ? RatingAnswer::Rate : args[0] == "later" ? RatingAnswer::Later : RatingAnswer::Never);
    return ScriptResult::ok();
}

}  // namespace pintalo
