#pragma once
// Reads the number lists of SVG attributes (path data, transforms, points, key lists):
// numbers in SVG's grammar, separated by white space and at most one comma.

#include <optional>
#include <string_view>

namespace pintalo {

class SvgScanner {
public:
    explicit SvgScanner(std::string_view text) : text_(text) {}

    // Skips white space and one comma (with white space around it).
    void skipSeparators();
    void skipSpaces();
    bool atEnd() const { return pos_ >= text_.size(); }
    char peek() const { return atEnd() ? '\0' : text_[pos_]; }
    void advance() {
        if (!atEnd()) ++pos_;
    }
    // Consumes `c` if it comes next (after spaces).
    bool accept(char c);
    size_t position() const { return pos_; }

    // One number (sign, digits, fraction, exponent); nothing, and no input used, when none
    // starts here or it is not finite.
    std::optional<double> number();
    // An arc flag: a single '0' or '1', which may be followed directly by the next number.
    std::optional<bool> flag();

private:
    std::string_view text_;
    size_t pos_ = 0;
};

// The whole text as one number (spaces around allowed), or nothing.
std::optional<double> parseNumber(std::string_view text);

bool isSvgSpace(char c);
std::string_view trimSpaces(std::string_view text);

}  // namespace pintalo
