#pragma once

// The base of every asset, text and data assets, and what the catalogue knows of each class.

#include "Platform/Core/Bytes.h"

#include <memory>
#include <string>
#include <string_view>

namespace ZEVO::Platform {

class DataAsset;
class Fields;

/// What the catalogue knows of an asset class. Each class has one, as its static member `Type`.
struct AssetType {
    std::string_view Name;
    const AssetType* Base = nullptr;
    /// Set for data assets only.
    std::shared_ptr<DataAsset> (*Create)() = nullptr;

    /// Whether this is `other` or derives from it.
    bool IsA(const AssetType& other) const { return this == &other || (Base && Base->IsA(other)); }
};

/// Content that many users share. Always held by `std::shared_ptr`; it lives as long as anyone holds it.
class Asset {
public:
    static constexpr AssetType Type{"Asset"};

    virtual ~Asset() = default;

    /// For a loaded asset, its file's name without the extension.
    std::string Name;
};

/// A file's bytes. Every file is offered as one.
class TextAsset : public Asset {
public:
    static constexpr AssetType Type{"TextAsset", &Asset::Type};

    std::string_view Text() const { return AsText(Data); }

    Bytes Data;
};

/// A record of settings in an ".asset" file. It needs no registration:
///
///     struct TileSet : DataAsset {
///         static constexpr AssetType Type = TypeOf<TileSet>("TileSet");
///         void Describe(Fields& fields) override { fields.Add("Patches", Patches); }
///     };
class DataAsset : public Asset {
public:
    static constexpr AssetType Type{"DataAsset", &Asset::Type};

    virtual void Describe(Fields& fields) = 0;

protected:
    template <typename T>
    static constexpr AssetType TypeOf(std::string_view name)
    {
        return {name, &Type, &Make<T>};
    }

private:
    template <typename T>
    static std::shared_ptr<DataAsset> Make()
    {
        return std::make_shared<T>();
    }
};

} // namespace ZEVO::Platform
