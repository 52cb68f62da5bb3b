/*
 * Turns store values into JSON text. toJson visits the variant, one overload for each alternative,
 * and sends strings and numbers, alone or in a list, through jsonQuote and jsonNumber, so the
 * rules for escapes and for non-finite numbers each stand in one place. No state is shared between
 * calls.
 */
#include "platform/store/StoreValue.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace pintalo {

namespace {

std::string jsonNumber(double v) {
    if (!std::isfinite(v)) return "null";
    char buf[64];
    // to_chars ignores the locale, so the decimal point is a dot whatever the user's language.
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    if (ec != std::errc()) return "null";
    return std::string(buf, end);
}

}  // namespace

std::string jsonQuote(const std::string& text) {
    std::string out = "\"";
    // Read as unsigned: a signed char would make UTF-8 bytes from 0x80 up negative, and they would
    // pass the control character test below.
    for (unsigned char c : text) {
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            case '\b': out += "\\b"; break;
            case '\f': out += "\\f"; break;
            default:
                if (c < 0x20) {
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "\\u%04x", c);
                    out += buf;
                } else {
                    out += static_cast<char>(c);
                }
        }
    }
    return out + "\"";
}

std::string toJson(const StoreValue& value) {
    struct Visitor {
        std::string operator()(bool b) const { return b ? "true" : "false"; }
        std::string operator()(double d) const { return jsonNumber(d); }
        std::string operator()(const std::string& s) const { return jsonQuote(s); }
        std::string operator()(const TextList& list) const {
            std::string out = "[";
            // The comma goes before every item but the first, so an empty list gives [].
            for (size_t i = 0; i < list.size(); ++i) out += (i ? "," : "") + jsonQuote(list[i]);
            return out + "]";
        }
        std::string operator()(const NumberList& list) const {
            std::string out = "[";
            for (size_t i = 0; i < list.size(); ++i) out += (i ? "," : "") + jsonNumber(list[i]);
            return out + "]";
        }
    };
    return std::visit(Visitor{}, value);
}

}  // namespace pintalo
