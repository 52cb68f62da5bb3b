#pragma once
// The model file CopyTheMosaic.xml: `model` elements under a root of any name, each with a
// `name`, a `bgColor` and as its text the 121 cell colours in cell-index order (column by
// column, top to bottom within a column).

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pintalo::mosaic {

inline constexpr int kColumns = 11;
inline constexpr int kCells = kColumns * kColumns;

struct MosaicModel {
    std::string name;
    std::string bgColor;               // as written
    std::vector<std::string> colours;  // exactly kCells texts, as written
};

class MosaicModelFile {
public:
    static constexpr const char* kPath = "CopyTheMosaic.xml";

    // Reads the file's text. A document that does not parse gives no models (logged); a
    // model whose list is not 121 long is cut or filled with white to that length (logged).
    static MosaicModelFile parse(std::string_view text);

    bool ok() const { return ok_; }
    const std::vector<MosaicModel>& models() const { return models_; }
    // Position of the first model bearing this name.
    std::optional<int> positionOf(const std::string& name) const;

private:
    bool ok_ = false;
    std::vector<MosaicModel> models_;
};

}  // namespace pintalo::mosaic
