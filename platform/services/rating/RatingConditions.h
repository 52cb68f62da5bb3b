#pragma once
// When the rating prompt may ask, from its four condition numbers and what it has counted.
// The counts live in a key-value store, so that launches and events add up across restarts.
//
// The four numbers, in the order they are given:
//   0  days since the first launch before the prompt may ask;
//   1  significant events (completed models) counted before it may ask;
//   2  launches counted before it may ask;
//   3  days to wait after a "later" answer before asking again.
// The prompt may ask once all of 0, 1 and 2 are met. After "rate" or "never" it does not ask
// again until the conditions are reset; after "later" it asks again once number 3 of days
// has passed and 0, 1 and 2 still hold. Stored numbers out of range (a damaged store) are
// logged and put right when the conditions are made.

#include <array>
#include <functional>
#include <string>

namespace pintalo {

class KeyValueStore;
enum class RatingAnswer;

class RatingConditions {
public:
    // `today` gives the current time in days (fractions allowed).
    RatingConditions(KeyValueStore& store, std::function<double()> today);

    void configure(const std::array<double, 4>& numbers);
    const std::array<double, 4>& numbers() const { return numbers_; }

    void countLaunch();
    void countEvent();
    void recordAnswer(RatingAnswer answer);
    // As on a first launch: no launches, no events, no answer, the first launch is now.
    void reset();

    bool met() const;
    int launches() const;
    int events() const;

    // Store keys.
    static constexpr const char* FirstLaunchKey = "firstLaunchDay";
    static constexpr const char* LaunchesKey = "launches";
    static constexpr const char* EventsKey = "events";
    static constexpr const char* AnswerKey = "answer";
    static constexpr const char* AnswerDayKey = "answerDay";

private:
    void repairStored();
    double firstLaunchDay();

    KeyValueStore& store_;
    std::function<double()> today_;
    std::array<double, 4> numbers_{0, 0, 0, 0};
};

}  // namespace pintalo
