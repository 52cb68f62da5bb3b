#pragma once
// The saved-drawings file SavedData/CopyTheMosaic_SaveState.xml: one `model` element per model
// position, whose text holds that model's 121 saved values. A new file holds only the
// placeholder word; a save rewrites the whole file in this layout:
//
//   <placement>
//     <model no="1" name="NAME" bgColor="COLOUR">v0,v1,...,v120</model>
//     <model no="1" name="NAME" bgColor="COLOUR"/>
//     ...ten in all
//   </placement>
//
// where NAME and COLOUR are those of the model this save wrote. Reading goes by position only.

#include <string>
#include <string_view>
#include <vector>

namespace pintalo::mosaic {

class SavedDrawings {
public:
    static constexpr const char* kPath = "SavedData/CopyTheMosaic_SaveState.xml";
    static constexpr const char* kPlaceholder = "vesk";
    static constexpr int kModels = 10;

    enum class State {
        Placeholder,  // the placeholder word (or nothing): no drawing saved yet
        Layout,       // readable XML
        Malformed,    // neither: the file cannot be read as drawings
    };

    static SavedDrawings parse(std::string_view text);

    State state() const { return state_; }
    const std::string& error() const { return error_; }
    // The saved values of the model at this position; empty when the file holds none.
    std::vector<std::string> valuesAt(int position) const;

    // The file's new text when the model at `position` saves `values` (cut to 121; an empty
    // list saves a cleared drawing of 121 empty values). The other positions keep their texts
    // as they stand; `name` and `bgColor` go on every element.
    std::string withDrawing(int position, const std::vector<std::string>& values, const std::string& name,
                            const std::string& bgColor) const;

    // The layout for ten model texts (missing ones empty).
    static std::string format(const std::vector<std::string>& texts, const std::string& name,
                              const std::string& bgColor);

private:
    State state_ = State::Placeholder;
    std::string error_;
    std::vector<std::string> texts_;  // the text of each `model` element, in order
};

}  // namespace pintalo::mosaic
