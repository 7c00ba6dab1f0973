// Parses the UI documents of a level once, and reads the constants in them; see LevelFiles.h.

#include "Engine/Data/Shared/LevelFiles.h"

#include "Platform/Core/Log.h"

#include <pugixml.hpp>

namespace ZEVO::Engine::Data {

// The result points into the document, so it must not outlive it.
std::string_view GetConstantValue(const pugi::xml_node& element)
{
    // A "value" attribute that is present but empty still wins over a CDATA section.
    if (const pugi::xml_attribute value = element.attribute("value"))
        return value.value();
    // Without a CDATA child this is a null node, whose value is an empty string.
    return element.find_child([](pugi::xml_node child) { return child.type() == pugi::node_cdata; }).value();
}

const std::vector<UiXmlDocument>& LevelFiles::UiXmlDocuments() const
{
    // The flag is set before parsing, so this runs once even if every text is faulty, and texts
    // added later are not parsed.
    if (std::exchange(m_uiXmlsParsed, true))
        return m_uiXmlDocuments;
    for (const auto& [name, text] : UiXmls) {
        if (text.empty())
            continue;
        auto document = std::make_shared<pugi::xml_document>();
        if (const pugi::xml_parse_result result = document->load_buffer(text.data(), text.size())) {
            m_uiXmlDocuments.push_back({name, std::move(document)});
        } else {
            Platform::Log::Error("{} at byte {} of {}", result.description(), result.offset, name);
            Platform::Log::Error("Failed to parse XML UI");
        }
    }
    return m_uiXmlDocuments;
}

} // namespace ZEVO::Engine::Data
