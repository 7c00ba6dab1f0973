#pragma once

#include <string_view>

// A protobuf map forgets the order of its keys. Where the order matters, a schema declares the map as what it is on
// the wire, a list of key and value entries, and these functions keep it behaving as a map.

namespace ZEVO::Engine::Proto {

/// The value stored under `key`, or null. Should a key occur twice, the later entry holds.
template <typename Entries>
auto FindEntry(const Entries& entries, std::string_view key) -> decltype(&entries.begin()->value())
{
    for (auto entry = entries.rbegin(); entry != entries.rend(); ++entry) {
        if (entry->key() == key)
            return &entry->value();
    }
    return nullptr;
}

/// The value stored under `key`, to be changed; a new key is appended with an empty value.
template <typename Entries>
auto& EntryFor(Entries& entries, std::string_view key)
{
    for (auto entry = entries.rbegin(); entry != entries.rend(); ++entry) {
        if (entry->key() == key)
            return *entry->mutable_value();
    }
    auto* added = entries.Add();
    added->set_key(key.data(), key.size());
    return *added->mutable_value();
}

} // namespace ZEVO::Engine::Proto
