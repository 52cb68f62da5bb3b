#pragma once
// The model file DotsArt.xml: under the root, one element per model named after its chooser
// button (`level1` ... `level10`) with a `background` view number and a `name`; its children
// are circles with a centre (`xPos`, `yPos`), a width (`size`) and a `colour` written as "0x"
// and hexadecimal digits, leading zeros left out where the writer liked.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pintalo::dots {

struct DotsCircle {
    double x = 0;
    double y = 0;
    double size = 0;
    std::string colourText;  // as written: it is also the circle's colour group
    uint32_t colour = 0;
};

struct DotsModel {
    std::string chooserName;  // `levelN`
    std::string name;         // sent with every analytics event
    int background = 1;
    std::vector<DotsCircle> circles;  // in file order
};

// "0x" followed by one to six hexadecimal digits; nothing for any other text.
std::optional<uint32_t> parseDotsColour(std::string_view text);

class DotsModelFile {
public:
    static constexpr const char* kPath = "DotsArt.xml";
    // The drawn board's side (1000 x 1000), in the units of the circles' centres and widths.
    static constexpr double kBoardSize = 1000;

    // A document that does not parse gives no models (ok() false, the reason in error()).
    // A circle whose position, size or colour does not parse, or whose centre or width lies
    // beyond the board's reach (platform/files/BoardReach.h), is skipped with a log line.
    static DotsModelFile parse(std::string_view text);

    bool ok() const { return ok_; }
    const std::string& error() const { return error_; }
    // The model of a chooser button, or nothing when the file has no such element.
    const DotsModel* model(const std::string& chooserName) const;

private:
    bool ok_ = false;
    std::string error_;
    std::vector<DotsModel> models_;
};

}  // namespace pintalo::dots
