#pragma once
// A thin reader over pugixml: parse a text, then walk elements by name and in order.
// Comments and processing instructions are dropped while parsing.
// An XmlElement is a view into its XmlDocument and must not outlive it.

#include <pugixml.hpp>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pintalo {

class XmlElement {
public:
    XmlElement() = default;
    explicit XmlElement(pugi::xml_node node) : node_(node) {}

    // False for the empty element that a failed lookup returns; every query on it is empty.
    bool valid() const { return node_.type() == pugi::node_element; }
    explicit operator bool() const { return valid(); }

    std::string name() const;

    // The first child element with this name, or an empty element.
    XmlElement child(std::string_view name) const;
    // All child elements in document order; with a name, only those with it.
    std::vector<XmlElement> children() const;
    std::vector<XmlElement> children(std::string_view name) const;

    std::optional<std::string> attribute(std::string_view name) const;
    std::string attribute(std::string_view name, std::string_view fallback) const;

    // The element's own text: its text and CDATA children joined, in order (text inside child
    // elements is not included).
    std::string text() const;

private:
    pugi::xml_node node_;
};

class XmlDocument {
public:
    enum class Whitespace {
        Keep,    // text made only of white space between elements is kept as text
        Ignore,  // such text is dropped
    };

    static XmlDocument parse(std::string_view text, Whitespace whitespace = Whitespace::Ignore);

    bool ok() const { return error_.empty(); }
    // The parser's message with the byte offset where it stopped; empty when ok.
    const std::string& error() const { return error_; }

    // The document's root element (empty when parsing failed).
    XmlElement root() const;

private:
    std::unique_ptr<pugi::xml_document> doc_ = std::make_unique<pugi::xml_document>();
    std::string error_;
};

// Text made safe to write inside an element or a double-quoted attribute: & < > and " as
// entities. Files that are written by hand use this, so that any text read from them (a
// "&lt;" reads as "<") writes back into a document that parses.
std::string xmlEscaped(std::string_view text);

// An attribute's whole text read as a finite decimal number (white space around it allowed);
// nothing when it is missing, empty, not a number or not finite.
std::optional<double> finiteNumber(const std::optional<std::string>& text);

}  // namespace pintalo
