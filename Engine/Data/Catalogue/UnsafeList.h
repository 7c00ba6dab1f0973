#pragma once

// Flat tables of definitions by id, for the work that is done every frame. Id 0 and the ids of names that the level
// does not use hold null views.

#include <vector>

namespace ZEVO::Engine::Data {

[[noreturn]] void ThrowIdOutOfRange(int id, int length);

/// Reads a table that it does not own, and sees later changes to its entries.
template <typename T>
class UnsafeListWrapper {
public:
    UnsafeListWrapper() = default;
    UnsafeListWrapper(const T* items, int length) : m_items(items), m_length(length) {}

    int Length() const { return m_length; }

    const T& operator[](int id) const
    {
        if (id < 0 || id >= Length())
            ThrowIdOutOfRange(id, Length());
        return m_items[id];
    }

private:
    const T* m_items = nullptr;
    int m_length = 0;
};

/// Owns a table. Its length is fixed, so wrappers stay valid for as long as it lives.
template <typename T>
class UnsafeListHandle {
public:
    explicit UnsafeListHandle(int length = 0) : m_items(length) {}

    int Length() const { return static_cast<int>(m_items.size()); }
    UnsafeListWrapper<T> Value() const { return {m_items.data(), Length()}; }

    const T& operator[](int id) const { return Value()[id]; }
    T& operator[](int id) { return const_cast<T&>(Value()[id]); }

private:
    std::vector<T> m_items;
};

} // namespace ZEVO::Engine::Data
