#pragma once
// The model file shared by the pin-board activities: one element per model, named after its
// chooser button, holding numbered parts of pins.
//
//   <dots>
//     <level1 name="bell" changed="yes">
//       <part1 color="0xE5B000"><dot xPos="-20" yPos="10"/> ...</part1> ...
//     </level1> ...
//   </dots>
//
// A model element is looked up by its chooser name. Part i is looked up by the name `part` i,
// for i from 1 to the model's number of child elements; a missing part, a pin without numeric
// xPos/yPos, and a pin beyond the board's reach (platform/files/BoardReach.h), are left out with
// a log line. What a part must hold to be played (two
// ends of a stick, a string of pins and its colour) is the activity's rule.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "frame/ChooserNames.h"
#include "platform/display/Geometry.h"

namespace pintalo {

struct PinPart {
    std::string name;                   // `part` i
    std::optional<std::string> colour;  // the `color` attribute as written
    std::vector<Point> pins;            // in board units, in order
};

struct PinModel {
    std::string name;  // empty when the element has no `name`
    std::vector<PinPart> parts;
};

struct PinModelRead {
    std::optional<PinModel> model;
    std::string error;  // why there is no model: the text does not parse, or has no such element
};


// Reads the model of chooser button `level` from the text of a model file whose pins lie on a
// board of `boardSize` (its larger side, in board units).
PinModelRead readPinModel(std::string_view text, const std::string& level, double boardSize);

}  // namespace pintalo
