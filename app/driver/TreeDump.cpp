/*
 * Writes the display tree as compact JSON by depth-first recursion, appending to one shared
 * string. Each object puts its children's objects inside its own array, so the nesting of the text
 * follows the tree.
 */
#include "app/driver/TreeDump.h"

#include <charconv>
#include <cmath>

#include "platform/display/Clip.h"
#include "platform/store/StoreValue.h"

namespace pintalo {
namespace {

// Screen numbers to a thousandth of a pixel are plenty and keep the dump readable.
std::string number(double v) {
    // JSON has no NaN or infinity, so these become null.
    if (!std::isfinite(v)) return "null";
    // For example, 12.34567 scales to 12345.67, rounds to 12346 and comes back as 12.346.
    double rounded = std::round(v * 1000.0) / 1000.0;
    if (rounded == 0) rounded = 0;  // no "-0"
    char buf[64];
    // to_chars ignores the locale, so the decimal separator is a point everywhere.
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, rounded);
    return ec == std::errc() ? std::string(buf, end) : "null";
}

void dump(const DisplayObject& o, std::string& out) {
    out += "{\"name\":";
    out += jsonQuote(o.name());
    out += ",\"symbol\":";
    out += o.symbolName().empty() ? "null" : jsonQuote(o.symbolName());
    out += ",\"view\":";
    auto* clip = dynamic_cast<const Clip*>(&o);
    out += clip ? std::to_string(clip->currentView()) : "null";
    out += ",\"visible\":";
    out += o.visible() ? "true" : "false";
    out += ",\"alpha\":" + number(o.alpha());
    Rect b = o.getBounds(nullptr);
    out += ",\"bounds\":{\"x\":" + number(b.x) + ",\"y\":" + number(b.y) + ",\"width\":" + number(b.width) +
           ",\"height\":" + number(b.height) + "}";
    out += ",\"children\":[";
    // An object that is no container still gets an empty array, which keeps the keys uniform.
    if (const Container* c = o.asContainer()) {
        bool first = true;
        for (const auto& child : c->children()) {
            if (!first) out += ',';
            first = false;
            dump(*child, out);
        }
    }
    out += "]}";
}

}  // namespace

std::string dumpTreeJson(const DisplayObject& root) {
    std::string out;
    dump(root, out);
    return out;
}

}  // namespace pintalo
