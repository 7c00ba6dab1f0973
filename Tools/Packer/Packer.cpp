// Decides what packing one folder does: the definitions compiled, the JSON checked (`CheckJson`), the navigation baked
// when missing, the other files copied (`PackFolder`).

#include "Tools/Packer/Packer.h"

#include "Platform/Core/Json.h"
#include "Tools/DataCompiler/DataCompiler.h"
#include "Tools/Packer/LevelFolders.h"
#include "Tools/Packer/ModuleDependencies.h"
#include "Tools/Packer/NavigationBake.h"

#include <fmt/core.h>

#include <algorithm>
#include <array>
#include <new>
#include <stdexcept>

namespace ZEVO::Tools {

using Platform::Path;

namespace {

constexpr std::string_view DefinitionsFolder = "Definitions";
constexpr std::string_view ImageName = "data.bytes";
constexpr std::string_view TerrainName = "Terrain.json";
constexpr std::string_view NavigationName = "Pathfinding.bytes";
/// The level reads these as JSON, forgiving values of the wrong kind but not text that is not JSON.
constexpr std::array<std::string_view, 2> LevelJsonNames{"Waypoints.json", "GameEntityList.json"};

// A file of the output, held whole in memory from CollectOutput until PackFolder writes it.
struct PackedFile {
    /// Relative to the output folder.
    Path Name;
    Platform::Bytes Content;
};

void CheckFolders(const Path& source, const Path& output)
{
    if (!Platform::DirectoryExists(source))
        throw std::runtime_error(fmt::format("{} is not a folder.", source.string()));
    // The output need not exist yet, hence the weak form. Links and ".." are resolved on both
    // sides, so that another spelling of the source folder is recognised.
    const Path way = std::filesystem::weakly_canonical(std::filesystem::absolute(output))
                         .lexically_relative(std::filesystem::canonical(source));
    // For the source /a/b, the output /a/c gives "../c" and passes, /a/b/out gives "out" and is
    // refused, and /a/b itself gives "." and is refused.
    if (*way.begin() != "..")
        throw std::runtime_error(fmt::format("The output {} lies inside the source folder.", output.string()));
}

/// What a file asks of memory past what the machine has is told by the file's name, once what it took is given back.
[[noreturn]] void NoMemoryFor(const Path& file)
{
    throw std::runtime_error(
        fmt::format("{}: the machine has no memory left to read it (the file is too large to pack).", file.string()));
}

Platform::Bytes BakeNavigationFile(const Path& source)
{
    // std::bad_alloc is also a std::exception, so its handler has to come first. What a handler
    // throws is not caught by the one after it, so the path is put in front only once.
    const Path terrain = source / TerrainName;
    try {
        return BakeNavigation(Platform::ReadTextFile(terrain), source).Serialize();
    } catch (const std::bad_alloc&) {
        NoMemoryFor(terrain);
    } catch (const std::exception& error) {
        throw std::runtime_error(fmt::format("{}: {}", terrain.string(), error.what()));
    }
}

// The parsed value is thrown away: the file is copied byte for byte, and parsing only shows that
// it is JSON.
void CheckJson(const Path& path, Platform::ByteSpan content)
{
    try {
        Platform::Json::Parse(Platform::AsText(content));
    } catch (const std::bad_alloc&) {
        NoMemoryFor(path);
    } catch (const Platform::JsonError& error) {
        throw std::runtime_error(fmt::format("{}: {}", path.string(), error.what()));
    }
}

std::vector<PackedFile> CollectOutput(const Path& source, const Path& output, std::span<const Path> packedApart)
{
    std::vector<PackedFile> files;
    std::vector<DataSource> definitions;
    // Read ahead of the listing below, so that these pieces come first among the definitions.
    const std::vector<Path> pieces = DataModuleFilesOf(source);
    for (const Path& path : pieces) {
        try {
            definitions.push_back({path.string(), Platform::ReadTextFile(path)});
        } catch (const std::bad_alloc&) {
            NoMemoryFor(path);
        }
    }
    for (const Path& path : Platform::ListFiles(source, true)) {
        const Path name = path.lexically_relative(source);
        // A piece read above must be neither compiled a second time nor copied.
        const auto isPiece = [&](const Path& piece) { return piece.lexically_relative(source) == name; };
        // For the folder Sub, the file Sub/x.json gives "x.json" and is inside, while Other/x.json
        // gives "../Other/x.json" and is not.
        const auto inside = [&](const Path& folder) {
            const Path way = path.lexically_relative(folder);
            return !way.empty() && *way.begin() != "..";
        };
        if (std::ranges::any_of(pieces, isPiece) || std::ranges::any_of(packedApart, inside))
            continue;
        // Only the name at the top of the source clashes; a data.bytes in a subfolder is copied.
        if (name == ImageName)
            throw std::runtime_error(fmt::format("{} would be replaced by the packed definitions.", path.string()));
        try {
            // Only JSON directly in Definitions is compiled. Files in folders below it, and those
            // of other kinds, are copied.
            if (name.parent_path() == DefinitionsFolder && name.extension() == ".json")
                definitions.push_back({path.string(), Platform::ReadTextFile(path)});
            else
                files.push_back({name, Platform::ReadFile(path)});
        } catch (const std::bad_alloc&) {
            NoMemoryFor(path);
        }
        // These names lie at the top of the source, so the file has just gone into `files` and is
        // its last entry.
        if (std::find(LevelJsonNames.begin(), LevelJsonNames.end(), name.string()) != LevelJsonNames.end())
            CheckJson(path, files.back().Content);
    }
    if (Platform::FileExists(source / TerrainName) && !Platform::FileExists(source / NavigationName))
        files.push_back({NavigationName, BakeNavigationFile(source)});
    Platform::Bytes image = CompileModule(definitions);
    // Must come before the image is moved from.
    RefuseDependencyCycles(source, output, image);
    // Last, so that a folder with a new image in it is complete.
    files.push_back({ImageName, std::move(image)});
    return files;
}

} // namespace

void PackFolder(const Path& source, const Path& output, std::span<const Path> packedApart)
{
    CheckFolders(source, output);
    // Everything that can be wrong with the source throws here, before the output is touched.
    const std::vector<PackedFile> files = CollectOutput(source, output, packedApart);

    // Asked before the first write, after which the folder would exist in any case. On failure
    // only a folder that this run made is removed; one that was there keeps its files, including
    // those already replaced.
    const bool isNew = !std::filesystem::exists(output);
    try {
        for (const PackedFile& file : files)
            Platform::WriteFile(output / file.Name, file.Content);
    } catch (const std::exception&) {
        // Taking an error code keeps a failed clean-up from hiding the error that is thrown on.
        std::error_code ignored;
        if (isNew)
            std::filesystem::remove_all(output, ignored);
        throw;
    }
}

} // namespace ZEVO::Tools
