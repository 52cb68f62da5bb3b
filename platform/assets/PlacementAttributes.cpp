/*
 * Turns the text of a child's view attributes into numbers, in two stages for keys. parseKeys
 * reads the text into sparse KeyAttributes, where a property that was not named stays unset;
 * resolveKeys then fills those gaps and applies the child's own placement, giving complete
 * PlacementKeys. Spans, counts and keys all go through viewNumber, so they accept the same range
 * of views. Nothing is kept between calls, and malformed text comes back as an empty optional or
 * in KeyList::error.
 */
#include "platform/assets/PlacementAttributes.h"

#include <algorithm>
#include <charconv>

#include "platform/assets/SvgScanner.h"

namespace pintalo {

namespace {

// After trimming, the whole text must be one integer: "3.5", "+3", "3a" and a value too big for
// int give nothing, and so do 0 and anything above kMaxViews.
std::optional<int> viewNumber(std::string_view text) {
    text = trimSpaces(text);
    int v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || end != text.data() + text.size() || text.empty() || v < 1 || v > kMaxViews)
        return std::nullopt;
    return v;
}

}  // namespace

std::optional<int> parseViewCount(std::string_view text) { return viewNumber(text); }

std::optional<ViewSpan> parseViewSpan(std::string_view text) {
    text = trimSpaces(text);
    // The first dash splits the text, and an empty side keeps ViewSpan's default: "-3" is 1 to 3,
    // "2-" runs to INT_MAX. In "1-3-5" the right side is "3-5", which viewNumber refuses.
    size_t dash = text.find('-');
    if (dash == std::string_view::npos) {
        auto v = viewNumber(text);
        if (!v) return std::nullopt;
        return ViewSpan{*v, *v};
    }
    std::string_view from = trimSpaces(text.substr(0, dash));
    std::string_view to = trimSpaces(text.substr(dash + 1));
    if (from.empty() && to.empty()) return std::nullopt;
    ViewSpan span;
    if (!from.empty()) {
        auto v = viewNumber(from);
        if (!v) return std::nullopt;
        span.first = *v;
    }
    if (!to.empty()) {
        auto v = viewNumber(to);
        if (!v) return std::nullopt;
        span.last = *v;
    }
    if (span.last < span.first) return std::nullopt;
    return span;
}

KeyList parseKeys(std::string_view text) {
    KeyList list;
    // A failure at any key also drops the keys read before it, so half an animation is never
    // returned.
    auto fail = [&](std::string why) {
        list.keys.clear();
        list.error = std::move(why);
        return list;
    };
    while (!trimSpaces(text).empty()) {
        size_t semi = text.find(';');
        std::string_view one = trimSpaces(text.substr(0, semi));
        text = semi == std::string_view::npos ? std::string_view{} : text.substr(semi + 1);
        // Empty pieces are skipped, so a trailing or doubled semicolon does no harm.
        if (one.empty()) continue;
        // The view number, then name=value pairs.
        size_t space = 0;
        while (space < one.size() && !isSvgSpace(one[space])) ++space;
        auto view = viewNumber(one.substr(0, space));
        if (!view) return fail("key '" + std::string(one) + "' does not start with a view number");
        KeyAttributes key;
        key.view = *view;
        std::string_view rest = one.substr(space);
        while (!trimSpaces(rest).empty()) {
            rest = trimSpaces(rest);
            size_t end = 0;
            while (end < rest.size() && !isSvgSpace(rest[end])) ++end;
            std::string_view pair = rest.substr(0, end);
            rest = rest.substr(end);
            size_t eq = pair.find('=');
            if (eq == std::string_view::npos) return fail("key property '" + std::string(pair) + "' has no '='");
            std::string_view name = pair.substr(0, eq);
            auto value = parseNumber(pair.substr(eq + 1));
            if (!value) return fail("key property '" + std::string(pair) + "' has no number");
            // Pairs apply from left to right, so "s=2 sx=3" ends with scaleX 3 and scaleY 2.
            if (name == "x") key.x = value;
            else if (name == "y") key.y = value;
            else if (name == "sx") key.scaleX = value;
            else if (name == "sy") key.scaleY = value;
            else if (name == "s") key.scaleX = key.scaleY = value;
            else if (name == "r") key.rotation = value;
            else if (name == "a") key.alpha = std::clamp(*value, 0.0, 1.0);
            else return fail("unknown key property '" + std::string(name) + "'");
        }
        if (!list.keys.empty() && key.view < list.keys.back().view)
            return fail("key views must increase (view " + std::to_string(key.view) + ")");
        if (!list.keys.empty() && key.view == list.keys.back().view) {
            // A view named twice counts once, the later values winning.
            KeyAttributes& same = list.keys.back();
            // Only properties the repeat names are copied: "1 x=5 a=0; 1 a=1" leaves one key with
            // x=5 and a=1.
            for (auto [from, to] : {std::pair{&key.x, &same.x}, std::pair{&key.y, &same.y},
                                    std::pair{&key.scaleX, &same.scaleX}, std::pair{&key.scaleY, &same.scaleY},
                                    std::pair{&key.rotation, &same.rotation}, std::pair{&key.alpha, &same.alpha}})
                if (*from) *to = *from;
            continue;
        }
        list.keys.push_back(key);
    }
    return list;
}

std::vector<PlacementKey> resolveKeys(const std::vector<KeyAttributes>& keys, const PlacementKey& base) {
    std::vector<PlacementKey> out;
    // These running values are relative to base and are combined with it afresh for each key, so
    // offsets do not pile up. With base.x 10, "1 x=5; 3 a=0; 5 x=0" gives x 15, 15, 10, and alpha
    // stays 0 at view 5.
    double x = 0, y = 0, sx = 1, sy = 1, r = 0, a = 1;
    for (const auto& k : keys) {
        x = k.x.value_or(x);
        y = k.y.value_or(y);
        sx = k.scaleX.value_or(sx);
        sy = k.scaleY.value_or(sy);
        r = k.rotation.value_or(r);
        a = k.alpha.value_or(a);
        out.push_back({k.view, base.x + x, base.y + y, base.scaleX * sx, base.scaleY * sy, base.rotation + r,
                       base.alpha * a});
    }
    return out;
}

}  // namespace pintalo
