/*
 * Builds one gate question from a single generator: the answer first, then three different wrong
 * numerals, then the order shown, so the same run of random values gives the same question.
 */
#include "platform/services/rating/GrownUpsGate.h"

#include <algorithm>

#include "platform/i18n/NumberWords.h"

namespace pintalo {

namespace {

bool twoWords(int n) { return n >= 21 && n <= 99 && n % 10 != 0; }

}  // namespace

GateQuestion drawGateQuestion(const std::function<uint64_t()>& random, const std::string& language) {
    // The two-word numbers, 21 to 99 less the tens: 72 of them.
    auto pick = [&] {
        int n = 0;
        do n = 21 + static_cast<int>(random() % 79);
        while (!twoWords(n));
        return n;
    };
    GateQuestion q;
    q.answer = pick();
    std::array<int, 4> choices{q.answer, 0, 0, 0};
    int filled = 1;
    auto taken = [&](int n) { return std::find(choices.begin(), choices.begin() + filled, n) != choices.begin() + filled; };
    // 47 gives 74. 21 gives 12, which twoWords refuses, and 44 gives itself, already taken; in
    // both cases the loop below draws all three other numerals.
    const int swapped = (q.answer % 10) * 10 + q.answer / 10;
    if (twoWords(swapped) && !taken(swapped)) choices[filled++] = swapped;
    while (filled < 4) {
        const int n = pick();
        if (!taken(n)) choices[filled++] = n;
    }
    // The order shown: a shuffle by the same generator.
    for (int i = 3; i > 0; --i) std::swap(choices[i], choices[random() % static_cast<uint64_t>(i + 1)]);
    q.choices = choices;
    q.words = numberInWords(q.answer, language);
    return q;
}

}  // namespace pintalo
