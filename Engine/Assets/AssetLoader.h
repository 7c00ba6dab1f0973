#pragma once

// The engine's door to the asset catalogue.

#include "Engine/Assets/AssetPackLoader.h"
#include "Engine/Common/Tracing.h"

namespace ZEVO::Engine::Assets {

/// The engine's door to the asset catalogue. It adds the legacy asset pack, a type check, the developer's pause and a
/// trace slice for each load. What cannot be loaded comes back as null.
///
/// Keys are addresses or labels. The routines take a frame; start them on a component or wait for them in a routine.
/// The loader must outlive them.
class AssetLoader {
public:
    template <typename T>
    using Callback = std::function<void(std::shared_ptr<T>)>;
    template <typename T>
    using List = std::vector<std::shared_ptr<T>>;
    template <typename T>
    using Map = Platform::OrderedMap<std::string, std::shared_ptr<T>>;

    /// The file "enable_pause.txt" in `dataFolder` turns `EnablePause` on.
    explicit AssetLoader(Platform::AssetCatalogue& catalogue, const std::string& dataFolder = {});
    /// The scene's loader; one without a data folder is added if it has none.
    static AssetLoader& Of(Platform::Scene& scene);

    /// Asks `AssetPacks` before the catalogue, except for blacklisted addresses.
    bool UseAssetPacks = false;
    AssetPackLoader AssetPacks;

    /// Holds `LoadAsset` and `LoadAssetAsync` until a developer clears `Pause`.
    bool EnablePause = false;
    bool Pause = false;
    std::string PauseReason;

    /// A missing asset is not logged; one of another type is.
    template <typename T>
    Platform::Routine LoadAsset(std::string path, Callback<T> resultCallback)
    {
        return LoadOne(std::move(path), T::Type, Hold::IfPaused, Untyped(std::move(resultCallback)));
    }

    /// Calls back with the locations that were found and, in the same order, their assets.
    template <typename T>
    Platform::Routine LoadAssetAsync(std::vector<std::string> keys,
                                     std::function<void(const Locations&, List<T>)> callback)
    {
        return LoadKeys(std::move(keys), T::Type, Hold::IfPaused,
                        [callback = std::move(callback)](const Locations& locations, const AnyList& assets) {
                            callback(locations, Typed<T>(assets));
                        });
    }

    /// Calls back with an entry for each name. An asset is found only under the name of its file.
    template <typename T>
    Platform::Routine LoadAssetAsync(NameMap keyDict, std::function<void(Map<T>)> callback)
    {
        return LoadNames(std::move(keyDict), T::Type, [callback = std::move(callback)](const AnyMap& assets) {
            Map<T> typed;
            for (const auto& [name, asset] : assets)
                typed.Set(name, std::static_pointer_cast<T>(asset));
            callback(std::move(typed));
        });
    }

    /// `LoadAsset` without the pause.
    template <typename T>
    Platform::Routine LoadAssetFromCatalogue(std::string path, Callback<T> resultCallback)
    {
        return LoadOne(std::move(path), T::Type, Hold::Never, Untyped(std::move(resultCallback)));
    }

    /// Loads all, without the pause, and then calls back once for each path, in their order.
    template <typename T>
    Platform::Routine LoadAssetsFromCatalogue(std::vector<std::string> paths, Callback<T> resultCallback)
    {
        return LoadEach(std::move(paths), T::Type, Untyped(std::move(resultCallback)));
    }

    /// Logs neither a missing asset nor one of another type.
    template <typename T>
    std::shared_ptr<T> LoadAssetSync(std::string_view path)
    {
        return std::static_pointer_cast<T>(LoadOneNow(path, T::Type));
    }

    template <typename T>
    List<T> LoadAssetSync(const std::vector<std::string>& keys, Locations* locations = nullptr)
    {
        return Typed<T>(LoadKeysNow(keys, T::Type, locations));
    }

    /// Sets `Pause`, and waits until someone clears it.
    Platform::Routine MaybePause(std::string reason);

private:
    using AssetType = Platform::AssetType;
    using AnyCallback = Callback<Platform::Asset>;
    using AnyList = List<Platform::Asset>;
    using AnyMap = Map<Platform::Asset>;
    enum class Hold { Never, IfPaused };
    /// Whether the catalogue supplies the keys that the pack lacks, when the pack has some.
    enum class PackGaps { Fill, Leave };

    template <typename T>
    static AnyCallback Untyped(Callback<T> callback)
    {
        return [callback = std::move(callback)](const std::shared_ptr<Platform::Asset>& asset) {
            callback(std::static_pointer_cast<T>(asset));
        };
    }

    template <typename T>
    static List<T> Typed(const AnyList& assets)
    {
        List<T> typed;
        for (const auto& asset : assets)
            typed.push_back(std::static_pointer_cast<T>(asset));
        return typed;
    }

    Platform::Routine LoadOne(std::string path, const AssetType& type, Hold hold, AnyCallback callback);
    Platform::Routine LoadKeys(std::vector<std::string> keys, const AssetType& type, Hold hold,
                               std::function<void(const Locations&, const AnyList&)> callback);
    Platform::Routine LoadNames(NameMap names, const AssetType& type, std::function<void(const AnyMap&)> callback);
    Platform::Routine LoadEach(std::vector<std::string> paths, const AssetType& type, AnyCallback callback);
    std::shared_ptr<Platform::Asset> LoadOneNow(std::string_view path, const AssetType& type);
    AnyList LoadKeysNow(const std::vector<std::string>& keys, const AssetType& type, Locations* locations);

    Platform::Routine WaitForTurn(Hold hold, std::string reason);
    std::optional<Locations> LocateInPack(std::string_view path, const AssetType& type) const;
    Locations LocateInPack(const std::vector<std::string>& keys, const AssetType& type) const;
    Locations LocateKeys(const std::vector<std::string>& keys, const AssetType& type, PackGaps gaps) const;
    Locations LocateNames(const NameMap& names, const AssetType& type) const;
    void AppendFromCatalogue(Locations& locations, const std::vector<std::string>& keys, const AssetType& type) const;
    AnyList LoadAll(const Locations& locations);

    Platform::AssetCatalogue& m_catalogue;
    Perfetto::PerfettoTracks m_tracks{"Loading", "EngineUtil"};
};

/// Whether a key never comes from an asset pack.
bool IsBlacklistedFromAssetPacks(std::string_view key);

} // namespace ZEVO::Engine::Assets
