#pragma once

// Walks a list view by index.

#include <cstddef>

namespace ZEVO::Engine::Native {

struct ListEnd {};

/// Walks a list view by index. It reads the count at every step, so items added on the way are visited too.
template <typename List, typename Item>
class ListIterator {
public:
    using value_type = Item;
    using difference_type = std::ptrdiff_t;

    ListIterator() = default;
    explicit ListIterator(List list) : m_list(list) {}

    Item operator*() const { return m_list[m_position]; }
    ListIterator operator++(int) { return {m_list, m_position++}; }
    bool operator==(const ListIterator& other) const { return m_position == other.m_position; }
    bool operator==(ListEnd) const { return m_position >= m_list.Count(); }

    ListIterator& operator++()
    {
        ++m_position;
        return *this;
    }

private:
    ListIterator(List list, int position) : m_list(list), m_position(position) {}

    List m_list;
    int m_position = 0;
};

} // namespace ZEVO::Engine::Native
