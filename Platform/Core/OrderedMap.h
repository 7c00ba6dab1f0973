#pragma once

// Maps and sets that keep the order of insertion, looked up by text views.

#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace ZEVO::Platform {
namespace Detail {

/// Text keys are looked up by view, so that a look-up does not build a string.
template <typename Key>
using KeyView = std::conditional_t<std::is_same_v<Key, std::string>, std::string_view, Key>;

template <typename Key>
struct KeyHash : std::hash<KeyView<Key>> {
    using is_transparent = void;
};

/// Items in a vector, with a hash index from key to place. An item is a key or a pair that starts with one.
template <typename Key, typename Item>
class OrderedTable {
public:
    bool Contains(const KeyView<Key>& key) const { return m_places.contains(key); }

    /// Keeps the order of the rest, at a cost that grows with the size.
    bool Remove(const KeyView<Key>& key)
    {
        const auto found = m_places.find(key);
        if (found == m_places.end())
            return false;
        const std::size_t removed = found->second;
        m_places.erase(found);
        m_items.erase(m_items.begin() + static_cast<std::ptrdiff_t>(removed));
        for (auto& entry : m_places)
            entry.second -= entry.second > removed;
        return true;
    }

    void Clear()
    {
        m_items.clear();
        m_places.clear();
    }

    std::size_t size() const { return m_items.size(); }
    bool empty() const { return m_items.empty(); }
    auto begin() const { return m_items.begin(); }
    auto end() const { return m_items.end(); }

protected:
    std::vector<Item> m_items;
    std::unordered_map<Key, std::size_t, KeyHash<Key>, std::equal_to<>> m_places;
};

} // namespace Detail

/// A map that is walked in the order in which keys were first added, so no walk depends on a hash or an address.
/// As with a vector, adding or removing moves the values. A walk must not change the keys.
template <typename Key, typename Value>
class OrderedMap : public Detail::OrderedTable<Key, std::pair<Key, Value>> {
    using Base = Detail::OrderedTable<Key, std::pair<Key, Value>>;
    using KeyView = Detail::KeyView<Key>;

public:
    OrderedMap() = default;

    OrderedMap(std::initializer_list<std::pair<Key, Value>> entries)
    {
        for (const auto& [key, value] : entries)
            Set(key, value);
    }

    /// Null if the key is absent.
    const Value* Find(const KeyView& key) const
    {
        const auto found = this->m_places.find(key);
        return found == this->m_places.end() ? nullptr : &this->m_items[found->second].second;
    }

    Value* Find(const KeyView& key) { return const_cast<Value*>(std::as_const(*this).Find(key)); }

    const Value& At(const KeyView& key) const
    {
        if (const Value* const value = Find(key))
            return *value;
        throw std::out_of_range("The given key was not present in the map.");
    }

    Value& At(const KeyView& key) { return const_cast<Value&>(std::as_const(*this).At(key)); }

    /// Adds a default value if the key is absent.
    Value& operator[](const KeyView& key)
    {
        Value* const value = Find(key);
        return value ? *value : Append(key, Value());
    }

    /// Replaces a value in its place, or adds it at the end.
    Value& Set(const KeyView& key, Value value)
    {
        Value* const old = Find(key);
        return old ? *old = std::move(value) : Append(key, std::move(value));
    }

    /// False, with nothing changed, if the key is there already.
    bool Add(const KeyView& key, Value value)
    {
        if (this->Contains(key))
            return false;
        Append(key, std::move(value));
        return true;
    }

    using Base::begin;
    using Base::end;
    auto begin() { return this->m_items.begin(); }
    auto end() { return this->m_items.end(); }

private:
    Value& Append(const KeyView& key, Value&& value)
    {
        auto& entry = this->m_items.emplace_back(Key(key), std::move(value));
        this->m_places.emplace(entry.first, this->m_items.size() - 1);
        return entry.second;
    }
};

/// A set that is walked in the order in which keys were first added.
template <typename Key>
class OrderedSet : public Detail::OrderedTable<Key, Key> {
public:
    OrderedSet() = default;

    OrderedSet(std::initializer_list<Key> keys)
    {
        for (const Key& key : keys)
            Add(key);
    }

    /// False if the key is there already.
    bool Add(const Detail::KeyView<Key>& key)
    {
        if (this->Contains(key))
            return false;
        this->m_items.push_back(Key(key));
        this->m_places.emplace(this->m_items.back(), this->m_items.size() - 1);
        return true;
    }

    /// By place, which lets a walk go on while keys are added.
    const Key& operator[](std::size_t index) const { return this->m_items[index]; }
};

} // namespace ZEVO::Platform
