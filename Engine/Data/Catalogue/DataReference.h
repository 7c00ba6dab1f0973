#pragma once

#include "Engine/Data/Catalogue/GameData.h"

namespace ZEVO::Engine::Data {

/// A name and, once it is resolved, the item and id that it stands for. An empty name means "none", and resolves.
template <typename T>
class DataReference {
public:
    DataReference() = default;
    explicit DataReference(std::string name) : m_name(std::move(name)) {}
    /// Resolved from the start.
    explicit DataReference(const T& item) : m_name(item.Name), m_data(&item), m_id(item.Id) {}

    const std::string& Name() const { return m_name; }
    /// 0 until it is resolved.
    int Id() const { return m_id; }
    /// Null while there is no item.
    const T* Value() const { return m_data; }

    explicit operator bool() const { return m_data != nullptr; }
    const T* operator->() const { return m_data; }

protected:
    std::string m_name;
    const T* m_data = nullptr;
    int m_id = 0;
};

/// Refers to a definition that the level must use.
template <typename T>
class StrongDataReference : public DataReference<T> {
public:
    using DataReference<T>::DataReference;

    /// A failure changes nothing.
    bool Resolve(const GameData<T>& data)
    {
        if (this->m_name.empty())
            return true;
        const T* item = data.TryGet(this->m_name);
        if (item)
            *this = StrongDataReference(*item);
        return item != nullptr;
    }
};

/// Refers to a definition that must exist but need not be used. If it is not, the id is one that matches nothing in
/// the game and is not 0, which would match anything.
template <typename T>
class WeakDataReference : public DataReference<T> {
public:
    using DataReference<T>::DataReference;

    bool IsUsed() const { return this->m_data != nullptr; }

    /// A failure changes nothing.
    bool Resolve(const GameData<T>& data)
    {
        if (this->m_name.empty())
            return true;
        if (!data.HasName(this->m_name))
            return false;
        this->m_data = data.TryGet(this->m_name);
        this->m_id = IsUsed() ? this->m_data->Id : data.UnusedId();
        return true;
    }
};

} // namespace ZEVO::Engine::Data
