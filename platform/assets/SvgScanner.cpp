/*
 * Cuts numbers, flags and separators out of SVG attribute text, one token at a time. An SvgScanner
 * holds a view of the text and a position that moves forward only, so the text must stay alive
 * while it is in use. number() and flag() skip no white space themselves; callers do that first,
 * which lets them decide where a comma is allowed. parseNumber wraps a scanner for text that must
 * be one number and nothing else.
 */
#include "platform/assets/SvgScanner.h"

#include <charconv>
#include <cmath>
#include <string>

namespace pintalo {

bool isSvgSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }

// The result is a view into the same characters, so it lives no longer than they do.
std::string_view trimSpaces(std::string_view text) {
    while (!text.empty() && isSvgSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && isSvgSpace(text.back())) text.remove_suffix(1);
    return text;
}

void SvgScanner::skipSpaces() {
    while (!atEnd() && isSvgSpace(text_[pos_])) ++pos_;
}

void SvgScanner::skipSeparators() {
    skipSpaces();
    if (!atEnd() && text_[pos_] == ',') {
        ++pos_;
        skipSpaces();
    }
}

// Skipped spaces stay skipped even when the answer is false.
bool SvgScanner::accept(char c) {
    skipSpaces();
    if (peek() != c) return false;
    ++pos_;
    return true;
}

// Finds the extent of the number by hand, then lets from_chars convert it. It stops where the
// grammar does, so "10-5" reads as 10 and then -5, and "1.5.5" as 1.5 and then .5.
std::optional<double> SvgScanner::number() {
    auto digit = [&](size_t i) { return i < text_.size() && text_[i] >= '0' && text_[i] <= '9'; };
    size_t i = pos_;
    bool negative = false;
    if (i < text_.size() && (text_[i] == '+' || text_[i] == '-')) {
        negative = text_[i] == '-';
        ++i;
    }
    // The sign is left out of the converted range because from_chars does not accept a leading
    // '+'; it is put back at the end.
    size_t body = i;
    bool digits = false;
    while (digit(i)) ++i, digits = true;
    if (i < text_.size() && text_[i] == '.' && digit(i + 1)) {
        ++i;
        while (digit(i)) ++i;
        digits = true;
    } else if (i < text_.size() && text_[i] == '.' && digits) {
        ++i;  // "5." is a number
    }
    if (!digits) return std::nullopt;
    // An exponent only counts when digits follow it ("2em" is 2 followed by a unit).
    if (i < text_.size() && (text_[i] == 'e' || text_[i] == 'E')) {
        size_t j = i + 1;
        if (j < text_.size() && (text_[j] == '+' || text_[j] == '-')) ++j;
        if (digit(j)) {
            i = j;
            while (digit(i)) ++i;
        }
    }
    double value = 0;
    auto [end, ec] = std::from_chars(text_.data() + body, text_.data() + i, value);
    if (ec != std::errc() || end != text_.data() + i || !std::isfinite(value)) {
        return std::nullopt;
    }
    // The position moves only on success, so after a failure it still marks where the number was
    // expected.
    pos_ = i;
    return negative ? -value : value;
}

// Takes exactly one character, so in "01" the first call reads 0 and the second reads 1.
std::optional<bool> SvgScanner::flag() {
    if (atEnd()) return std::nullopt;
    char c = text_[pos_];
    if (c != '0' && c != '1') return std::nullopt;
    ++pos_;
    return c == '1';
}

std::optional<double> parseNumber(std::string_view text) {
    SvgScanner s(trimSpaces(text));
    auto v = s.number();
    if (!v || !s.atEnd()) return std::nullopt;
    return v;
}

}  // namespace pintalo
