#pragma once

// The asset catalogue: addresses, importers, component types. Engine code loads through `AssetLoader` in Engine/Assets.

#include "Platform/Core/Routine.h"
#include "Platform/Scene/Assets/Asset.h"
#include "Platform/Scene/Component.h"

#include <functional>
#include <string>
#include <vector>

namespace ZEVO::Platform {

class AssetCatalogue;
class Json;

/// One way to load what lies at an address.
struct AssetLocation {
    std::string Address;
    const AssetType* Type = nullptr;

    /// The file's name without folders and extension.
    std::string AssetName() const;
    bool operator==(const AssetLocation&) const = default;
};

/// What an importer is given.
struct AssetSource {
    AssetCatalogue& Assets;
    std::string_view Address;
    /// The text after "#" in the requested address, which names one part of the file; mostly empty.
    std::string_view Fragment;
    ByteSpan Data;

    std::string_view Text() const { return AsText(Data); }
    Json ParseJson() const;
};

/// Turns a file into an asset, or throws.
using AssetImporter = std::function<std::shared_ptr<Asset>(const AssetSource&)>;

/// The program's content: folders whose files' paths are their addresses. An address offers one asset type for each
/// importer of its extension, and `TextAsset` last. An asset is loaded once and shared while anyone holds it.
///
/// A missing address gives nothing and logs nothing, since callers try optional ones. A file that cannot be imported
/// gives nothing and logs an error; one that cannot be had for want of memory throws `std::bad_alloc`, which ends the
/// run. For the main thread only.
class AssetCatalogue {
public:
    AssetCatalogue();
    ~AssetCatalogue();

    /// Offers the files under `directory`, each at `prefix` followed by its path there. Later mounts are asked first.
    void Mount(std::string directory, std::string prefix = {});
    /// Offers an asset made in memory, and keeps it alive.
    template <std::derived_from<Asset> T>
    void Put(std::string address, std::shared_ptr<T> asset)
    {
        Put(std::move(address), std::move(asset), T::Type);
    }

    /// `extension` includes the dot and is in lower case. An earlier importer of the same type is replaced.
    void AddImporter(std::string extension, const AssetType& type, AssetImporter importer);
    /// Lets templates and scenes name a component class.
    template <std::derived_from<Component> T>
    void AddComponentType(std::string name)
    {
        AddComponentType(std::move(name), FactoryOf<T>());
    }
    /// Null for an unknown name.
    ComponentFactory FindComponentType(std::string_view name) const;

    bool Exists(std::string_view address) const;
    /// Every address that starts with `prefix`, sorted.
    std::vector<std::string> List(std::string_view prefix) const;
    /// The locations of an address, or of all addresses with a label: one per address, the first that is a `type`.
    std::vector<AssetLocation> Locate(std::string_view key, const AssetType& type = Asset::Type) const;
    /// The same for several keys, in their order and without repeats.
    std::vector<AssetLocation> LocateAll(const std::vector<std::string>& keys, const AssetType& type) const;
    /// The loaded assets that someone still holds, which a second load reuses, in address order.
    std::vector<AssetLocation> Cached() const;

    std::shared_ptr<Asset> Load(const AssetLocation& location);
    /// Gives nothing, silently, when the address offers no `T`.
    template <std::derived_from<Asset> T>
    std::shared_ptr<T> Load(std::string_view address)
    {
        return std::static_pointer_cast<T>(Load(address, T::Type));
    }
    std::shared_ptr<Asset> Load(std::string_view address, const AssetType& type);
    /// Throws `std::runtime_error` where `Load` would give nothing.
    template <std::derived_from<Asset> T>
    std::shared_ptr<T> Require(std::string_view address)
    {
        return std::static_pointer_cast<T>(Require(address, T::Type));
    }
    std::shared_ptr<Asset> Require(std::string_view address, const AssetType& type);
    /// Waits a frame, then loads and calls back.
    template <std::derived_from<Asset> T>
    Routine LoadAsync(std::string address, std::function<void(std::shared_ptr<T>)> loaded)
    {
        co_await NextFrame();
        loaded(Load<T>(address));
    }

private:
    void Put(std::string address, std::shared_ptr<Asset> asset, const AssetType& type);
    void AddComponentType(std::string name, ComponentFactory factory);
    std::shared_ptr<Asset> Import(const AssetLocation& location);

    struct State;
    std::unique_ptr<State> m_state;
};

} // namespace ZEVO::Platform
