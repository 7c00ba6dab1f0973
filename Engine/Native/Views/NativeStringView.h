#pragma once

// Text that lies in an arena. Two views compare by their units here (the null view equals an empty one); the
// comparison with UTF-8 text is in NativeStringView.cpp.

#include <string>
#include <string_view>

namespace ZEVO::Engine::Native {

class NativeArena;

/// Text that lies in an arena, valid for as long as the arena. The null view, which an unset field gives, reads as
/// the empty text. Comparisons are ordinal.
class NativeStringView {
public:
    NativeStringView() = default;
    explicit constexpr NativeStringView(std::u16string_view units) : m_units(units) {}

    /// Stores the text in the arena.
    static NativeStringView From(NativeArena& arena, std::string_view utf8);

    bool IsNull() const { return m_units.data() == nullptr; }
    bool Empty() const { return m_units.empty(); }

    /// In UTF-16 code units.
    int Length() const { return static_cast<int>(m_units.size()); }
    std::u16string_view Units() const { return m_units; }

    /// UTF-8.
    std::string ToString() const;

    /// Identifies the stored text, as a key for caches. Null for the null view.
    const void* GetDataPointer() const { return m_units.data(); }

    bool operator==(const NativeStringView& other) const { return m_units == other.m_units; }
    bool operator==(std::string_view utf8) const;

private:
    std::u16string_view m_units;
};

} // namespace ZEVO::Engine::Native
