/*
 * Decides whether the user may be asked for a rating, from counts, days and the last answer kept
 * in a key-value store. The counting and recording methods write to the store; met() only reads it
 * and compares what it finds with the four numbers given to configure(). Apart from those numbers
 * nothing is cached here, so met() reflects the store's current content.
 */
#include "platform/services/RatingConditions.h"

#include <cmath>

#include "platform/services/RatingPrompt.h"
#include "platform/store/KeyValueStore.h"

namespace pintalo {

namespace {
// A stored count that is negative or not a number (a damaged store) reads as zero.
int countOf(const KeyValueStore& store, const char* key) {
    double v = store.getNumber(key, 0);
    return std::isfinite(v) && v > 0 ? static_cast<int>(v) : 0;
}
}  // namespace

RatingConditions::RatingConditions(KeyValueStore& store, std::function<double()> today)
    : store_(store), today_(std::move(today)) {}

// The numbers are, in order: days since first launch, events, launches, and days to wait after
// "later". A negative or non-finite one becomes 0, a threshold that any count satisfies.
void RatingConditions::configure(const std::array<double, 4>& numbers) {
    for (size_t i = 0; i < numbers.size(); ++i)
        numbers_[i] = std::isfinite(numbers[i]) && numbers[i] > 0 ? numbers[i] : 0;
}

double RatingConditions::firstLaunchDay() {
    double now = today_();
    double first = store_.getNumber(FirstLaunchKey, NAN);
    if (!std::isfinite(first) || first > now) {
        // Missing, damaged, or in the future (the clock was set back): start from now.
        store_.set(FirstLaunchKey, now);
        return now;
    }
    return first;
}

void RatingConditions::countLaunch() {
    // Called for its side effect: without a stored first day, met() would measure from today and
    // see 0 days.
    firstLaunchDay();
    store_.set(LaunchesKey, countOf(store_, LaunchesKey) + 1);
}

void RatingConditions::countEvent() {
    firstLaunchDay();
    store_.set(EventsKey, countOf(store_, EventsKey) + 1);
}

void RatingConditions::recordAnswer(RatingAnswer answer) {
    if (answer != RatingAnswer::Rate && answer != RatingAnswer::Later && answer != RatingAnswer::Never)
        return;
    store_.set(AnswerKey, ratingAnswerName(answer));
    store_.set(AnswerDayKey, today_());
}

void RatingConditions::reset() {
    store_.set(FirstLaunchKey, today_());
    store_.set(LaunchesKey, 0);
    store_.set(EventsKey, 0);
    store_.remove(AnswerKey);
    store_.remove(AnswerDayKey);
}

int RatingConditions::launches() const { return countOf(store_, LaunchesKey); }
int RatingConditions::events() const { return countOf(store_, EventsKey); }

bool RatingConditions::met() const {
    double now = today_();
    std::string answer = store_.getText(AnswerKey);
    if (answer == "rate" || answer == "never")
        return false;
    // With a wait of 7, "later" answered on day 103 blocks day 109 (6 < 7) and lets day 110
    // through to the tests below.
    if (answer == "later") {
        double day = store_.getNumber(AnswerDayKey, now);
        if (!std::isfinite(day) || now - day < numbers_[3])
            return false;
    }
    double first = store_.getNumber(FirstLaunchKey, now);
    if (!std::isfinite(first))
        first = now;
    return now - first >= numbers_[0] && events() >= numbers_[1] && launches() >= numbers_[2];
}

}  // namespace pintalo
