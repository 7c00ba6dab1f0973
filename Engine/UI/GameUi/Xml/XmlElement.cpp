// Decides which UI documents are read: well-formed, within `MaxXmlElements` elements and `MaxXmlDepth` deep.

#include "Engine/UI/GameUi/Xml/XmlElement.h"

#include <fmt/core.h>
#include <pugixml.hpp>

#include <algorithm>
#include <stdexcept>

namespace ZEVO::Engine::UI {
namespace {

// Copies a node and, by recursion, its child elements into values that no longer depend on the
// pugixml document.
XmlElement Convert(const pugi::xml_node& node, int depth)
{
    // Checked on entry, before anything of the element is copied: with the root at 1, depth 200
    // passes and 201 throws.
    if (depth > MaxXmlDepth)
        throw std::runtime_error(
            fmt::format("Invalid XML: the elements are nested more than {} deep, the most that a UI document may nest.",
                        MaxXmlDepth));
    XmlElement element{node.name()};
    for (const pugi::xml_attribute& attribute : node.attributes())
        element.Attributes.push_back({attribute.name(), attribute.value()});
    for (const pugi::xml_node& child : node.children()) {
        if (child.type() == pugi::node_element)
            element.Children.push_back(Convert(child, depth + 1));
        else if (child.type() == pugi::node_cdata && !element.CData)
            element.CData = child.value();
    }
    return element;
}

/// Whether the tree below `root`, the root included, holds more than `limit` elements. Stops counting there.
bool HasMoreElements(const pugi::xml_node& root, int limit)
{
    // The walk is a loop rather than a recursion because it runs before `Convert` has checked the
    // depth. The document node passed as `root` is not an element, so it adds nothing.
    int count = 0;
    for (pugi::xml_node node = root; node;) {
        if (node.type() == pugi::node_element && ++count > limit)
            return true;
        if (node.first_child()) {
            node = node.first_child();
            continue;
        }
        // Climbs to the nearest ancestor with a sibling still to visit, but never above `root`.
        while (node != root && !node.next_sibling())
            node = node.parent();
        node = node == root ? pugi::xml_node() : node.next_sibling();
    }
    return false;
}

} // namespace

XmlElement XmlElement::Parse(std::string_view text)
{
    pugi::xml_document document;
    const pugi::xml_parse_result result =
        document.load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_utf8);
    if (!result) {
        const auto line = 1 + std::ranges::count(text.substr(0, static_cast<std::size_t>(result.offset)), '\n');
        throw std::runtime_error(fmt::format("Invalid XML in line {}: {}.", line, result.description()));
    }
    // Must come before `Convert`, which would otherwise copy the oversized tree.
    if (HasMoreElements(document, MaxXmlElements))
        throw std::runtime_error(fmt::format(
            "The document holds more than {} elements, the most that a UI document may hold.", MaxXmlElements));
    return Convert(document.document_element(), 1);
}

const std::string* XmlElement::Find(std::string_view attribute) const
{
    // The first of several attributes with the same name wins. The pointer returned lasts only
    // while `Attributes` is unchanged.
    const auto found = std::ranges::find(Attributes, attribute, &XmlAttribute::Name);
    return found == Attributes.end() ? nullptr : &found->Value;
}

} // namespace ZEVO::Engine::UI
