#pragma once
// The model file placement.xml: `model` elements under a root of any name, each with a `name`,
// its origin `x` and `y` in the building area, and its `layer`s in building order; a layer
// holds `block`s whose text is the block type and whose `pos` is "a,b,c" (a and b on the
// ground, c the height).
//
// The file is read once; what cannot be used is logged and left out: a model whose `x` or `y`
// is not an integer, or lies beyond the building area's reach (platform/files/BoardReach.h),
// stands at 0 there, and a block whose `pos` is not three integers, or one of them beyond the
// grid's reach, is not part of its layer.

#include <string>
#include <string_view>
#include <vector>

namespace pintalo::placement {

struct PlacedBlock {
    std::string type;  // the name of the block's drawn symbol
    int a = 0, b = 0, c = 0;
    // The height as written: the drawing order compares heights by their text when it asks
    // whether two are equal.
    std::string cText;
};

struct BlockLayer {
    std::vector<PlacedBlock> blocks;  // in document order
};

struct BlockModel {
    std::string name;
    int x = 0, y = 0;
    std::vector<BlockLayer> layers;
};

class PlacementModelFile {
public:
    static constexpr const char* kPath = "placement.xml";
    // The building area's ground (`box`'s `bg`): 16 x 16 grid cells, 16 heights tall, and
    // 2772.8 area units across, the unit of the models' origins.
    static constexpr double kGridSize = 16;
    static constexpr double kAreaSize = 2772.8;

    // A document that does not parse gives no models and an error text.
    static PlacementModelFile parse(std::string_view text);

    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }
    const std::vector<BlockModel>& models() const { return models_; }
    // The model of a chooser number, or null when there is none.
    const BlockModel* model(int index) const;

private:
    std::string error_;
    std::vector<BlockModel> models_;
};

// "a,b,c" with three integers (white space around each allowed); false otherwise.
bool parsePos(std::string_view text, PlacedBlock& out);

}  // namespace pintalo::placement
