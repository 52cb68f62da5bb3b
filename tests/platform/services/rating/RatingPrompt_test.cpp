/*
 * Follows a rating prompt from its stored counts to its answers. Launches, events and days are
 * kept in a key-value store; an event that finds the conditions met brings up a gate asking for a
 * number written in words, and the right numeral leads on to a card with three answers. That card
 * ignores a press begun before AnswerDelayMs has passed, so a test that taps an answer must pass
 * the gate and then wait. The scheduler is advanced by hand, the date comes from a function and
 * the questions from seeded generators, so runs repeat exactly. The conditions and the gate's
 * questions are also tested alone, without a stage.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <random>
#include <set>
#include <sstream>

#include "platform/anim/Scheduler.h"
#include "platform/backend/ScriptCommands.h"
#include "platform/display/Stage.h"
#include "platform/i18n/NumberWords.h"
#include "platform/input/InputDispatcher.h"
#include "platform/log/Log.h"
#include "platform/script/OutputLines.h"
#include "platform/services/rating/AppRatingPrompt.h"
#include "platform/services/rating/GateCardArt.h"
#include "platform/services/rating/GrownUpsGate.h"
#include "platform/services/rating/RatingCardArt.h"
#include "platform/services/rating/RatingConditions.h"
#include "platform/store/StoreDatabase.h"
#include "shell/services/TempDir.h"

using namespace pintalo;

namespace {

// Taps through the input dispatcher, as the headless backend delivers them.
class TapHost : public ScriptHost {
public:
    // The dispatcher is held by reference and must outlive the host.
    explicit TapHost(InputDispatcher& input) : input_(input) {}
    // There is no Platform here to return a reference to, so a command that asked for one would
    // end the run. The prompt's commands have to manage with the pointer calls.
    Platform& platform() override { std::abort(); }
    bool appRunning() const override { return true; }
    void press(int id, Point p) override { input_.pointerDown(id, p); }
    void move(int id, Point p) override { input_.pointerMove(id, p); }
    void release(int id, Point p) override { input_.pointerUp(id, p); }
    void backKey() override {}
    void activate() override {}
    void deactivate() override {}
    void frame() override {}
    void pass(double) override {}
    void restart() override {}
    bool shot(const std::string&, std::string&) override { return false; }

private:
    InputDispatcher& input_;
};

const RatingPromptTexts kTexts{"org.example.app", "Title?", "Message!", {"Yes", "Feedback", "Later"}};

TEST(RatingConditions, TheFourNumbersAreDaysEventsLaunchesAndDaysAfterLater) {
    struct Step {
        enum Kind { Launch, Event, Answer, Day } kind;
        double value = 0;  // Day: the new date; Answer: 0 rate, 1 later, 2 never
    };
    struct Case {
        std::string what;
        std::array<double, 4> numbers;
        std::vector<Step> steps;
        bool met;
    };
    // The numbers stand in the order of the test's name, so {0, 5, 0, 10000} asks for five events
    // and nothing of days or launches. Day steps give a date, not a distance: the clock starts at
    // 10, so {Step::Day, 12} is two days after the launch, and 13 is three days after a "later"
    // given on day 10.
    const std::vector<Case> cases = {
        {"four events of five", {0, 5, 0, 10000}, {{Step::Launch}, {Step::Event}, {Step::Event}, {Step::Event}, {Step::Event}}, false},
        {"five events of five", {0, 5, 0, 10000}, {{Step::Launch}, {Step::Event}, {Step::Event}, {Step::Event}, {Step::Event}, {Step::Event}}, true},
        {"two launches of three", {0, 0, 3, 0}, {{Step::Launch}, {Step::Launch}}, false},
        {"three launches of three", {0, 0, 3, 0}, {{Step::Launch}, {Step::Launch}, {Step::Launch}}, true},
        {"one day of two", {2, 0, 0, 0}, {{Step::Launch}, {Step::Day, 11}}, false},
        {"two days of two", {2, 0, 0, 0}, {{Step::Launch}, {Step::Day, 12}}, true},
        {"rated", {0, 0, 0, 0}, {{Step::Launch}, {Step::Answer, 0}, {Step::Day, 5000}}, false},
        {"never", {0, 0, 0, 0}, {{Step::Launch}, {Step::Answer, 2}, {Step::Day, 5000}}, false},
        {"later, two days of three", {0, 0, 0, 3}, {{Step::Launch}, {Step::Answer, 1}, {Step::Day, 12}}, false},
        {"later, three days of three", {0, 0, 0, 3}, {{Step::Launch}, {Step::Answer, 1}, {Step::Day, 13}}, true},
        {"negative numbers count as zero", {-4, -1, -2, -3}, {}, true},
    };
    log::setQuiet(true);
    for (const Case& c : cases) {
        // A new directory and store for each case, so no count or answer carries over into the
        // next.
        test::TempDir dir;
        StoreDatabase db(dir.path());
        double today = 10;
        // The date is captured by reference, so a Day step changes what the existing conditions
        // object sees.
        RatingConditions conditions(db.open("RatingPrompt"), [&] { return today; });
        conditions.configure(c.numbers);
        // Indexed by the value of an Answer step, so the order has to stay rate, later, never.
        const RatingAnswer answers[] = {RatingAnswer::Rate, RatingAnswer::Later, RatingAnswer::Never};
        for (const Step& s : c.steps) {
            switch (s.kind) {
            case Step::Launch: conditions.countLaunch(); break;
            case Step::Event: conditions.countEvent(); break;
            case Step::Answer: conditions.recordAnswer(answers[int(s.value)]); break;
            case Step::Day: today = s.value; break;
            }
        }
        EXPECT_EQ(conditions.met(), c.met) << c.what;
    }
    log::setQuiet(false);
}

TEST(RatingConditions, DamagedCountsReadAsZero) {
    test::TempDir dir;
    StoreDatabase db(dir.path());
    KeyValueStore& store = db.open("RatingPrompt");
    // One count holds text and the other a negative number. Both read as zero, and counting goes
    // on from there, so the next event makes 1.
    store.set(RatingConditions::EventsKey, "many");
    store.set(RatingConditions::LaunchesKey, -7);
    RatingConditions conditions(store, [] { return 1.0; });
    EXPECT_EQ(conditions.events(), 0);
    EXPECT_EQ(conditions.launches(), 0);
    conditions.countEvent();
    EXPECT_EQ(conditions.events(), 1);
}

// Numbers a damaged store may hold: each is logged once, put right, and counted on from a safe
// value with no overflow or out-of-range conversion (the sanitizer build once aborted here).
TEST(RatingConditions, StoredNumbersOutOfRangeAreLoggedAndPutRight) {
    struct Case {
        const char* key;
        double stored;
        double after;  // the stored value once the conditions are made
    };
    const double today = 20000;
    // 2147483647 is the largest 32-bit int, so counting one further from it would overflow. Counts
    // fall back to 0 and the two day keys to today's date.
    const Case cases[] = {
        {RatingConditions::LaunchesKey, 2147483647.0, 0},
        {RatingConditions::LaunchesKey, 1e300, 0},
        {RatingConditions::EventsKey, -1e300, 0},
        {RatingConditions::EventsKey, INFINITY, 0},
        {RatingConditions::EventsKey, NAN, 0},
        {RatingConditions::FirstLaunchKey, -1e300, today},
        {RatingConditions::FirstLaunchKey, 1e300, today},
        {RatingConditions::AnswerDayKey, NAN, today},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " = " + std::to_string(c.stored));
        test::TempDir dir;
        StoreDatabase db(dir.path());
        KeyValueStore& store = db.open("RatingPrompt");
        // The value has to be stored first, because the constructor of the conditions is what
        // checks and repairs it.
        store.set(c.key, c.stored);
        log::CaptureForTest capture;
        RatingConditions conditions(store, [&] { return today; });
        EXPECT_EQ(capture.count("out of range"), 1);
        // NaN compares unequal to everything, so this also fails if a stored NaN was left in
        // place.
        EXPECT_EQ(store.getNumber(c.key, -1), c.after);
        // Five events and three launches are asked for. After one of each the conditions must be
        // unmet, which shows that nothing of the bad value was counted.
        conditions.configure({0, 5, 3, 10000});
        conditions.countLaunch();
        conditions.countEvent();
        EXPECT_EQ(conditions.launches(), 1);
        EXPECT_EQ(conditions.events(), 1);
        EXPECT_FALSE(conditions.met());
        // A second object over the same store finds the repaired value, so the number of log lines
        // stays at 1.
        RatingConditions again(store, [&] { return today; });
        EXPECT_EQ(capture.count("out of range"), 1) << "put right for good";
    }
    // The largest plausible count stays, and counting on stops there.
    test::TempDir dir;
    StoreDatabase db(dir.path());
    KeyValueStore& store = db.open("RatingPrompt");
    store.set(RatingConditions::LaunchesKey, 1e6);
    RatingConditions conditions(store, [] { return 1.0; });
    conditions.countLaunch();
    EXPECT_EQ(conditions.launches(), 1000000);
}

class AppRatingPromptTest : public ::testing::Test {
protected:
    AppRatingPromptTest() : stage(540, 960), lines(out), input(stage) { log::setQuiet(true); }
    ~AppRatingPromptTest() override { log::setQuiet(false); }

    // The callbacks capture the fixture and the prompt uses the store, so both must outlive it.
    // Tests keep that order by declaring the database before the prompt. The listener is attached
    // before create, so no answer can be missed.
    std::unique_ptr<AppRatingPrompt> makePrompt(StoreDatabase& db) {
        auto p = std::make_unique<AppRatingPrompt>(
            stage, scheduler, db.open("RatingPrompt"),
            AppRatingPrompt::Options{&lines, [this](const std::string& u) { urls.push_back(u); }, [] { return 50.0; },
                                     [this] { return seeded(); }});
        p->onAnswer([this](RatingAnswer a) { answers.push_back(ratingAnswerName(a)); });
        // Five events are enough to bring up the gate; launches and days are not asked for.
        p->create(kTexts, {0, 5, 0, 10000});
        return p;
    }
    void tapAt(Point p) {
        input.pointerDown(0, p);
        input.pointerUp(0, p);
    }
    // An ASSERT returns from this helper only, so after a missing button the calling test still
    // goes on.
    void tapButton(const std::string& name) {
        DisplayObject* button = stage.findDescendant(name);
        ASSERT_NE(button, nullptr) << name;
        Rect r = button->getBounds(nullptr);
        // Worked out before the press, because the tap may take the button off the stage.
        Point centre = r.centre();
        input.pointerDown(0, centre);
        input.pointerUp(0, centre);
    }
    // The gate's numeral button showing `value`, found by tapping through the choices' names.
    std::string choiceShowing(const AppRatingPrompt& prompt, bool right) {
        // Nothing is tapped here: the question's choices are compared with its answer, and the
        // index that fits gives the button's name. With right false it is the first numeral that
        // is not the answer, and without a fit the name is empty.
        const GateQuestion& q = prompt.gateQuestion();
        for (size_t i = 0; i < q.choices.size(); ++i)
            if ((q.choices[i] == q.answer) == right) return GateCardArt::ChoiceNames[i];
        return {};
    }
    // The right numeral, then the time a grown-up takes to read the answers.
    void passGate(const AppRatingPrompt& prompt) {
        ASSERT_TRUE(prompt.gateShowing());
        tapButton(choiceShowing(prompt, true));
        ASSERT_TRUE(prompt.answersShowing());
        // Without this wait the answer buttons would ignore the tap that usually follows.
        wait(AppRatingPrompt::AnswerDelayMs);
    }
    // Advances in a single step, relative to the scheduler's own time.
    void wait(double ms) { scheduler.advanceTo(scheduler.now() + ms); }

    test::TempDir dir;
    Stage stage;
    Scheduler scheduler;
    std::ostringstream out;
    OutputLines lines;
    InputDispatcher input;
    std::vector<std::string> urls;
    std::vector<std::string> answers;
    // One generator serves all the prompts of a test, so each new gate draws a different part of
    // the same fixed sequence.
    std::mt19937_64 seeded{7};
};

TEST_F(AppRatingPromptTest, LaunchesAndEventsAddUpAcrossRestarts) {
    {
        // The inner scope ends the first prompt and its database before the same directory is
        // opened again, so the counts can reach the second prompt only through the disk.
        StoreDatabase db(dir.path());
        auto prompt = makePrompt(db);
        prompt->appLaunched();
        for (int i = 0; i < 3; ++i)
            prompt->countEvent();
        EXPECT_FALSE(prompt->showing());
    }
    StoreDatabase db(dir.path());
    auto prompt = makePrompt(db);
    prompt->appLaunched();
    EXPECT_EQ(prompt->conditions().launches(), 2);
    // The fourth event, three of them from the first run; the next one is the fifth and meets the
    // conditions.
    prompt->countEvent();
    EXPECT_FALSE(prompt->showing());
    prompt->countEvent();
    EXPECT_TRUE(prompt->gateShowing());
    EXPECT_TRUE(answers.empty()) << "not shown before the gate is passed";
    passGate(*prompt);
    // "shown" is reported when the answers come up, not when the gate does.
    EXPECT_EQ(answers, std::vector<std::string>{"shown"});
    EXPECT_NE(stage.findDescendant(AppRatingPrompt::CardName), nullptr);
}

TEST_F(AppRatingPromptTest, EachButtonGivesItsAnswerAndClosesTheCard) {
    struct Case {
        const char* button;
        const char* answer;
        size_t urls;
    };
    for (const Case& c : std::vector<Case>{{RatingCardArt::ButtonNames[0], "rate", 1},
                                           {RatingCardArt::ButtonNames[1], "later", 0},
                                           {RatingCardArt::ButtonNames[2], "never", 0}}) {
        // An answer is recorded in the store and affects whether the gate comes again, so each
        // button starts from an empty one.
        test::TempDir caseDir;
        StoreDatabase db(caseDir.path());
        auto prompt = makePrompt(db);
        answers.clear();
        urls.clear();
        for (int i = 0; i < 5; ++i)
            prompt->countEvent();
        passGate(*prompt);
        tapAt({5, 5});  // the dimmed screen: no answer
        EXPECT_TRUE(prompt->showing());
        tapButton(c.button);
        EXPECT_FALSE(prompt->showing()) << c.button;
        EXPECT_EQ(answers, (std::vector<std::string>{"shown", c.answer}));
        // Asserted, since the next lines read the first entry when a link is expected.
        ASSERT_EQ(urls.size(), c.urls);
        if (c.urls) {
            EXPECT_EQ(urls[0], "https://play.google.com/store/apps/details?id=org.example.app");
        }
        EXPECT_EQ(stage.findDescendant(AppRatingPrompt::CardName), nullptr);
    }
}

TEST_F(AppRatingPromptTest, EveryCallAndAnswerIsPrintedAndScriptsAnswerTheCard) {
    StoreDatabase db(dir.path());
    auto prompt = makePrompt(db);
    TapHost host(input);
    // With nothing on screen both commands are refused, as is the unknown word after them. None of
    // the three leaves an output line, as the expected list below shows.
    EXPECT_TRUE(prompt->command({"rate"}, host).failed()) << "no card is up";
    EXPECT_TRUE(prompt->command({"gate", "RIGHT"}, host).failed()) << "no gate is up";
    EXPECT_TRUE(prompt->command({"maybe"}, host).failed());
    prompt->appLaunched();
    for (int i = 0; i < 5; ++i)
        prompt->countEvent();
    // A copy, because the expected lines need the words and the answer after the gate has closed.
    const GateQuestion q = prompt->gateQuestion();
    EXPECT_FALSE(prompt->command({"gate", "RIGHT"}, host).failed());
    EXPECT_TRUE(prompt->answersShowing());
    // No wait comes before it: the delay that holds back taps on the answers does not hold back
    // this command.
    EXPECT_FALSE(prompt->command({"never"}, host).failed());
    // The reset clears the recorded "never" along with the events, which is why five more events
    // can bring the gate up again further down.
    prompt->resetConditions();

    std::vector<std::string> expected = {"prompt\tcreate\torg.example.app\tTitle?\tMessage!\tYes\tFeedback\tLater\t0\t5\t0\t10000",
                                         "prompt\tlaunched"};
    for (int i = 0; i < 5; ++i)
        expected.push_back("prompt\tevent");
    // The gate prints its number in words when it appears and as a numeral when it is answered
    // rightly.
    expected.push_back("prompt\tgate\tshow\t" + q.words);
    expected.push_back("prompt\tgate\tright\t" + std::to_string(q.answer));
    for (const char* l : {"prompt\tshow", "prompt\tanswer\tnever", "prompt\treset"})
        expected.push_back(l);
    EXPECT_EQ(lines.lines(), expected);
    EXPECT_EQ(prompt->conditions().events(), 0);

    // `prompt gate WRONG` taps a wrong numeral: the gate closes with no answer.
    answers.clear();
    for (int i = 0; i < 5; ++i)
        prompt->countEvent();
    ASSERT_TRUE(prompt->gateShowing());
    EXPECT_FALSE(prompt->command({"gate", "WRONG"}, host).failed());
    EXPECT_FALSE(prompt->showing());
    EXPECT_TRUE(answers.empty());
    // A platform answer needs no gate: `prompt later` answers while the gate is up.
    prompt->countEvent();
    // Closing the gate with a wrong numeral recorded no answer and kept the events, so a single
    // further event was enough.
    ASSERT_TRUE(prompt->gateShowing());
    EXPECT_FALSE(prompt->command({"later"}, host).failed());
    EXPECT_FALSE(prompt->showing());
    EXPECT_EQ(answers, std::vector<std::string>{"later"});
}

// The gate before the answers: only its right numeral brings them up; a wrong one or a tap
// outside closes it with no answer and nothing opened, and it comes again with the next event
// that meets the conditions.
TEST_F(AppRatingPromptTest, OnlyTheGatesRightNumeralLeadsToTheAnswers) {
    struct Case {
        const char* what;
        std::function<void(const AppRatingPrompt&)> tap;
    };
    // The prompt is passed in as a parameter because each one is made inside the loop, after this
    // table.
    const std::vector<Case> cases = {
        {"a wrong numeral", [this](const AppRatingPrompt& p) { tapButton(choiceShowing(p, false)); }},
        {"outside the card", [this](const AppRatingPrompt&) { tapAt({4, 4}); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::TempDir caseDir;
        StoreDatabase db(caseDir.path());
        auto prompt = makePrompt(db);
        answers.clear();
        urls.clear();
        for (int i = 0; i < 5; ++i)
            prompt->countEvent();
        ASSERT_TRUE(prompt->gateShowing());
        EXPECT_EQ(stage.findDescendant(RatingCardArt::ButtonNames[0]), nullptr) << "no answer is on screen";
        c.tap(*prompt);
        EXPECT_FALSE(prompt->showing());
        EXPECT_EQ(stage.findDescendant(AppRatingPrompt::GateName), nullptr);
        EXPECT_TRUE(answers.empty());
        EXPECT_TRUE(urls.empty());
        prompt->countEvent();  // the conditions still hold: it comes again
        passGate(*prompt);
        // One "shown" in all: the gate that was closed without the right numeral contributed none.
        EXPECT_EQ(answers, std::vector<std::string>{"shown"});
        tapButton(RatingCardArt::ButtonNames[0]);
        EXPECT_EQ(urls.size(), 1u);
    }
}

// Taps anywhere but on the right numeral, as a child might, open no link.
TEST_F(AppRatingPromptTest, NoTapButTheRightNumeralOpensALink) {
    StoreDatabase db(dir.path());
    auto prompt = makePrompt(db);
    // One short of the five needed, so the first event inside the loop brings up the first gate.
    for (int i = 0; i < 4; ++i)
        prompt->countEvent();
    int gates = 0;
    // Steps of 37 and 41 give 26 rows and 14 columns, 364 points spread over the whole stage.
    for (double y = 2; y < 960; y += 37) {
        for (double x = 2; x < 540; x += 41) {
            // A tap may have closed the gate, and then one more event brings a new one with a new
            // question.
            if (!prompt->showing()) {
                prompt->countEvent();
                ++gates;
            }
            ASSERT_TRUE(prompt->gateShowing());
            // Looked up again for each point, as the right numeral may sit elsewhere after a new
            // question. Points inside its bounds are left out, since a tap there is meant to pass.
            DisplayObject* right = stage.findDescendant(choiceShowing(*prompt, true));
            if (right->getBounds(nullptr).contains({x, y})) continue;
            tapAt({x, y});
            EXPECT_FALSE(prompt->answersShowing()) << x << "," << y;
        }
    }
    // Guards the test itself: it shows that many taps closed a gate and that new ones kept coming,
    // so the points were not all tried on a single question.
    EXPECT_GT(gates, 50);
    EXPECT_TRUE(urls.empty());
    EXPECT_TRUE(answers.empty());
}

// A child mashing one spot: two taps where the right numeral is, in one frame or 80 ms apart,
// pass the gate but never answer the prompt, whichever place the right numeral has. The
// answers take a press only once they have been up for a while; a press begun earlier, even
// one released later, answers nothing.
TEST_F(AppRatingPromptTest, TwoTapsOnTheRightNumeralDoNotAnswerThePrompt) {
    for (double apartMs : {0.0, 80.0}) {
        for (size_t place = 0; place < GateCardArt::ChoiceNames.size(); ++place) {
            SCOPED_TRACE(std::to_string(apartMs) + " ms apart, numeral " + std::to_string(place));
            test::TempDir caseDir;
            StoreDatabase db(caseDir.path());
            auto prompt = makePrompt(db);
            answers.clear();
            urls.clear();
            // The fifth event is the first one counted in the loop below.
            for (int i = 0; i < 4; ++i) prompt->countEvent();
            // Gates come and go (a tap outside) until the right numeral is at this place.
            for (int tries = 0; tries < 400; ++tries) {
                prompt->countEvent();
                ASSERT_TRUE(prompt->gateShowing());
                if (choiceShowing(*prompt, true) == GateCardArt::ChoiceNames[place]) break;
                tapAt({4, 4});
            }
            // Fails if the right numeral did not come to this place within the 400 tries.
            ASSERT_EQ(choiceShowing(*prompt, true), GateCardArt::ChoiceNames[place]);
            const Rect r = stage.findDescendant(GateCardArt::ChoiceNames[place])->getBounds(nullptr);
            // Kept as a point, because the numeral is gone from the stage when the second tap
            // lands on the same spot.
            const Point spot = r.centre();
            tapAt(spot);
            ASSERT_TRUE(prompt->answersShowing());
            wait(apartMs);
            tapAt(spot);
            EXPECT_TRUE(prompt->answersShowing());
            EXPECT_EQ(answers, std::vector<std::string>{"shown"});
            EXPECT_TRUE(urls.empty());
        }
    }
    // Every answer button: pressed before the delay and lifted after it, nothing; pressed
    // after it, its answer.
    for (size_t button = 0; button < RatingCardArt::ButtonNames.size(); ++button) {
        SCOPED_TRACE(RatingCardArt::ButtonNames[button]);
        test::TempDir caseDir;
        StoreDatabase db(caseDir.path());
        auto prompt = makePrompt(db);
        answers.clear();
        for (int i = 0; i < 5; ++i) prompt->countEvent();
        tapButton(choiceShowing(*prompt, true));
        const Rect r = stage.findDescendant(RatingCardArt::ButtonNames[button])->getBounds(nullptr);
        const Point centre = r.centre();
        // The press comes 20 ms before the delay is over and the release 180 ms after it. The
        // moment of the press decides, so the pair gives no answer, while the full tap that
        // follows does.
        wait(AppRatingPrompt::AnswerDelayMs - 20);
        input.pointerDown(0, centre);
        wait(200);
        input.pointerUp(0, centre);
        EXPECT_TRUE(prompt->answersShowing());
        tapAt(centre);
        EXPECT_FALSE(prompt->showing());
        // "shown" and the one answer; the ignored press added nothing.
        EXPECT_EQ(answers.size(), 2u);
    }
}

// Wherever the gate's numerals were, no answer lies, on every screen the app is tried on.
TEST(RatingPromptLayout, TheAnswersLieClearOfTheNumerals) {
    log::setQuiet(true);
    // Width and height, from upright phone and tablet shapes to two square screens.
    const int screens[][2] = {{540, 960},  {1080, 1920}, {768, 1024}, {800, 1280}, {1536, 2048},
                              {1080, 2520}, {1024, 1024}, {2048, 2732}, {720, 720}};
    const std::array<std::string, 3> labels = {"Yes, Rate Now", "No, Give Feedback", "Ask me later"};
    for (const auto& size : screens) {
        SCOPED_TRACE(std::to_string(size[0]) + "x" + std::to_string(size[1]));
        const RatingPromptTexts texts{"org.example.app", "Did you enjoy playing this art game?",
                                      "Please Rate Pintalo. It is very helpful!", labels};
        test::TempDir dir;
        StoreDatabase db(dir.path());
        Stage stage(size[0], size[1]);
        Scheduler scheduler;
        InputDispatcher input(stage);
        std::mt19937_64 seeded(3);
        // Runs without output lines and with an empty link callback, as only the layout matters
        // here.
        AppRatingPrompt prompt(stage, scheduler, db.open("RatingPrompt"),
                               AppRatingPrompt::Options{nullptr, {}, [] { return 50.0; }, [&] { return seeded(); }});
        // A single event is enough to bring up the gate.
        prompt.create(texts, {0, 1, 0, 10000});
        prompt.countEvent();
        ASSERT_TRUE(prompt.gateShowing());
        // The bounds are collected while the gate is up, because its numerals leave the stage once
        // the right one is tapped.
        std::vector<Rect> numerals;
        std::string right;
        for (size_t i = 0; i < GateCardArt::ChoiceNames.size(); ++i) {
            numerals.push_back(stage.findDescendant(GateCardArt::ChoiceNames[i])->getBounds(nullptr));
            if (prompt.gateQuestion().choices[i] == prompt.gateQuestion().answer) right = GateCardArt::ChoiceNames[i];
        }
        const Rect r = stage.findDescendant(right)->getBounds(nullptr);
        input.pointerDown(0, r.centre());
        input.pointerUp(0, r.centre());
        ASSERT_TRUE(prompt.answersShowing());
        const Rect screen{0, 0, double(size[0]), double(size[1])};
        for (const char* name : RatingCardArt::ButtonNames) {
            const Rect b = stage.findDescendant(name)->getBounds(nullptr);
            // Compares the area on the screen with the whole area. A 200 by 50 button reaching 10
            // past the right edge would give 190 * 50 = 9500 against 10000.
            EXPECT_EQ(b.intersected(screen).width * b.intersected(screen).height, b.width * b.height)
                << name << " is not wholly on the screen";
            for (const Rect& n : numerals) {
                const Rect both = b.intersected(n);
                // Both sides must be positive for an overlap; rectangles that merely share an edge
                // have an intersection of zero width or height and are allowed.
                EXPECT_FALSE(both.width > 0 && both.height > 0) << name << " lies over a numeral";
            }
        }
    }
    log::setQuiet(false);
}

TEST(GrownUpsGate, QuestionsAreNumbersInWordsAmongFourNumerals) {
    const std::pair<int, const char*> words[] = {{0, "zero"}, {7, "seven"}, {13, "thirteen"}, {20, "twenty"},
                                                 {21, "twenty-one"}, {47, "forty-seven"}, {99, "ninety-nine"}};
    for (const auto& [n, w] : words) EXPECT_EQ(numberInWords(n, "en"), w);
    std::mt19937_64 seeded(5);
    std::set<int> answersSeen;
    for (int i = 0; i < 300; ++i) {
        // The generator is captured by reference, so it moves on from one question to the next
        // instead of repeating the first.
        const GateQuestion q = drawGateQuestion([&] { return seeded(); });
        answersSeen.insert(q.answer);
        // Leaving out the tens keeps every answer a two-part word such as "forty-seven". From 21
        // to 99 that makes 79 - 7 = 72 possible answers.
        EXPECT_TRUE(q.answer >= 21 && q.answer <= 99 && q.answer % 10 != 0) << q.answer;
        EXPECT_EQ(q.words, numberInWords(q.answer, "en"));
        // A set drops duplicates, so a size of 4 means that the four numerals all differ.
        EXPECT_EQ(std::set<int>(q.choices.begin(), q.choices.end()).size(), 4u);
        EXPECT_EQ(std::count(q.choices.begin(), q.choices.end(), q.answer), 1);
        // The digits exchanged: 47 gives 74, which must then be among the choices. 31 gives 13,
        // below the range, so nothing is asked of it. 44 gives itself and is found once, as the
        // answer.
        const int swapped = (q.answer % 10) * 10 + q.answer / 10;
        if (swapped >= 21 && swapped % 10 != 0)
            EXPECT_EQ(std::count(q.choices.begin(), q.choices.end(), swapped), 1) << q.answer;
    }
    // 300 draws must reach more than 60 of the 72 possible answers, so a generator stuck on a few
    // numbers would fail.
    EXPECT_GT(answersSeen.size(), 60u);
    // The same seed, the same questions.
    std::mt19937_64 a(9), b(9);
    EXPECT_EQ(drawGateQuestion([&] { return a(); }).choices, drawGateQuestion([&] { return b(); }).choices);
}

TEST_F(AppRatingPromptTest, TheCardStaysAboveWhatTheAppAddsAfterIt) {
    StoreDatabase db(dir.path());
    auto prompt = makePrompt(db);
    for (int i = 0; i < 5; ++i)
        prompt->countEvent();
    // Added while the gate is up, so it starts out above the prompt's layer.
    stage.add<Container>().setName("victoryOverlay");
    // One step of about a frame lets the prompt bring its layer back to the end of the child list.
    scheduler.advanceTo(17);
    EXPECT_EQ(stage.getChildAt(stage.numChildren() - 1)->name(), AppRatingPrompt::LayerName);
}

}  // namespace
