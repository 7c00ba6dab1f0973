// Decides which file an address loads and as what: the mounts, the importer of each extension, and the labels of
// `Assets/Labels.json`.

#include "Platform/Scene/Assets/AssetCatalogue.h"

#include "Platform/Core/Files.h"
#include "Platform/Core/Json.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/ScopeExit.h"
#include "Platform/Core/Text.h"
#include "Platform/Scene/Assets/Fields.h"
#include "Platform/Scene/Assets/ObjectTemplate.h"
#include "Platform/Scene/Localization.h"
#include "Platform/Scene/MeshCollider.h"

#include <algorithm>
#include <map>
#include <set>

namespace ZEVO::Platform {

namespace {

// Turns an address and a wanted type into a shared asset. `OfferedType` first settles which
// concrete type the address can give, from the assets that were put in and then from the mounted
// files; `Import` reads the file and `Decode` hands it to the importer of exactly that type.
// Loaded assets are remembered by weak pointers, so the cache keeps none alive, and the loads
// under way are marked so that a circle of references fails instead of recursing forever. `Load`
// logs a failure and gives null, while `Import` and `Require` throw.
constexpr std::string_view LabelsAddress = "Assets/Labels.json";
constexpr std::string_view DataExtension = ".asset";

struct MountPoint {
    Path Directory;
    std::string Prefix;
};

// `Extension` is compared with the result of `ExtensionOf`, so it needs the dot and lower case, as
// in ".png". Types are told apart by their address, not by name.
struct ImporterEntry {
    std::string Extension;
    const AssetType* Type;
    AssetImporter Import;
};

// Held by a strong pointer, unlike a loaded asset: it stays until another is put at its address or
// the catalogue goes.
struct PutAsset {
    std::shared_ptr<Asset> Value;
    const AssetType* Type;
};

using LoadKey = std::pair<std::string, const AssetType*>;

std::string ExtensionOf(std::string_view address)
{
    return ToLower(Path(address).extension().string());
}

template <typename T>
std::shared_ptr<Asset> ImportObjects(const AssetSource& source)
{
    auto objects = std::make_shared<T>(Path(source.Address).stem().string());
    ReadObjectTree(source, objects->Root);
    return objects;
}

std::shared_ptr<Asset> ImportData(const AssetSource& source, const AssetType& type)
{
    const Json document = source.ParseJson();
    // The name must match exactly; a file of a derived class is refused too.
    if (const std::string& found = document.At("type").AsString(); found != type.Name)
        throw std::runtime_error(fmt::format("The file holds a {}, not a {}.", found, type.Name));
    std::shared_ptr<DataAsset> asset = type.Create();
    FieldReader(document, source.Assets).ReadFields(FieldsOf(*asset));
    return asset;
}

/// A file that cannot be read passes for any type, so that loading it says what is wrong with it.
bool MayHoldData(const Path& file, const AssetType& type)
{
    try {
        const std::string text = ReadTextFile(file);
        return Json::Parse(WithoutByteOrderMark(text)).At("type").AsString() == type.Name;
    } catch (const std::bad_alloc&) {
        throw;
    } catch (const std::exception&) {
        return true;
    }
}

std::shared_ptr<Asset> ImportText(const AssetSource& source)
{
    auto asset = std::make_shared<TextAsset>();
    // Copied, since the source's bytes belong to a buffer that `Import` drops when it returns.
    asset->Data.assign(source.Data.begin(), source.Data.end());
    return asset;
}

} // namespace

struct AssetCatalogue::State {
    // The latest mount comes first, and the first that has the file wins, so a later mount
    // overrides an earlier one.
    std::vector<MountPoint> Mounts;
    std::vector<ImporterEntry> Importers;
    std::map<std::string, ComponentFactory, std::less<>> ComponentTypes;
    std::map<std::string, PutAsset, std::less<>> PutAssets;
    /// For each label, the addresses and folders that carry it.
    std::map<std::string, std::vector<std::string>, std::less<>> Labels;
    // The type is part of the key because one file can be loaded as several, such as by its
    // importer and as text.
    std::map<LoadKey, std::weak_ptr<Asset>> Loaded;
    std::set<LoadKey> Loading;

