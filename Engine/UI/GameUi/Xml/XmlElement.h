#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ZEVO::Engine::UI {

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

    /// The document's root element. Throws `std::runtime_error`, with the line, for a text that is not well-formed.
    static XmlElement Parse(std::string_view text);

    /// Null when there is no such attribute.
    const std::string* Find(std::string_view attribute) const;
    std::string Get(std::string_view attribute) const { return Find(attribute) ? *Find(attribute) : ""; }
};

} // namespace ZEVO::Engine::UI
