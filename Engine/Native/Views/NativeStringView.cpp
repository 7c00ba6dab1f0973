// Text in an arena, stored as UTF-16 units, read as UTF-8.

#include "Engine/Native/Views/NativeStringView.h"

#include "Engine/Native/Memory/NativeList.h"
#include "Platform/Core/Text.h"

#include <algorithm>

namespace ZEVO::Engine::Native {

NativeStringView NativeStringView::From(NativeArena& arena, std::string_view utf8)
{
    return NativeString(arena, utf8).View(arena);
}

std::string NativeStringView::ToString() const
{
    return Platform::ToUtf8(m_units);
}

bool NativeStringView::operator==(std::string_view utf8) const
{
    // Names are nearly always ASCII, where both encodings agree unit by unit.
    const auto [unit, byte] = std::ranges::mismatch(
        m_units, utf8, [](char16_t left, char right) { return left < 0x80 && left == static_cast<char16_t>(right); });
    if (unit == m_units.end() || byte == utf8.end())
        return unit == m_units.end() && byte == utf8.end();
    return *unit >= 0x80 && m_units == Platform::ToUtf16(utf8);
}

} // namespace ZEVO::Engine::Native
