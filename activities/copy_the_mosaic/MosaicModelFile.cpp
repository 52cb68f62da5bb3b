/*
 * Turns the model file's text into models whose lists hold exactly kCells readable colours.
 * Repairs go in order, first the length of the list and then each text in it, so a bad entry costs
 * one cell and not the whole model.
 */
#include "activities/copy_the_mosaic/MosaicModelFile.h"

#include "activities/copy_the_mosaic/MosaicColour.h"
#include "platform/files/Xml.h"
#include "platform/log/Log.h"

namespace pintalo::mosaic {

MosaicModelFile MosaicModelFile::parse(std::string_view text) {
    MosaicModelFile file;
    XmlDocument doc = XmlDocument::parse(text);
    if (!doc.ok()) {
        log::debug("CopyTheMosaic: model file is not readable XML: " + doc.error());
        return file;
    }
    // Set as soon as the document parses, so ok() is also true for a root without any model; check
    // models() for that case.
    file.ok_ = true;
    for (const XmlElement& element : doc.root().children("model")) {
        MosaicModel model;
        model.name = trimmed(element.attribute("name", ""));
        model.bgColor = trimmed(element.attribute("bgColor", ""));
        model.colours = splitList(element.text());
        // An element without text gives an empty list and so becomes a model of 121 white cells.
        if (static_cast<int>(model.colours.size()) != kCells) {
            log::debug("CopyTheMosaic: model '" + model.name + "' has " + std::to_string(model.colours.size()) +
                       " colours instead of 121; the rest are white");
            model.colours.resize(kCells, kWhiteText);
        }
        for (std::string& colour : model.colours) {
            if (!parseColour(colour)) {
                log::debug("CopyTheMosaic: model '" + model.name + "': '" + colour + "' is not a colour; white");
                colour = kWhiteText;
            }
        }
        file.models_.push_back(std::move(model));
    }
    return file;
}

std::optional<int> MosaicModelFile::positionOf(const std::string& name) const {
    for (size_t i = 0; i < models_.size(); ++i)
        if (models_[i].name == name) return static_cast<int>(i);
    return std::nullopt;
}

}  // namespace pintalo::mosaic
