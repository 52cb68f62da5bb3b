/*
 * Wraps pugixml for reading: XmlDocument::parse loads the text and records an error if there is
 * one, root() hands out the first element view, and the XmlElement queries walk that node's
 * children or attributes by type and name. A failed lookup gives an empty element whose own
 * queries are empty too, so lookups can be chained without a check at each step. xmlEscaped and
 * finiteNumber stand apart and work on plain strings.
 */
#include "platform/files/Xml.h"

#include <cmath>
#include <cstdlib>

namespace pintalo {

namespace {

// Compares by length, so `name` may be a slice of a longer text with no NUL at its end.
bool sameName(const pugi::xml_node& node, std::string_view name) {
    return std::string_view(node.name()) == name;
}

}  // namespace

std::string XmlElement::name() const { return valid() ? node_.name() : std::string(); }

XmlElement XmlElement::child(std::string_view name) const {
    if (!valid()) return {};
    for (pugi::xml_node c = node_.first_child(); c; c = c.next_sibling()) {
        if (c.type() == pugi::node_element && sameName(c, name)) return XmlElement(c);
    }
    return {};
}

std::vector<XmlElement> XmlElement::children() const {
    std::vector<XmlElement> out;
    if (!valid()) return out;
    for (pugi::xml_node c = node_.first_child(); c; c = c.next_sibling()) {
        if (c.type() == pugi::node_element) out.emplace_back(c);
    }
    return out;
}

std::vector<XmlElement> XmlElement::children(std::string_view name) const {
    std::vector<XmlElement> out;
    if (!valid()) return out;
    for (pugi::xml_node c = node_.first_child(); c; c = c.next_sibling()) {
        if (c.type() == pugi::node_element && sameName(c, name)) out.emplace_back(c);
    }
    return out;
}

std::optional<std::string> XmlElement::attribute(std::string_view name) const {
    if (!valid()) return std::nullopt;
    for (pugi::xml_attribute a = node_.first_attribute(); a; a = a.next_attribute()) {
        if (std::string_view(a.name()) == name) return std::string(a.value());
    }
    return std::nullopt;
}

// An attribute that is present but empty gives the empty string, not the fallback.
std::string XmlElement::attribute(std::string_view name, std::string_view fallback) const {
    auto value = attribute(name);
    return value ? *value : std::string(fallback);
}

std::string XmlElement::text() const {
    std::string out;
    if (!valid()) return out;
    for (pugi::xml_node c = node_.first_child(); c; c = c.next_sibling()) {
        if (c.type() == pugi::node_pcdata || c.type() == pugi::node_cdata) out += c.value();
    }
    return out;
}

XmlDocument XmlDocument::parse(std::string_view text, Whitespace whitespace) {
    XmlDocument doc;
    // The default set keeps CDATA, expands entities and normalises line ends; comments, PIs
    // and the declaration are not kept as nodes.
    unsigned options = pugi::parse_default;
    if (whitespace == Whitespace::Keep) options |= pugi::parse_ws_pcdata;
    // load_buffer parses a copy of its own, so the caller's text may go away once this returns.
    const pugi::xml_parse_result result =
        doc.doc_->load_buffer(text.data(), text.size(), options, pugi::encoding_utf8);
    if (!result) {
        doc.error_ = std::string(result.description()) + " at offset " +
                     std::to_string(result.offset);
        return doc;
    }
    // pugixml accepts several top-level elements; a well-formed document has one.
    const pugi::xml_node first = doc.doc_->document_element();
    // The parsed nodes stay in the document after this error, but root() checks ok() first and so
    // gives an empty element.
    for (pugi::xml_node n = first.next_sibling(); n; n = n.next_sibling()) {
        if (n.type() == pugi::node_element) {
            doc.error_ = "More than one root element at offset " + std::to_string(n.offset_debug());
            break;
        }
    }
    return doc;
}

XmlElement XmlDocument::root() const {
    if (!ok()) return {};
    return XmlElement(doc_->document_element());
}

// Goes through the input once, so an ampersand it has just written is not escaped again. Bytes of
// multi-byte UTF-8 characters never equal one of these four and pass through unchanged.
std::string xmlEscaped(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            default: out += c;
        }
    }
    return out;
}

// strtod stops at the first character it cannot use, and only white space may follow from there:
// "12 " gives 12, "12px" gives nothing, and "1e999" overflows to infinity and gives nothing.
std::optional<double> finiteNumber(const std::optional<std::string>& text) {
    if (!text || text->empty()) return std::nullopt;
    const char* begin = text->c_str();
    char* end = nullptr;
    const double v = std::strtod(begin, &end);
    while (end && (*end == ' ' || *end == '\t' || *end == '\n' || *end == '\r')) ++end;
    if (end == begin || (end && *end != '\0') || !std::isfinite(v)) return std::nullopt;
    return v;
}

}  // namespace pintalo
