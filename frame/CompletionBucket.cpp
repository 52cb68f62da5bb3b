#include "frame/CompletionBucket.h"

#include <cmath>

namespace pintalo {

namespace {

const char* const kBands[] = {" 1 - 10",  " 11 - 20", " 21 - 30", " 31 - 40", " 41 - 50",
                              " 51 - 60", " 61 - 70", " 71 - 80", " 81 - 90"};

std::string restIsHundredLabel(double p) {
    // Open bands: 0 < p < 11, 10 < p < 21, ...; the first that matches wins.
    for (int i = 0; i < 9; ++i)
        if (p > i * 10 && p < i * 10 + 11) return kBands[i];
    if (p > 90 && p < 100) return " 91 - 99";
    return " 100";  // 100 or more, 0 or less, or undefined
}

std::optional<std::string> undefinedIsSilentLabel(double p) {
    if (p == 0) return " 0";
    for (int i = 0; i < 9; ++i)
        if (p > i * 10 && p <= i * 10 + 10) return kBands[i];
    if (p == 100) return " 100";
    if (p > 90) return " 91 - 100";
    return std::nullopt;  // negative or undefined
}

}  // namespace

std::optional<std::string> completionBucket(BucketRule rule, Percent percent, const BucketInput& in) {
    double p = in.done * 100.0 / in.total;  // NaN or infinite when total is 0
    if (percent == Percent::Whole) {
        // A whole-number p of an undefined ratio is 0, as an integer conversion gives it.
        p = std::isfinite(p) ? std::trunc(p) : 0;
    }
    if (rule == BucketRule::RestIsHundred) {
        if (in.done == in.startValue) return " 0";
        return restIsHundredLabel(p);
    }
    return undefinedIsSilentLabel(p);
}

}  // namespace pintalo
