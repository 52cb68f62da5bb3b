/*
 * Reads colours, paints and opacities from text and folds an element's declared properties into
 * its style. Declarations collects names and values in order, and applyDeclarations looks each
 * known property up and hands the value to the matching parser. The parsers return nothing for
 * text they cannot read; applyDeclarations then keeps the value already in the style and notes the
 * problem. Declarations stores views, so the source text has to outlive it.
 */
#include "platform/assets/SvgStyle.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "platform/assets/SvgScanner.h"

namespace pintalo {

namespace {

std::string lowered(std::string_view s) {
    std::string out(s);
    // The unsigned char parameter matters: tolower is undefined for negative values, which a plain
    // char may hold for non-ASCII bytes.
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

// Names are compared with lowered text, so an entry must be in small letters to be found.
struct NamedColor {
    const char* name;
    uint32_t rgb;
};

// The basic colour keywords, and a few more that artists type by hand.
constexpr NamedColor kNamedColors[] = {
    {"black", 0x000000},  {"silver", 0xC0C0C0}, {"gray", 0x808080},     {"grey", 0x808080},
    {"white", 0xFFFFFF},  {"maroon", 0x800000}, {"red", 0xFF0000},      {"purple", 0x800080},
    {"fuchsia", 0xFF00FF}, {"magenta", 0xFF00FF}, {"green", 0x008000},  {"lime", 0x00FF00},
    {"olive", 0x808000},  {"yellow", 0xFFFF00}, {"navy", 0x000080},     {"blue", 0x0000FF},
    {"teal", 0x008080},   {"aqua", 0x00FFFF},   {"cyan", 0x00FFFF},     {"orange", 0xFFA500},
    {"pink", 0xFFC0CB},   {"brown", 0xA52A2A},  {"gold", 0xFFD700},     {"violet", 0xEE82EE},
    {"indigo", 0x4B0082}, {"lightgray", 0xD3D3D3}, {"lightgrey", 0xD3D3D3}, {"darkgray", 0xA9A9A9},
    {"darkgrey", 0xA9A9A9}, {"skyblue", 0x87CEEB}, {"tomato", 0xFF6347}, {"coral", 0xFF7F50},
};

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// One channel of rgb(): a number 0-255 or a percentage.
std::optional<double> channel(SvgScanner& s) {
    s.skipSpaces();
    auto v = s.number();
    if (!v) return std::nullopt;
    // Channels are kept as 0 to 1: 255 and 100% both give 1, and 300 is clamped to 1.
    double value = *v / 255.0;
    // The '%' has to follow the number directly.
    if (s.peek() == '%') {
        s.advance();
        value = *v / 100.0;
    }
    return std::clamp(value, 0.0, 1.0);
}

}  // namespace

// "50%" gives 0.5 and "1.7" is clamped to 1. parseNumber trims again, so a space before the '%' is
// accepted.
std::optional<double> parseOpacity(std::string_view text) {
    text = trimSpaces(text);
    bool percent = !text.empty() && text.back() == '%';
    if (percent) text.remove_suffix(1);
    auto v = parseNumber(text);
    if (!v) return std::nullopt;
    return std::clamp(percent ? *v / 100.0 : *v, 0.0, 1.0);
}

std::optional<Color> parseColor(std::string_view text) {
    text = trimSpaces(text);
    if (text.empty()) return std::nullopt;
    if (text.front() == '#') {
        std::string_view hex = text.substr(1);
        int d[8];
        // Checked before the digits are read, which also keeps them within d.
        if (hex.size() != 3 && hex.size() != 4 && hex.size() != 6 && hex.size() != 8) return std::nullopt;
        for (size_t i = 0; i < hex.size(); ++i)
            if ((d[i] = hexDigit(hex[i])) < 0) return std::nullopt;
        if (hex.size() <= 4) {
            // A short digit stands for itself doubled: 'f' is 15 * 17 = 255, the same as "ff", and
            // '8' is 136, the same as "88".
            Color c{d[0] * 17 / 255.0, d[1] * 17 / 255.0, d[2] * 17 / 255.0, 1};
            if (hex.size() == 4) c.a = d[3] * 17 / 255.0;
            return c;
        }
        Color c{(d[0] * 16 + d[1]) / 255.0, (d[2] * 16 + d[3]) / 255.0, (d[4] * 16 + d[5]) / 255.0, 1};
        if (hex.size() == 8) c.a = (d[6] * 16 + d[7]) / 255.0;
        return c;
    }
    std::string lower = lowered(text);
    if (lower.rfind("rgb(", 0) == 0 || lower.rfind("rgba(", 0) == 0) {
        bool withAlpha = lower[3] == 'a';
        // lower has the same length as text, so a prefix found in one can be cut off the other.
        SvgScanner s(std::string_view(text).substr(withAlpha ? 5 : 4));
        Color c;
        auto r = channel(s);
        s.skipSeparators();
        auto g = channel(s);
        s.skipSeparators();
        auto b = channel(s);
        if (!r || !g || !b) return std::nullopt;
        c = {*r, *g, *b, 1};
        // skipSeparators would swallow the comma that announces the alpha value, so just spaces
        // are skipped here.
        s.skipSpaces();
        // Alpha is optional for both spellings and may follow a comma or a slash: "rgb(255 0 0 /
        // 50%)" gives red with alpha 0.5.
        if (s.peek() == ',' || s.peek() == '/') {
            s.advance();
            s.skipSpaces();
            auto a = s.number();
            if (!a) return std::nullopt;
            double alpha = *a;
            if (s.peek() == '%') {
                s.advance();
                alpha /= 100;
            }
            c.a = std::clamp(alpha, 0.0, 1.0);
        }
        // The bracket must close and nothing may follow it, otherwise the whole colour is refused.
        if (!s.accept(')')) return std::nullopt;
        s.skipSpaces();
        if (!s.atEnd()) return std::nullopt;
        return c;
    }
    for (const auto& n : kNamedColors)
        if (lower == n.name) return Color::fromRgb(n.rgb);
    return std::nullopt;
}

// Keywords are matched in lowered text, but the id of a reference is cut from the original, as its
// case matters. For "url(#a) red" the result has url "a" and red as its fallback.
std::optional<PaintSource> parsePaint(std::string_view text) {
    text = trimSpaces(text);
    std::string lower = lowered(text);
    if (lower == "none" || lower == "transparent") return PaintSource::none();
    if (lower == "currentcolor") {
        PaintSource p;
        // The keyword is kept as a kind, not turned into a colour here, so it does not matter
        // whether `color` is applied before or after it.
        p.kind = PaintSource::Kind::CurrentColor;
        return p;
    }
    if (lower.rfind("url(", 0) == 0) {
        size_t close = text.find(')');
        if (close == std::string_view::npos) return std::nullopt;
        std::string_view ref = trimSpaces(text.substr(4, close - 4));
        // The length test keeps a lone quote from counting as both the opening and the closing
        // one.
        if (ref.size() >= 2 && (ref.front() == '\'' || ref.front() == '"') && ref.back() == ref.front())
            ref = ref.substr(1, ref.size() - 2);
        // Just references within the same document, written with '#', are accepted.
        if (ref.empty() || ref.front() != '#') return std::nullopt;
        PaintSource p;
        p.kind = PaintSource::Kind::Url;
        p.url = std::string(ref.substr(1));
        std::string_view rest = trimSpaces(text.substr(close + 1));
        // A fallback that cannot be read leaves hasFallback false; the reference itself still
        // stands.
        if (!rest.empty()) {
            if (lowered(rest) == "none") {
                p.hasFallback = true;
                p.fallbackNone = true;
            } else if (auto c = parseColor(rest)) {
                p.hasFallback = true;
                p.fallback = *c;
            }
        }
        return p;
    }
    if (auto c = parseColor(text)) return PaintSource::of(*c);
    return std::nullopt;
}

// Stores the views untrimmed. Order counts, since get() prefers later entries: add the
// presentation attributes before calling addStyleText.
void Declarations::add(std::string_view name, std::string_view value) { items_.emplace_back(name, value); }

void Declarations::addStyleText(std::string_view style) {
    while (!style.empty()) {
        size_t end = style.find(';');
        // Without a semicolon, end is npos and substr takes the rest, so the last declaration
        // needs none.
        std::string_view decl = style.substr(0, end);
        style = end == std::string_view::npos ? std::string_view{} : style.substr(end + 1);
        size_t colon = decl.find(':');
        // A piece without a colon, such as the blank after a final semicolon, is passed over and
        // the rest is still read.
        if (colon == std::string_view::npos) continue;
        std::string_view name = trimSpaces(decl.substr(0, colon));
        std::string_view value = trimSpaces(decl.substr(colon + 1));
        if (size_t bang = value.find('!'); bang != std::string_view::npos) value = trimSpaces(value.substr(0, bang));
        if (!name.empty()) items_.emplace_back(name, value);
    }
}

std::optional<std::string_view> Declarations::get(std::string_view name) const {
    // Searches from the back, so a repeated name yields its latest value: after "fill: red; fill:
    // blue" the answer is blue.
    for (auto it = items_.rbegin(); it != items_.rend(); ++it)
        if (it->first == name) return it->second;
    return std::nullopt;
}

// The style must come in holding the parent's values, because a property that is absent,
// unreadable or "inherit" is left as it is. Problems are appended, so one list can gather those of
// many elements.
void applyDeclarations(InheritedStyle& style, const Declarations& d, std::vector<std::string>& problems) {
    auto value = [&](const char* name) -> std::optional<std::string_view> {
        auto v = d.get(name);
        if (!v || trimSpaces(*v) == "inherit") return std::nullopt;
        return trimSpaces(*v);
    };
    auto bad = [&](const char* name, std::string_view v) { problems.push_back(std::string(name) + ": '" + std::string(v) + "'"); };

    if (auto v = value("color")) {
        if (auto c = parseColor(*v)) style.color = *c;
        else bad("color", *v);
    }
    // Fill and stroke follow the same rules, so one loop writes to either through a pointer.
    for (auto [name, target] : {std::pair{"fill", &style.fill}, std::pair{"stroke", &style.stroke}}) {
        if (auto v = value(name)) {
            if (auto p = parsePaint(*v)) *target = *p;
            else bad(name, *v);
        }
    }
    if (auto v = value("stroke-width")) {
        std::string_view n = *v;
        // The one unit taken off is "px". "2em" fails in parseNumber, which wants the whole text
        // used, and is reported.
        if (n.size() > 2 && n.substr(n.size() - 2) == "px") n.remove_suffix(2);
        auto w = parseNumber(n);
        if (w && *w >= 0) style.strokeWidth = *w;
        else bad("stroke-width", *v);
    }
    if (auto v = value("stroke-linecap")) {
        if (*v == "butt") style.cap = LineCap::Butt;
        else if (*v == "round") style.cap = LineCap::Round;
        else if (*v == "square") style.cap = LineCap::Square;
        else bad("stroke-linecap", *v);
    }
    if (auto v = value("stroke-linejoin")) {
        // The two newer join styles are drawn as a plain miter rather than reported.
        if (*v == "miter" || *v == "miter-clip" || *v == "arcs") style.join = LineJoin::Miter;
        else if (*v == "round") style.join = LineJoin::Round;
        else if (*v == "bevel") style.join = LineJoin::Bevel;
        else bad("stroke-linejoin", *v);
    }
    if (auto v = value("fill-rule")) {
        if (*v == "nonzero") style.fillRule = FillRule::NonZero;
        else if (*v == "evenodd") style.fillRule = FillRule::EvenOdd;
        else bad("fill-rule", *v);
    }
    for (auto [name, target] : {std::pair{"fill-opacity", &style.fillOpacity}, std::pair{"stroke-opacity", &style.strokeOpacity}}) {
        if (auto v = value(name)) {
            if (auto o = parseOpacity(*v)) *target = *o;
            else bad(name, *v);
        }
    }
    if (auto v = value("font-size")) {
        std::string_view n = *v;
        if (n.size() > 2 && n.substr(n.size() - 2) == "px") n.remove_suffix(2);
        auto s = parseNumber(n);
        // Zero is refused here, whereas a stroke width of zero is accepted above.
        if (s && *s > 0) style.fontSize = *s;
        else bad("font-size", *v);
    }
    if (auto v = value("font-weight")) {
        // There is just bold or not bold, so numeric weights split at 600: "500" is normal and
        // "600" is bold.
        if (*v == "bold" || *v == "bolder") style.bold = true;
        else if (*v == "normal" || *v == "lighter") style.bold = false;
        else if (auto n = parseNumber(*v)) style.bold = *n >= 600;
        else bad("font-weight", *v);
    }
    if (auto v = value("text-anchor")) {
        if (*v == "start") style.anchor = TextItem::Anchor::Start;
        else if (*v == "middle") style.anchor = TextItem::Anchor::Middle;
        else if (*v == "end") style.anchor = TextItem::Anchor::End;
        else bad("text-anchor", *v);
    }
    // Anything other than "visible", such as "hidden" or "collapse", hides the element, and no
    // problem is reported.
    if (auto v = value("visibility")) style.visible = *v == "visible";
    // Not inherited, so the value that came in from the parent is reset before the element's own
    // declaration is looked at.
    style.display = true;
    if (auto v = value("display")) style.display = *v != "none";
}

}  // namespace pintalo
