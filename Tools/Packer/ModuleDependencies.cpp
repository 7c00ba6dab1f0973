// Decides a module's dependencies and refuses one that depends on itself (`RefuseDependencyCycles`).

#include "Tools/Packer/ModuleDependencies.h"

#include "Engine/Definitions/DataModule.h"
#include "Engine/Definitions/data_file.view.h"
#include "Engine/Definitions/level_settings.view.h"
#include "Tools/DataCompiler/DataCompiler.h"

#include <fmt/core.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <map>
#include <optional>
#include <stdexcept>

namespace ZEVO::Tools {

using Platform::Path;

namespace {

/// The dependencies of a module beside the one being packed, or nothing if there is none.
std::optional<std::vector<std::string>> FindDependencies(const Path& sources, const Path& outputs,
                                                         const std::string& name)
{
    // A name that JoinInside gives no path for is passed over here, and counts as missing unless a
    // packed folder is found below.
    const std::optional<Path> source = Platform::JoinInside(sources, name);
    if (source && Platform::DirectoryExists(*source / "Definitions")) {
        std::vector<DataSource> definitions;
        for (const Path& file : Platform::ListFiles(*source / "Definitions")) {
            if (file.extension() == ".json")
                definitions.push_back({file.string(), Platform::ReadTextFile(file)});
        }
        // Compiling the sources gives the same kind of image as a packed module, so one reader
        // serves both cases. Sources win over a packed copy, so edits that are not packed yet
        // count.
        return ModuleDependencies(CompileModule(definitions));
    }
    const std::optional<Path> packed = Platform::JoinInside(outputs, name);
    if (packed && Platform::FileExists(*packed / "data.bytes"))
        return ModuleDependencies(Platform::ReadFile(*packed / "data.bytes"));
    return std::nullopt;
}

// A module is absent from `m_state` until it is met, OnPath while its dependencies are walked, and
// Done afterwards. Meeting one that is OnPath closes a cycle. A Done one is skipped, so a module
// that several others share is compiled once.
class CycleFinder {
public:
    CycleFinder(Path sources, Path outputs) : m_sources(std::move(sources)), m_outputs(std::move(outputs)) {}

    /// Walks depth first; `m_path` holds the modules from the packed one down to `name`.
    void Visit(const std::string& name, const std::vector<std::string>& dependencies)
    {
        // Entered before the loop, so that a module naming itself is caught too.
        m_path.push_back(name);
        m_state[name] = State::OnPath;
        for (const std::string& dependency : dependencies) {
            const auto state = m_state.find(dependency);
            if (state != m_state.end() && state->second == State::OnPath)
                Refuse(dependency);
            if (state != m_state.end())
                continue;
            if (const auto found = FindDependencies(m_sources, m_outputs, dependency))
                Visit(dependency, *found);
            else
                m_state[dependency] = State::Done;
        }
        // Without this step a shared module would pass for a cycle: with A -> B, A -> C and C ->
        // B, B is met again from C after its own walk has ended.
        m_state[name] = State::Done;
        m_path.pop_back();
    }

private:
    enum class State { OnPath, Done };

    [[noreturn]] void Refuse(const std::string& again) const
    {
        // The modules that only lead into the cycle are cut off: a path of A, B, C that meets B
        // again is told as "B -> C -> B". The search finds its name, since a module is in `m_path`
        // for as long as it is OnPath.
        std::vector<std::string> cycle(std::find(m_path.begin(), m_path.end(), again), m_path.end());
        cycle.push_back(again);
        if (cycle.size() == 2)
            throw std::runtime_error(fmt::format("The module {} names itself as a dependency.", again));
        throw std::runtime_error(fmt::format("The module {} depends on itself: {}.", again, fmt::join(cycle, " -> ")));
    }

    Path m_sources, m_outputs;
    std::vector<std::string> m_path;
    std::map<std::string, State> m_state;
};

} // namespace

std::vector<std::string> ModuleDependencies(Platform::ByteSpan image)
{
    // The view reads from `module` and `arena`, which end with this function, so the names are
    // copied into strings.
    const Engine::Native::DataModule module = Engine::Native::DataModule::FromImage("", image);
    Engine::Native::NativeArena arena;
    const Engine::Views::DataFile root(arena, module.Data.Object());
    std::vector<std::string> names;
    if (!root.SettingsIsDefault()) {
        for (const Engine::Native::NativeStringView name : root.Settings().Dependencies())
            names.push_back(name.ToString());
    }
    return names;
}

void RefuseDependencyCycles(const Path& source, const Path& output, Platform::ByteSpan image)
{
    // Made absolute so that even "." has a name and a parent: in /work/Mod it becomes
    // "/work/Mod/", and `folderOf` then drops the slash.
    const Path absoluteSource = std::filesystem::absolute(source).lexically_normal();
    const Path absoluteOutput = std::filesystem::absolute(output).lexically_normal();
    // A trailing slash leaves an empty last part.
    const auto folderOf = [](const Path& path) { return path.has_filename() ? path : path.parent_path(); };
    const Path sourceFolder = folderOf(absoluteSource), outputFolder = folderOf(absoluteOutput);
    // The first module's dependencies come from the image in hand. It goes by its folder's name,
    // which is the name another module must use to close a cycle.
    CycleFinder(sourceFolder.parent_path(), outputFolder.parent_path())
        .Visit(sourceFolder.filename().string(), ModuleDependencies(image));
}

} // namespace ZEVO::Tools
