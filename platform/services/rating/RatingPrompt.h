#pragma once
// The app-rating prompt: created once with its texts and four condition numbers, told of
// launches and of significant events, it decides by itself when to ask and reports the
// answer it was given.

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace pintalo {

enum class RatingAnswer {
    Rate,       // first label
    Later,      // second label
    Never,      // third label
    Shown,      // the prompt came up
    NoNetwork,  // the prompt could not be shown for lack of a network
};

const char* ratingAnswerName(RatingAnswer answer);  // "rate", "later", "never", "shown", "noNetwork"

struct RatingPromptTexts {
    std::string storeIdentifier;
    std::string title;
    std::string message;
    std::array<std::string, 3> labels;  // rate, later, never
};

class RatingPrompt {
public:
    using AnswerHandler = std::function<void(RatingAnswer)>;

    virtual ~RatingPrompt() = default;

    virtual bool isSupported() const = 0;
    // The four numbers are the conditions; see the implementation for how they are read.
    virtual void create(const RatingPromptTexts& texts, const std::array<double, 4>& conditions) = 0;
    virtual void appLaunched() = 0;
    virtual void countEvent() = 0;
    // Starts the conditions over, as on a first launch, and forgets earlier answers.
    virtual void resetConditions() = 0;
    virtual std::string version() const = 0;
    // Puts the grown-ups' gate before something else that leads out of the app (quitting a
    // kiosk): `passed` runs only when the gate is answered right; a prompt without a gate
    // runs it at once. Ignored (false) while the prompt or its gate is up.
    virtual bool askGrownUps(std::function<void()> passed) {
        passed();
        return true;
    }

    // Answers go to every handler, in subscription order.
    void onAnswer(AnswerHandler handler) {
        if (handler)
            handlers_.push_back(std::move(handler));
    }

protected:
    void report(RatingAnswer answer) {
        auto handlers = handlers_;
        for (auto& h : handlers)
            h(answer);
    }

private:
    std::vector<AnswerHandler> handlers_;
};

}  // namespace pintalo
