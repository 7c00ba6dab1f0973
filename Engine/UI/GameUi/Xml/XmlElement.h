#pragma once

// A UI document's elements as read, and the limits on a document (XmlElement.cpp decides what is read).

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ZEVO::Engine::UI {

/// The most elements, at any depth, that one UI document may hold. A level's HUD document has tens of them and a rich
/// one some hundreds. Every element may become a frame: 50,000 frames take some 150 MB, while 300,000 took a gigabyte
/// and minutes to lay out, so a document past this is refused whole, before any of it is kept. Includes can make a
/// small document build many more, so one build of a template is held to as many elements, counted through every
/// include (`XmlUiBuilder`).
inline constexpr int MaxXmlElements = 50'000;
/// The deepest that elements may nest in one UI document, its root counting as 1. Everything that reads or builds the
/// tree recurses, so a deeper one would exhaust the stack; a HUD nests some ten deep. A document past it is refused
/// whole, as one that is not well-formed is.
inline constexpr int MaxXmlDepth = 200;

struct XmlAttribute {
    std::string Name;
    std::string Value;
};

/// An element with its attributes and child elements in document order. Plain text is not kept.
struct XmlElement {
    std::string Name;
    std::vector<XmlAttribute> Attributes;
    std::vector<XmlElement> Children;
    /// The first CDATA section.
    std::optional<std::string> CData;

    /// The document's root element. Throws `std::runtime_error`, with the line, for a text that is not well-formed,
    /// for one nested more than `MaxXmlDepth` deep, and, naming the limit, for one of more than `MaxXmlElements`
    /// elements.
    static XmlElement Parse(std::string_view text);

    /// Null when there is no such attribute.
    const std::string* Find(std::string_view attribute) const;
    std::string Get(std::string_view attribute) const { return Find(attribute) ? *Find(attribute) : ""; }
};

} // namespace ZEVO::Engine::UI
