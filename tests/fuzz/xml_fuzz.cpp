// Feeds arbitrary bytes to the XML reader and walks whatever it produced, the way the model
// and progress file readers do: children in order, names, attributes, texts.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/files/Xml.h"

namespace {

size_t walk(const pintalo::XmlElement& element, int depth) {
    if (depth > 64) return 0;
    size_t seen = element.name().size() + element.text().size();
    seen += element.attribute("name", "").size();
    if (auto no = element.attribute("no")) seen += no->size();
    seen += element.child("model").valid() ? 1 : 0;
    for (const auto& child : element.children()) seen += walk(child, depth + 1);
    return seen;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    for (auto ws : {pintalo::XmlDocument::Whitespace::Ignore, pintalo::XmlDocument::Whitespace::Keep}) {
        const auto doc = pintalo::XmlDocument::parse(text, ws);
        // A document either parsed, and has a root element, or failed with a message.
        if (doc.ok() != doc.root().valid()) __builtin_trap();
        walk(doc.root(), 0);
    }
    return 0;
}
