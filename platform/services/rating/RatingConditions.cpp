#include "platform/services/rating/RatingConditions.h"

#include <algorithm>
#include <cmath>

#include "platform/log/Log.h"
#include "platform/services/rating/RatingPrompt.h"
#include "platform/store/KeyValueStore.h"
#include "platform/store/StoreValue.h"

namespace pintalo {

namespace {

// No child launches the app or completes a model a million times: a count beyond this, like a
// negative one or one that is not a number, comes from a damaged store.
constexpr double kMaxCount = 1e6;
// Days since the epoch beyond this (about the year 30000) are damage too.
constexpr double kMaxDay = 1e7;

bool plausibleCount(double v) { return std::isfinite(v) && v >= 0 && v <= kMaxCount; }

// A stored count, always within 0 and kMaxCount, so adding one or converting it is safe.
int countOf(const KeyValueStore& store, const char* key) {
    const double v = store.getNumber(key, 0);
    return plausibleCount(v) ? static_cast<int>(v) : 0;
}

}  // namespace

RatingConditions::RatingConditions(KeyValueStore& store, std::function<double()> today)
    : store_(store), today_(std::move(today)) {
    repairStored();
}

// Numbers out of range in the store are put right once, each with a log line, so that every
// later step counts and compares plain, safe numbers.
void RatingConditions::repairStored() {
    const double now = today_();
    auto damaged = [&](const char* key, const std::string& then) {
        const auto value = store_.get(key);
        log::debug(std::string("rating prompt: stored ") + key + " = " + (value ? toJson(*value) : "null") +
                   " is out of range; " + then);
    };
    for (const char* key : {LaunchesKey, EventsKey}) {
        if (!store_.has(key) || plausibleCount(store_.getNumber(key, 0))) continue;
        damaged(key, "counted from 0");
        store_.set(key, 0);
    }
    for (const char* key : {FirstLaunchKey, AnswerDayKey}) {
        if (!store_.has(key)) continue;
        const double day = store_.getNumber(key, NAN);
        if (std::isfinite(day) && day >= 0 && day <= std::max(now, kMaxDay)) continue;
        damaged(key, "taken as today");
        store_.set(key, now);
    }
}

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
    firstLaunchDay();
    store_.set(LaunchesKey, std::min<int>(countOf(store_, LaunchesKey) + 1, kMaxCount));
}

void RatingConditions::countEvent() {
    firstLaunchDay();
    store_.set(EventsKey, std::min<int>(countOf(store_, EventsKey) + 1, kMaxCount));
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