    std::optional<Path> FindFile(std::string_view address) const
    {
        for (const MountPoint& mount : Mounts) {
            if (!address.starts_with(mount.Prefix))
                continue;
            // With the prefix "Mods/", the address "Mods/Props/Oak.png" is looked for as
            // "Props/Oak.png" in the mount's directory. A miss moves on to the next mount.
            const std::optional<Path> path = JoinInside(mount.Directory, address.substr(mount.Prefix.size()));
            if (path && FileExists(*path))
                return path;
        }
        return std::nullopt;
    }

    /// The address without its fragment. A file's own name may hold a "#" too.
    std::string_view FileAddress(std::string_view address) const
    {
        // "Chair.glb#Leg" gives "Chair.glb", but "Part#2.txt" stays whole if there is such a file.
        const std::size_t mark = address.rfind('#');
        return mark == address.npos || FindFile(address) ? address : address.substr(0, mark);
    }

    bool IsLoaded(std::string_view address, const AssetType& type) const
    {
        // Finding the key is not enough: `Import` makes an empty entry before it loads, and a
        // loaded asset may have been freed since.
        const auto found = Loaded.find({std::string(address), &type});
        return found != Loaded.end() && !found->second.expired();
    }

    /// The first type on offer at `address` that is a `wanted`.
    const AssetType* OfferedType(std::string_view address, const AssetType& wanted) const
    {
        // An asset put here hides a file of the same address even if its type does not fit; the
        // file is then not tried.
        if (const auto put = PutAssets.find(address); put != PutAssets.end())
            return put->second.Type->IsA(wanted) ? put->second.Type : nullptr;
        address = FileAddress(address);
        const std::optional<Path> file = FindFile(address);
        if (!file)
            return nullptr;
        const std::string extension = ExtensionOf(address);
        // Only a class that can be created is matched against the file's own "type". Asking the
        // cache first saves reading and parsing the whole file again.
        if (extension == DataExtension && wanted.Create)
            return IsLoaded(address, wanted) || MayHoldData(*file, wanted) ? &wanted : nullptr;
        // Where several importers fit, the one added first decides. Asking for a plain `Asset`
        // therefore gives the first type registered for the extension.
        for (const ImporterEntry& importer : Importers) {
            if (importer.Extension == extension && importer.Type->IsA(wanted))
                return importer.Type;
        }
        return TextAsset::Type.IsA(wanted) ? &TextAsset::Type : nullptr;
    }

    std::shared_ptr<Asset> Decode(const AssetSource& source, const AssetType& type) const
    {
        const std::string extension = ExtensionOf(source.Address);
        for (const ImporterEntry& importer : Importers) {
            // Compares for identity, not with `IsA`, because `OfferedType` has already gone from
            // the wanted type to the concrete one.
            if (importer.Extension == extension && importer.Type == &type)
                return importer.Import(source);
        }
        if (type.Create)
            return ImportData(source, type);
        if (&type == &TextAsset::Type)
            return ImportText(source);
        throw std::runtime_error(fmt::format("The file offers no {}.", type.Name));
    }

