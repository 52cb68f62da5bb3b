/*
 * Reads the saved-drawings text into one string per model position and builds the whole text again
 * for a save. Parsing settles the state once; a lookup splits one stored text into its values, and
 * a save replaces one position in a copy of the texts, then lays out all ten. The parsed object
 * itself stays as it was.
 */
#include "activities/copy_the_mosaic/SavedDrawings.h"

#include "activities/copy_the_mosaic/MosaicColour.h"
#include "activities/copy_the_mosaic/MosaicModelFile.h"
#include "platform/files/Xml.h"

namespace pintalo::mosaic {

SavedDrawings SavedDrawings::parse(std::string_view text) {
    SavedDrawings file;
    std::string word = trimmed(text);
    // Blank text and the placeholder word return before the XML parser, so a new file isn't
    // reported as malformed.
    if (word.empty() || word == kPlaceholder) return file;
    XmlDocument doc = XmlDocument::parse(text);
    if (!doc.ok()) {
        file.state_ = State::Malformed;
        file.error_ = doc.error();
        return file;
    }
    file.state_ = State::Layout;
    for (const XmlElement& element : doc.root().children("model")) file.texts_.push_back(element.text());
    return file;
}

std::vector<std::string> SavedDrawings::valuesAt(int position) const {
    if (position < 0 || position >= static_cast<int>(texts_.size())) return {};
    return splitList(texts_[position]);
}

std::string SavedDrawings::withDrawing(int position, const std::vector<std::string>& values, const std::string& name,
                                       const std::string& bgColor) const {
    std::vector<std::string> texts = texts_;
    texts.resize(kModels);
    std::string list;
    for (int k = 0; k < kCells; ++k) {
        // Commas go between cells, so there are 120 for a list of any length. An empty list still
        // gives a non-empty text, which keeps it from being laid out as a bare element.
        if (k) list += ',';
        if (k < static_cast<int>(values.size())) list += values[k];
    }
    if (position >= 0 && position < kModels) texts[position] = list;
    return format(texts, name, bgColor);
}

std::string SavedDrawings::format(const std::vector<std::string>& texts, const std::string& name,
                                  const std::string& bgColor) {
    std::string out = "<placement>\n";
    const std::string head = "  <model no=\"1\" name=\"" + xmlEscaped(name) + "\" bgColor=\"" + xmlEscaped(bgColor) + "\"";
    for (int i = 0; i < kModels; ++i) {
        const std::string text = i < static_cast<int>(texts.size()) ? texts[i] : std::string();
        if (text.empty())
            out += head + "/>\n";
        else
            out += head + ">" + xmlEscaped(text) + "</model>\n";
    }
    out += "</placement>\n";
    return out;
}

}  // namespace pintalo::mosaic
