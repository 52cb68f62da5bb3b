/*
 * Reports the state of a running mosaic without changing it: which cells are done, which still
 * want the selected colour, and where cells and swatches are on screen. These answers come from
 * the activity's rules and view at the moment of the call, and while the one needed is absent they
 * are empty, zero or nothing. Only storedAsNothing looks past the activity's state into the saved
 * file.
 */
#include "activities/copy_the_mosaic/MosaicProbe.h"

#include <algorithm>

#include "activities/copy_the_mosaic/CopyTheMosaic.h"

namespace pintalo {

using namespace mosaic;

BoardReading MosaicProbe::board() const {
    BoardReading r;
    r.model = activity_.objectName();
    const MosaicBoard* rules = activity_.rules();
    // Rules alone are not enough: without a model name the reading stays unbuilt and its sets
    // empty.
    r.built = rules && !r.model.empty();
    if (!r.built) return r;
    r.playable = activity_.painting();
    for (int k = 0; k < kCells; ++k) {
        if (rules->isRestored(k)) r.restored.insert(k);
        if (rules->isMarkedCorrect(k)) r.progress.insert(k);
    }
    return r;
}

int MosaicProbe::pickerCount() const { return activity_.view() ? activity_.view()->swatchCount() : 0; }

std::optional<Point> MosaicProbe::pickerOnScreen(int index) const {
    return activity_.view() ? activity_.view()->swatchOnScreen(index) : std::nullopt;
}

bool MosaicProbe::picked() const { return activity_.currentColour().has_value(); }

int MosaicProbe::spotCount() const { return kCells; }

std::optional<Point> MosaicProbe::spotOnScreen(int index) const {
    return activity_.view() ? activity_.view()->cellOnScreen(index) : std::nullopt;
}

std::vector<int> MosaicProbe::wantedSpots() const {
    std::vector<int> wanted;
    const MosaicBoard* rules = activity_.rules();
    const auto colour = activity_.currentColour();
    if (!rules || !colour) return wanted;
    // Cells already painted right are left out, while wrong and cleared ones still count as
    // wanted.
    for (int k = 0; k < kCells; ++k)
        if (rules->isPending(k) && !rules->isMarkedCorrect(k) && rules->modelValue(k) == *colour) wanted.push_back(k);
    return wanted;
}

std::optional<std::pair<std::string, std::string>> MosaicProbe::savedPlaceholder() const {
    return std::make_pair(std::string(SavedDrawings::kPath), std::string(SavedDrawings::kPlaceholder));
}

bool MosaicProbe::storedAsNothing(const std::string& model) const {
    auto position = activity_.models().positionOf(model);
    if (!position) return false;
    ReadResult file = activity_.frame().services().files().read(Root::Storage, SavedDrawings::kPath);
    // A file that cannot be read does not show that the drawing is empty, so the answer is false,
    // as for an unknown model.
    if (!file.ok) return false;
    auto values = SavedDrawings::parse(std::string(file.text())).valuesAt(*position);
    // all_of is true for an empty list, so a model with no values at all also counts as stored as
    // nothing.
    return std::all_of(values.begin(), values.end(), [](const std::string& v) { return v.empty(); });
}

}  // namespace pintalo
