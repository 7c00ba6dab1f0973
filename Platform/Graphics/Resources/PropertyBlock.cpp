// Keeps the values of a draw's or material's shader inputs by name.

#include "Platform/Graphics/Resources/PropertyBlock.h"

#include <algorithm>
#include <cstring>

namespace ZEVO::Platform {

// Numbers of all properties share one float array, in which each entry marks its own slice;
// textures have a separate list. The typed setters for numbers end in Set, while the getters go
// through Find and FindTexture, both linear searches. Names compare by hash alone. A span from
// Find points into the shared array, so it must not be kept across a later Set or Clear.
void PropertyBlock::Set(PropertyId id, const void* elements, std::size_t count, int width)
{
    auto entry = std::ranges::find(m_entries, id, &Entry::Id);
    if (entry == m_entries.end())
        entry = m_entries.insert(entry, {id, 0, 0, 0, width});
    entry->Size = count * static_cast<std::size_t>(width);
    entry->Width = width;
    // A new entry has no capacity, so its first values take this path. Going from 4 floats to 5
    // reserves 8, and later sets of up to 8 are written in place.
    if (entry->Size > entry->Capacity) {
        // The old place is abandoned; doubling bounds the waste of an array that keeps growing.
        entry->Offset = m_floats.size();
        entry->Capacity = std::max(entry->Size, entry->Capacity * 2);
        m_floats.resize(entry->Offset + entry->Capacity);
    }
    // An empty array may have an offset at the very end of the floats, where there is no element
    // to address. Its entry stays with size 0, and Has reports no numbers for it.
    if (count > 0)
        std::memcpy(&m_floats[entry->Offset], elements, entry->Size * sizeof(float));
}

void PropertyBlock::SetTexture(PropertyId id, std::shared_ptr<Texture> texture)
{
    for (auto& [known, value] : m_textures) {
        if (known == id) {
            value = std::move(texture);
            return;
        }
    }
    m_textures.emplace_back(id, std::move(texture));
}

void PropertyBlock::SetDepth(Comparison test, bool write)
{
    SetInt(Property::DepthTest, static_cast<int>(test));
    SetInt(Property::DepthWrite, write);
}

void PropertyBlock::SetBlend(BlendFactor source, BlendFactor destination)
{
    SetInt(Property::SourceBlend, static_cast<int>(source));
    SetInt(Property::DestinationBlend, static_cast<int>(destination));
}

void PropertyBlock::SetStencil(const StencilState& stencil)
{
    SetInt(Property::StencilTest, static_cast<int>(stencil.Test));
    SetInt(Property::StencilReference, stencil.Reference);
    SetInt(Property::StencilPass, static_cast<int>(stencil.Pass));
    SetInt(Property::StencilReadMask, stencil.ReadMask);
    SetInt(Property::StencilWriteMask, stencil.WriteMask);
}

float PropertyBlock::GetFloat(PropertyId id) const
{
    return GetVector(id).x;
}

Vec4 PropertyBlock::GetVector(PropertyId id) const
{
    // Missing components stay zero: a single float 2 reads as (2, 0, 0, 0). A longer value, such
    // as a matrix, yields its first four floats.
    const std::span<const float> values = Find(id).Values;
    Vec4 vector{};
    for (std::size_t i = 0; i < std::min<std::size_t>(4, values.size()); ++i)
        vector[static_cast<int>(i)] = values[i];
    return vector;
}

std::shared_ptr<Texture> PropertyBlock::GetTexture(PropertyId id) const
{
    // A property set to a null texture and an absent one both give null here; only FindTexture
    // tells them apart.
    const std::shared_ptr<Texture>* const texture = FindTexture(id);
    return texture ? *texture : nullptr;
}

PropertyBlock::Numbers PropertyBlock::Find(PropertyId id) const
{
    const auto entry = std::ranges::find(m_entries, id, &Entry::Id);
    if (entry == m_entries.end())
        return {};
    return {std::span(m_floats).subspan(entry->Offset, entry->Size), entry->Width};
}

const std::shared_ptr<Texture>* PropertyBlock::FindTexture(PropertyId id) const
{
    for (const auto& [known, texture] : m_textures) {
        if (known == id)
            return &texture;
    }
    return nullptr;
}

void PropertyBlock::Clear()
{
    // Entries and floats must be emptied together, since the offsets are positions in the float
    // array.
    m_entries.clear();
    m_floats.clear();
    m_textures.clear();
}

} // namespace ZEVO::Platform
