/*
 * Turns XML text into a list of model names, which callers then look up by zero-based position.
 */
#include "activities/polygon_art/PolygonModelFile.h"

#include "platform/files/Xml.h"

namespace pintalo::polygon {

PolygonModelFile PolygonModelFile::parse(std::string_view text) {
    PolygonModelFile file;
    XmlDocument doc = XmlDocument::parse(text);
    if (!doc.ok()) {
        file.error_ = "the model file is not readable XML: " + doc.error();
        return file;
    }
    file.error_.clear();
    // A model without a name adds an empty string, so the positions after it still match the file.
    for (const XmlElement& element : doc.root().children("model")) file.names_.push_back(element.attribute("name", ""));
    return file;
}

std::optional<std::string> PolygonModelFile::nameOf(int k) const {
    if (k < 0 || k >= static_cast<int>(names_.size())) return std::nullopt;
    return names_[k];
}

}  // namespace pintalo::polygon
