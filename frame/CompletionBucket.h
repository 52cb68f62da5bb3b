#pragma once
// The completion bucket: how far the child got in a model, as the label sent with the
// model's name when the model is left.

#include <optional>
#include <string>

namespace pintalo {

enum class BucketRule {
    RestIsHundred,      // bands 1-10 ... 91-99, " 100" for everything else; " 0" when nothing was done
    UndefinedIsSilent,  // bands 1-10 ... 91-100, " 100" exactly at 100; no label when p is undefined
};

enum class Percent { Whole, Real };  // whether p is cut to a whole number

struct BucketInput {
    double done = 0;
    double total = 0;
    double startValue = 0;  // rule RestIsHundred: the value of `done` when nothing has been done
};

// The label, beginning with one blank; nothing when no event should be sent.
std::optional<std::string> completionBucket(BucketRule rule, Percent percent, const BucketInput& in);

}  // namespace pintalo
