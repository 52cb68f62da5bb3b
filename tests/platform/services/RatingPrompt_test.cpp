/*
 * Drives the rating prompt from its stored counts up to the taps that answer it. The first tests
 * feed launches, events, answers and days to RatingConditions over a StoreDatabase with a hand-set
 * clock, and ask whether the prompt is due. The fixture's tests put AppRatingPrompt over the same
 * kind of store, add a stage, a scheduler and made-up pointer input, and read the outcome from the
 * reported answers, the opened addresses and the printed lines. Stores live in temporary
 * directories, so counts carry over only where a test opens the same one again.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "platform/anim/Scheduler.h"
#include "platform/backend/OutputLines.h"
#include "platform/display/Stage.h"
#include "platform/input/InputDispatcher.h"
#include "platform/log/Log.h"
#include "platform/services/AppRatingPrompt.h"
#include "platform/services/RatingCardArt.h"
#include "platform/services/RatingConditions.h"
#include "platform/store/StoreDatabase.h"
#include "shell/services/TempDir.h"

using namespace pintalo;

namespace {

// The id comes back in the opened store address and, with all the texts, in the printed create
// line, so a change here must be matched in the expected strings below.
const RatingPromptTexts kTexts{"org.example.app", "Title?", "Message!", {"Yes", "Feedback", "Later"}};

TEST(RatingConditions, TheFourNumbersAreDaysEventsLaunchesAndDaysAfterLater) {
    struct Step {
        enum Kind { Launch, Event, Answer, Day } kind;
        double value = 0;  // Day: the new date; Answer: 0 rate, 1 later, 2 never
    };
    struct Case {
        std::string what;
        // A zero asks for nothing, and a single shortfall holds the prompt back: with {0, 5, 0,
        // 10000} four events are not enough though days and launches ask for 0. The last number
        // counts only after a Later answer, so 10000 does not stop the fifth event.
        std::array<double, 4> numbers;
        std::vector<Step> steps;
        bool met;
    };
    // The clock starts at day 10 and the launch falls on it, so Day 11 is one day later and Day 12
    // two. Reaching the number exactly is enough. Rate and Never hold even at day 5000 with all
    // numbers at zero.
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
        test::TempDir dir;
        StoreDatabase db(dir.path());
        double today = 10;
        // The clock captures today by reference, so a Day step takes effect without a call on
        // conditions.
        RatingConditions conditions(db.open("RatingPrompt"), [&] { return today; });
        conditions.configure(c.numbers);
        // The order must match the answer codes in Step::value, which index this array.
        const RatingAnswer answers[] = {RatingAnswer::Rate, RatingAnswer::Later, RatingAnswer::Never};
        for (const Step& s : c.steps) {
            switch (s.kind) {
            case Step::Launch: conditions.countLaunch(); break;
            case Step::Event: conditions.countEvent(); break;
            case Step::Answer: conditions.recordAnswer(answers[int(s.value)]); break;
            case Step::Day: today = s.value; break;
            }
        }
        // EXPECT rather than ASSERT lets the remaining cases run and the quiet flag be reset after
        // the loop.
        EXPECT_EQ(conditions.met(), c.met) << c.what;
    }
    log::setQuiet(false);
}

// Text under a number's key and a negative count both read as 0, and counting goes on from there:
// the first event after "many" gives 1.
TEST(RatingConditions, DamagedCountsReadAsZero) {
    test::TempDir dir;
    StoreDatabase db(dir.path());
    KeyValueStore& store = db.open("RatingPrompt");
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
    // Bad counts fall back to 0 and bad days to today, so a lost date starts its wait afresh.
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
        store.set(c.key, c.stored);
        // Must exist before the conditions are made, as the repair and its log line happen in
        // their constructor.
        log::CaptureForTest capture;
        RatingConditions conditions(store, [&] { return today; });
        EXPECT_EQ(capture.count("out of range"), 1);
        // The default of -1 differs from both repaired values, 0 and 20000, so a key that was
        // merely removed would fail here.
        EXPECT_EQ(store.getNumber(c.key, -1), c.after);
        // One launch of three and one event of five must still fall short, which shows that the
        // damaged number does not count towards the prompt.
        conditions.configure({0, 5, 3, 10000});
        conditions.countLaunch();
        conditions.countEvent();
        EXPECT_EQ(conditions.launches(), 1);
        EXPECT_EQ(conditions.events(), 1);
        EXPECT_FALSE(conditions.met());
        RatingConditions again(store, [&] { return today; });
        EXPECT_EQ(capture.count("out of range"), 1) << "put right for good";
    }
    // The largest plausible count stays, and counting on stops there.
    test::TempDir dir;
    StoreDatabase db(dir.path());
    KeyValueStore& store = db.open("RatingPrompt");
    // Unlike 2147483647 above, 1e6 is kept, and one more launch leaves it at 1000000.
    store.set(RatingConditions::LaunchesKey, 1e6);
    RatingConditions conditions(store, [] { return 1.0; });
    conditions.countLaunch();
    EXPECT_EQ(conditions.launches(), 1000000);
}

// Member order matters: lines is built on out and input on stage, so both must be declared after
// what they use. Prompts are locals of the tests, so they go before the fixture members their
// callbacks write to.
class AppRatingPromptTest : public ::testing::Test {
protected:
    AppRatingPromptTest() : stage(540, 960), lines(out), input(stage) { log::setQuiet(true); }
    ~AppRatingPromptTest() override { log::setQuiet(false); }

    // The caller owns the database and must declare it before the prompt, so that the store
    // outlives it. With these numbers the fifth event raises the card, whatever the launches.
    std::unique_ptr<AppRatingPrompt> makePrompt(StoreDatabase& db) {
        auto p = std::make_unique<AppRatingPrompt>(
            stage, scheduler, db.open("RatingPrompt"),
            AppRatingPrompt::Options{&lines, [this](const std::string& u) { urls.push_back(u); }, [] { return 50.0; }});
        p->onAnswer([this](RatingAnswer a) { answers.push_back(ratingAnswerName(a)); });
        p->create(kTexts, {0, 5, 0, 10000});
        return p;
    }
    void tapAt(Point p) {
        input.pointerDown(0, p);
        input.pointerUp(0, p);
    }
    void tapButton(const std::string& name) {
        DisplayObject* button = stage.findDescendant(name);
        // A failed ASSERT leaves only this helper, not the calling test, which goes on without a
        // tap.
        ASSERT_NE(button, nullptr) << name;
        Rect r = button->getBounds(nullptr);
        Point centre{r.x + r.width / 2, r.y + r.height / 2};
        input.pointerDown(0, centre);
        input.pointerUp(0, centre);
    }

    test::TempDir dir;
    Stage stage;
    Scheduler scheduler;
    std::ostringstream out;
    OutputLines lines;
    InputDispatcher input;
    std::vector<std::string> urls;
    std::vector<std::string> answers;
};

// The inner block closes prompt and database before the same directory is opened again. Three
// events before the restart and two after make five, so the fourth leaves the card down and the
// fifth shows it.
TEST_F(AppRatingPromptTest, LaunchesAndEventsAddUpAcrossRestarts) {
    {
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
    prompt->countEvent();
    EXPECT_FALSE(prompt->showing());
    prompt->countEvent();
    EXPECT_TRUE(prompt->showing());
    // Showing the card is itself reported through the answer callback, before any button is
    // tapped.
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
        // Each case needs its own store, or the counts and the answer of the one before would
        // decide whether the card appears.
        test::TempDir caseDir;
        StoreDatabase db(caseDir.path());
        auto prompt = makePrompt(db);
        // These belong to the fixture and would otherwise still hold the previous case's entries.
        answers.clear();
        urls.clear();
        for (int i = 0; i < 5; ++i)
            prompt->countEvent();
        ASSERT_TRUE(prompt->showing());
        tapAt({5, 5});  // the dimmed screen: no answer
        EXPECT_TRUE(prompt->showing());
        tapButton(c.button);
        EXPECT_FALSE(prompt->showing()) << c.button;
        EXPECT_EQ(answers, (std::vector<std::string>{"shown", c.answer}));
        // ASSERT keeps a missing address from being read as urls[0] below.
        ASSERT_EQ(urls.size(), c.urls);
        if (c.urls) {
            EXPECT_EQ(urls[0], "https://play.google.com/store/apps/details?id=org.example.app");
        }
        EXPECT_EQ(stage.findDescendant(AppRatingPrompt::CardName), nullptr);
    }
}

// The whole output is compared, so the two refused commands must print nothing. The fifth event's
// line comes before the show line it causes.
TEST_F(AppRatingPromptTest, EveryCallAndAnswerIsPrintedAndScriptsAnswerTheCard) {
    StoreDatabase db(dir.path());
    auto prompt = makePrompt(db);
    EXPECT_TRUE(prompt->command({"rate"}).failed()) << "no card is up";
    EXPECT_TRUE(prompt->command({"maybe"}).failed());
    prompt->appLaunched();
    for (int i = 0; i < 5; ++i)
        prompt->countEvent();
    EXPECT_FALSE(prompt->command({"never"}).failed());
    prompt->resetConditions();

    std::vector<std::string> expected = {"prompt\tcreate\torg.example.app\tTitle?\tMessage!\tYes\tFeedback\tLater\t0\t5\t0\t10000",
                                         "prompt\tlaunched"};
    for (int i = 0; i < 5; ++i)
        expected.push_back("prompt\tevent");
    for (const char* l : {"prompt\tshow", "prompt\tanswer\tnever", "prompt\treset"})
        expected.push_back(l);
    EXPECT_EQ(lines.lines(), expected);
    EXPECT_EQ(prompt->conditions().events(), 0);
}

TEST_F(AppRatingPromptTest, TheCardStaysAboveWhatTheAppAddsAfterIt) {
    StoreDatabase db(dir.path());
    auto prompt = makePrompt(db);
    for (int i = 0; i < 5; ++i)
        prompt->countEvent();
    // Added last, this container would be drawn over the card; once the clock has moved on, the
    // prompt's layer must be the last child again.
    stage.add<Container>().setName("victoryOverlay");
    scheduler.advanceTo(17);
    EXPECT_EQ(stage.getChildAt(stage.numChildren() - 1)->name(), AppRatingPrompt::LayerName);
}

}  // namespace
