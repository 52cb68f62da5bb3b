#pragma once
// The package attributes that place a child on its clip's timeline: `data-views` (the span of
// views it exists in) and `data-keys` (its animation across views).

#include <climits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/display/Symbol.h"

namespace pintalo {

// Views are numbered from 1; larger numbers than this are refused as typing slips.
constexpr int kMaxViews = 100000;

struct ViewSpan {
    int first = 1;
    int last = INT_MAX;
};

// "2" (only view 2), "1-3", "2-" (from view 2 on), "-3" (up to view 3). Nothing when malformed.
std::optional<ViewSpan> parseViewSpan(std::string_view text);

// A whole positive view count ("3"), or nothing.
std::optional<int> parseViewCount(std::string_view text);

// One key as written: a view and the properties it names.
struct KeyAttributes {
    int view = 1;
    std::optional<double> x, y, scaleX, scaleY, rotation, alpha;
};

struct KeyList {
    std::vector<KeyAttributes> keys;  // in view order
    std::string error;                // empty when all was read; otherwise the keys are unusable
};

// "1 s=0 a=0; 8 s=1.2 a=1; 12 s=1". Views must not go back; a view named twice is one key
// with the later values winning.
KeyList parseKeys(std::string_view text);

// The keys on top of the child's own placement: x and y add to its position, scales multiply
// its scale, rotation adds to its rotation, alpha multiplies its opacity. A property a key
// does not name keeps the previous key's value (the first key starts from no change).
std::vector<PlacementKey> resolveKeys(const std::vector<KeyAttributes>& keys, const PlacementKey& base);

}  // namespace pintalo
