#pragma once
// The question of the grown-ups' gate that stands before the rating prompt's answers (each of
// which leads out of the app): a number written in words, to be found among four numerals. A
// reading adult answers it at a glance; a child who cannot read yet can only guess.

#include <array>
#include <cstdint>
#include <functional>
#include <string>

namespace pintalo {

struct GateQuestion {
    int answer = 0;
    std::array<int, 4> choices{};  // the answer among three others, in the order shown
    std::string words;             // the answer in words: "forty-seven", "cuarenta y siete"
};

// A question drawn from `random` (the app's seeded generator): the answer is a two-digit
// number that needs two words (21 to 99, not a multiple of ten); one of the others is its
// digits swapped where that makes a different such number, so that a reader who only knows
// the digits cannot tell them apart by their look alone.
// The words are in `language` (see numberInWords); the numerals stay Western digits.
GateQuestion drawGateQuestion(const std::function<uint64_t()>& random, const std::string& language = "en");

}  // namespace pintalo