    void ReadLabels(const Path& file)
    {
        try {
            const Json document = Json::Parse(ReadTextFile(file));
            // The file maps each label to a list, as in {"Trees": ["Props/Oak.glb",
            // "Props/Pines/"]}. Lists from several mounts add up, and those read before an error
            // stay.
            for (const auto& [label, addresses] : document.Members()) {
                for (const Json& address : addresses.Items())
                    Labels[label].push_back(address.AsString());
            }
        } catch (const std::bad_alloc&) {
            throw;
        } catch (const std::exception& error) {
            Log::Error("Cannot read the labels in {}: {}", file.string(), error.what());
        }
    }
};

std::string AssetLocation::AssetName() const
{
    return Path(Address).stem().string();
}

Json AssetSource::ParseJson() const
{
    return Json::Parse(WithoutByteOrderMark(Text()));
}

AssetCatalogue::AssetCatalogue() : m_state(std::make_unique<State>())
{
    AddImporter(std::string(ObjectTemplate::Extension), ObjectTemplate::Type, ImportObjects<ObjectTemplate>);
    AddImporter(std::string(SceneTemplate::Extension), SceneTemplate::Type, ImportObjects<SceneTemplate>);
    AddComponentType<MeshCollider>("MeshCollider");
    AddComponentType<LanguageSource>("LanguageSource");
}

AssetCatalogue::~AssetCatalogue() = default;

void AssetCatalogue::Mount(std::string directory, std::string prefix)
{
    // With the prefix "Assets/" the labels are sought as "Labels.json" in the directory, with an
    // empty prefix as "Assets/Labels.json", and with "Mods/" not at all.
    if (LabelsAddress.starts_with(prefix)) {
        if (const Path labels = Path(directory) / LabelsAddress.substr(prefix.size()); FileExists(labels))
            m_state->ReadLabels(labels);
    }
    // Moves both strings away, so the labels have to be read before this.
    m_state->Mounts.insert(m_state->Mounts.begin(), {std::move(directory), std::move(prefix)});
    // The new mount may put another file behind a known address. Assets in use live on with their
    // holders, but the next load reads afresh.
    m_state->Loaded.clear();
}

void AssetCatalogue::Put(std::string address, std::shared_ptr<Asset> asset, const AssetType& type)
{
    // `asset` must not be null. The name is taken from the address here, before the address is
    // moved into the map.
    if (asset->Name.empty())
        asset->Name = AssetLocation{address}.AssetName();
    m_state->PutAssets[std::move(address)] = {std::move(asset), &type};
}

void AssetCatalogue::AddImporter(std::string extension, const AssetType& type, AssetImporter importer)
{
    for (ImporterEntry& entry : m_state->Importers) {
        if (entry.Extension == extension && entry.Type == &type) {
            // Replaced in place, so the entry keeps its rank among the importers of its extension.
            entry.Import = std::move(importer);
            return;
        }
    }
    m_state->Importers.push_back({std::move(extension), &type, std::move(importer)});
}

void AssetCatalogue::AddComponentType(std::string name, ComponentFactory factory)
{
    m_state->ComponentTypes[std::move(name)] = factory;
}

ComponentFactory AssetCatalogue::FindComponentType(std::string_view name) const
{
    const auto found = m_state->ComponentTypes.find(name);
    return found == m_state->ComponentTypes.end() ? nullptr : found->second;
}

bool AssetCatalogue::Exists(std::string_view address) const
{
    // Any file that is found will do, since it can at least be text. A fragment is not looked up:
    // "Chair.glb#Leg" exists if "Chair.glb" does.
    return m_state->OfferedType(address, Asset::Type) != nullptr;
}

std::vector<AssetLocation> AssetCatalogue::Cached() const
{
    std::vector<AssetLocation> cached;
    // Entries outlive their assets, so the expired ones are skipped. Assets that were put in are
    // not listed.
    for (const auto& [key, asset] : m_state->Loaded) {
        if (!asset.expired())
            cached.push_back({key.first, key.second});
    }
    return cached;
}

std::vector<std::string> AssetCatalogue::List(std::string_view prefix) const
{
    std::set<std::string> addresses;
    // "Props/Ch" gives "Props/", and a prefix without a slash gives the empty folder, as `npos`
    // plus one wraps to zero.
    const std::string_view folder = prefix.substr(0, prefix.rfind('/') + 1);
    for (const MountPoint& mount : m_state->Mounts) {
        // A mount at or below the folder is listed whole; one above it only from the subfolder on.
        // For the folder "Assets/Props/" and the mount "Assets/" that is 13 - 7 - 1 = 5
        // characters, "Props". Equal names take the first branch, so the length cannot fall below
        // zero.
        std::optional<Path> start;
        if (mount.Prefix.starts_with(folder))
            start = mount.Directory;
        else if (folder.starts_with(mount.Prefix))
            start = JoinInside(mount.Directory,
                               folder.substr(mount.Prefix.size(), folder.size() - mount.Prefix.size() - 1));
        for (const Path& file : start ? ListFiles(*start, true) : std::vector<Path>())
            addresses.insert(
                mount.Prefix +
                file.lexically_normal().lexically_relative(mount.Directory.lexically_normal()).generic_string());
    }
    for (const auto& entry : m_state->PutAssets)
        addresses.insert(entry.first);
    // The folder may hold more than was asked for: "Props/Ch" keeps "Props/Chair.glb" and drops
    // "Props/Table.glb".
    std::erase_if(addresses, [&](const std::string& address) { return !address.starts_with(prefix); });
    // The set has sorted the addresses and merged those that several mounts share.
    return {addresses.begin(), addresses.end()};
}

std::vector<AssetLocation> AssetCatalogue::Locate(std::string_view key, const AssetType& type) const
{
    return LocateAll(std::vector{std::string(key)}, type);
}

std::vector<AssetLocation> AssetCatalogue::LocateAll(const std::vector<std::string>& keys, const AssetType& type) const
{
    std::vector<AssetLocation> locations;
    std::set<std::string> seen;
    const auto add = [&](const std::string& address) {
        // Noting the address first means a repeated one costs no second look at its file. Its
        // first mention sets its place in the result.
        if (const AssetType* offered = seen.insert(address).second ? m_state->OfferedType(address, type) : nullptr)
            locations.push_back({address, offered});
    };
    for (const std::string& key : keys) {
        // A key may be an address and a label at once; the address comes first. A label's entries
        // are taken as addresses or folders, not as further labels.
        add(key);
        const auto label = m_state->Labels.find(key);
        if (label == m_state->Labels.end())
            continue;
        for (const std::string& entry : label->second)
            std::ranges::for_each(entry.ends_with('/') ? List(entry) : std::vector{entry}, add);
    }
    return locations;
}

std::shared_ptr<Asset> AssetCatalogue::Import(const AssetLocation& location)
{
    // Returned whatever type the location names; `OfferedType` is where the type is checked.
    if (const auto put = m_state->PutAssets.find(location.Address); put != m_state->PutAssets.end())
        return put->second.Value;
    const LoadKey key{location.Address, location.Type};
    if (std::shared_ptr<Asset> loaded = m_state->Loaded[key].lock())
        return loaded;
    // If A needs B and B needs A again, the second request for A finds its mark and ends here.
    if (!m_state->Loading.insert(key).second)
        throw std::runtime_error(fmt::format("{} refers to itself.", location.Address));
    // Made only after the mark was set by this call, so a refused inner request does not erase the
    // mark of the outer load.
    const ScopeExit done([&] { m_state->Loading.erase(key); });

    try {
        const std::string_view address = m_state->FileAddress(location.Address);
        // For "Chair.glb#Leg" the file address has 9 characters, so the fragment starts at 10:
        // "Leg". Without a fragment the minimum gives 9, the end of the string, where `substr`
        // returns nothing instead of throwing.
        const std::string_view fragment =
            std::string_view(location.Address).substr(std::min(address.size() + 1, location.Address.size()));
        const std::optional<Path> file = m_state->FindFile(address);
        // Possible when the file was removed after it was located, or when the location did not
        // come from a lookup.
        if (!file)
            throw std::runtime_error("The file is gone.");
        const Bytes data = ReadFile(*file);
        std::shared_ptr<Asset> asset = m_state->Decode({*this, address, fragment, data}, *location.Type);
        if (asset->Name.empty())
            asset->Name = fragment.empty() ? location.AssetName() : std::string(fragment);
        // Reached only on success. After a failure the entry stays empty, so the next request
        // tries again.
        m_state->Loaded[key] = asset;
        return asset;
    } catch (const std::bad_alloc&) {
        // Memory gone is no fault of the file's, and ends the run wherever it is met: it stays what it is.
        throw;
    } catch (const std::exception& error) {
        // Each level adds its address, so a failure in a nested import shows the way to it:
        // "Cannot load A: Cannot load B: ...".
        throw std::runtime_error(fmt::format("Cannot load {}: {}", location.Address, error.what()));
    }
}

std::shared_ptr<Asset> AssetCatalogue::Load(const AssetLocation& location)
{
    try {
        return Import(location);
    } catch (const std::bad_alloc&) {
        throw;
    } catch (const std::exception& error) {
        Log::Error("{}", error.what());
        return nullptr;
    }
}

std::shared_ptr<Asset> AssetCatalogue::Load(std::string_view address, const AssetType& type)
{
    const AssetType* const offered = m_state->OfferedType(address, type);
    // An address that offers nothing of this type gives null without a log entry; only a failed
    // import is logged.
    return offered ? Load({std::string(address), offered}) : nullptr;
}

std::shared_ptr<Asset> AssetCatalogue::Require(std::string_view address, const AssetType& type)
{
    // Both a missing asset and a failed import throw, so the result needs no check for a failed
    // load.
    if (const AssetType* offered = m_state->OfferedType(address, type))
        return Import({std::string(address), offered});
    throw std::runtime_error(fmt::format("There is no {} at {}.", type.Name, address));
}

} // namespace ZEVO::Platform
