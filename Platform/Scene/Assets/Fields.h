#pragma once

// A component's fields, as templates read them and clones copy them.

#include "Platform/Scene/Assets/Asset.h"
#include "Platform/Scene/Handle.h"
#include "Platform/Scene/Math.h"

#include <functional>
#include <optional>
#include <span>
#include <type_traits>
#include <vector>

namespace ZEVO::Platform {

class AssetCatalogue;
class Component;
class Json;
class SceneObject;

/// One value of a JSON file, with what is needed to follow the addresses and paths in it. A value of the wrong kind
/// throws `std::runtime_error`.
class FieldReader {
public:
    /// `root` is the object that paths start from, where the file has objects.
    FieldReader(const Json& value, AssetCatalogue& assets, SceneObject* root = nullptr)
        : m_value(value), m_assets(assets), m_root(root)
    {}

    const Json& Value() const { return m_value; }
    AssetCatalogue& Assets() const { return m_assets; }
    bool IsNull() const;
    std::size_t ElementCount() const;
    FieldReader Element(std::size_t index) const;
    /// Visits an object's members in file order, and puts the member's name in front of any error.
    void ForEachMember(const std::function<void(const std::string&, const FieldReader&)>& visit) const;
    /// Reads an object into `fields`. A member without a field is an error, unless it is called "type".
    void ReadFields(const Fields& fields) const;
    /// A number, or one of `names`, which stand for 0, 1, 2 and so on.
    int ReadEnum(std::span<const std::string_view> names) const;
    /// Loads the asset at the address that this value holds; it must exist.
    std::shared_ptr<Asset> ReadAsset(const AssetType& type) const;
    /// The object at the path that this value holds; "" is the root.
    SceneObject& ReadObject() const;
    Component& ReadComponent(bool (*fits)(Component&)) const;

    template <typename T>
    T Read() const;

private:
    const Json& m_value;
    AssetCatalogue& m_assets;
    SceneObject* m_root;
};

/// Gives the copy of an object or component while a tree is cloned; what lies outside the tree stands for itself.
using CloneLookup = std::function<Tracked*(Tracked*)>;

/// The members of a component, data asset or plain struct that a file may set and that a clone inherits. Its owner
/// lists them in `void Describe(Fields&)`.
///
/// A member is a number, string, math type, enumeration, `std::shared_ptr` to an asset, `Handle`, struct with a
/// `Describe` of its own, `std::vector` or `std::optional` of these, or any type with a `ReadValue` overload beside
/// it. An enumeration is read by name when `std::span<const std::string_view> EnumNames(E)` is declared beside it.
class Fields {
public:
    // A list is made for every component of every copied object, so it starts with room for the usual class's members.
    Fields() { m_fields.reserve(16); }

    template <typename T>
    void Add(std::string_view name, T& member);

    /// `source` must come from a `Describe` of the same class.
    void CopyFrom(const Fields& source, const CloneLookup& lookup) const;

private:
    friend class FieldReader;

    struct Field {
        std::string_view Name;
        void* Member;
        void (*Read)(const FieldReader&, void*);
        void (*Copy)(void*, void*, const CloneLookup&);
    };

    std::vector<Field> m_fields;
};

template <typename T>
concept Described = requires(T& value, Fields& fields)
{
    value.Describe(fields);
};

template <Described T>
Fields FieldsOf(T& value)
{
    Fields fields;
    value.Describe(fields);
    return fields;
}

void ReadValue(const FieldReader& reader, bool& value);
void ReadValue(const FieldReader& reader, int& value);
void ReadValue(const FieldReader& reader, std::uint32_t& value);
void ReadValue(const FieldReader& reader, float& value);
void ReadValue(const FieldReader& reader, std::string& value);
void ReadValue(const FieldReader& reader, Vec2& value);
void ReadValue(const FieldReader& reader, Vec3& value);
void ReadValue(const FieldReader& reader, Vec4& value);
/// Three Euler angles, or x, y, z and w.
void ReadValue(const FieldReader& reader, Quat& value);
/// Three or four numbers, "#rrggbb" or "#rrggbbaa".
void ReadValue(const FieldReader& reader, Color& value);
/// x, y, width and height.
void ReadValue(const FieldReader& reader, Rect& value);

template <Described T>
void ReadValue(const FieldReader& reader, T& value)
{
    reader.ReadFields(FieldsOf(value));
}

template <typename T>
requires std::is_enum_v<T>
void ReadValue(const FieldReader& reader, T& value)
{
    if constexpr (requires { EnumNames(value); })
        value = static_cast<T>(reader.ReadEnum(EnumNames(value)));
    else
        value = static_cast<T>(reader.ReadEnum({}));
}

template <typename T>
void ReadValue(const FieldReader& reader, std::shared_ptr<T>& value)
{
    value = reader.IsNull() ? nullptr : std::static_pointer_cast<T>(reader.ReadAsset(T::Type));
}

template <typename T>
void ReadValue(const FieldReader& reader, Handle<T>& value)
{
    if (reader.IsNull())
        value = nullptr;
    else if constexpr (std::is_same_v<T, SceneObject>)
        value = reader.ReadObject();
    else
        value = static_cast<T&>(reader.ReadComponent([](Component& c) { return dynamic_cast<T*>(&c) != nullptr; }));
}

template <typename T>
void ReadValue(const FieldReader& reader, std::optional<T>& value)
{
    value = reader.IsNull() ? std::nullopt : std::optional(reader.Read<T>());
}

template <typename T>
void ReadValue(const FieldReader& reader, std::vector<T>& values)
{
    values.clear();
    for (std::size_t i = 0, count = reader.ElementCount(); i < count; ++i)
        values.push_back(reader.Element(i).Read<T>());
}

template <typename T>
T FieldReader::Read() const
{
    T value{};
    ReadValue(*this, value);
    return value;
}

/// Assigns a member to its clone, turning handles into the tree towards the tree's copy.
template <typename T>
struct FieldCopier {
    static void Copy(T& to, T& from, const CloneLookup& lookup)
    {
        to = from;
        if constexpr (Described<T>)
            FieldsOf(to).CopyFrom(FieldsOf(from), lookup);
    }
};

template <typename T>
struct FieldCopier<Handle<T>> {
    static void Copy(Handle<T>& to, Handle<T>& from, const CloneLookup& lookup)
    {
        to = static_cast<T*>(lookup(from.Get()));
    }
};

template <typename T>
requires std::is_class_v<T>
struct FieldCopier<std::vector<T>> {
    static void Copy(std::vector<T>& to, std::vector<T>& from, const CloneLookup& lookup)
    {
        to.resize(from.size());
        for (std::size_t i = 0; i < from.size(); ++i)
            FieldCopier<T>::Copy(to[i], from[i], lookup);
    }
};

template <typename T>
void Fields::Add(std::string_view name, T& member)
{
    m_fields.push_back({name, &member,
                        [](const FieldReader& reader, void* value) { ReadValue(reader, *static_cast<T*>(value)); },
                        [](void* to, void* from, const CloneLookup& lookup) {
                            FieldCopier<T>::Copy(*static_cast<T*>(to), *static_cast<T*>(from), lookup);
                        }});
}

} // namespace ZEVO::Platform
