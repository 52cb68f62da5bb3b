#pragma once
// The model file ConnectTheDots.xml: under the root, one element per model named after its
// chooser button (`level1` ...), with its `name`, `background` (a view of `bg`) and `offset`
// (how far the finished picture moves left, in screen widths). Every element child of a model
// is a part, looked up as `part1`, `part2`, ... up to the number of children; a part's `dot`
// children, in order, are its dots, each at `xPos`, `yPos` with its number placed by
// `textPos`.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pintalo::connect {

// Where a dot's number goes; Drawn leaves it where the dot symbol has it.
enum class NumberPlace { Drawn, Up, Down, Right };

struct Dot {
    double x = 0;
    double y = 0;
    NumberPlace number = NumberPlace::Drawn;
};

struct DotModel {
    std::string name;
    int background = 1;
    double offset = 0;
    std::vector<std::vector<Dot>> parts;
};

class ConnectModelFile {
public:
    static constexpr const char* kPath = "ConnectTheDots.xml";
    // The drawn board's larger side (600 x 840), in the units of the dots' positions.
    static constexpr double kBoardSize = 840;

    // Reads the file's text. A document that does not parse gives no models (the reason in
    // `error()`); a dot whose position is not a number, or lies beyond the board's reach
    // (platform/files/BoardReach.h), is skipped (logged).
    static ConnectModelFile parse(std::string_view text);

    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }
    // The model of a chooser button; nothing when the file has none of that name.
    const DotModel* model(const std::string& chooserName) const;

private:
    std::string error_ = "no model file read";
    std::vector<std::pair<std::string, DotModel>> models_;
};

NumberPlace numberPlaceOf(const std::string& textPos);

}  // namespace pintalo::connect
