// A material's keywords and a shader's tags.

#include "Platform/Graphics/Resources/Material.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

namespace ZEVO::Platform {

// Tags are found by linear search, the first match winning, and the view returned points into the
// shader's own text. A material copies its shader's default inputs and queue, so changing them
// leaves the shader alone. Keywords stay sorted and without duplicates, which SetKeyword maintains
// and the binary search in HasKeyword relies on.
std::string_view Shader::Tag(std::string_view name) const
{
    for (const auto& [key, value] : Tags) {
        if (key == name)
            return value;
    }
    return {};
}

Material::Material(std::shared_ptr<const Shader> shader) : m_shader(std::move(shader))
{
    if (m_shader) {
        PropertyBlock::operator=(m_shader->Defaults);
        Queue = m_shader->Queue;
    }
}

void Material::SetKeyword(std::string_view keyword, bool enabled)
{
    if (keyword.empty() || !std::ranges::all_of(keyword, [](unsigned char c) { return std::isalnum(c) || c == '_'; }))
        throw std::invalid_argument("\"" + std::string(keyword) + "\" cannot be a shader keyword.");
    // Disabling an absent keyword does nothing. Enabling B among A and C inserts it between them.
    if (!enabled)
        std::erase(m_keywords, keyword);
    else if (!HasKeyword(keyword))
        m_keywords.emplace(std::lower_bound(m_keywords.begin(), m_keywords.end(), keyword), keyword);
}

bool Material::HasKeyword(std::string_view keyword) const
{
    return std::binary_search(m_keywords.begin(), m_keywords.end(), keyword);
}

} // namespace ZEVO::Platform
