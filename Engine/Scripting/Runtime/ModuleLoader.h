#pragma once

#include "Engine/Scripting/Runtime/ScriptHost.h"

#include <map>
#include <set>

namespace ZEVO::Engine::Scripting {

/// Names with their source texts, in load order.
using ScriptList = std::vector<std::pair<std::string, std::string>>;

/// Runs a level's chunks, and answers their `require` from the modules that have run before.
///
/// A module of a package is named "<package>://<module>". Each module sees names of its own, so `require` works only
/// while some module is current.
class ModuleLoader {
public:
    ModuleLoader(Lua::State& state, ScriptHost& host, bool instrument);

    /// Takes over `require`, with the library "json" always at hand.
    void InstallRequire();

    /// `gameModules` receives each chunk's first result. `packageEntries` gives the entry module of each package.
    void Start(Lua::Value gameModules, std::map<std::string, std::string> packageEntries);

    /// Runs the module's trigger script or, on the presentation side, its further script named "Presentation". A
    /// failing chunk is logged; a further script whose name is taken throws.
    void LoadModule(const std::string& module, std::string_view triggerScript, const ScriptList& additionalScripts,
                    bool presentation);

    /// Gives the chunk's first result, or logs its error and gives nil.
    Lua::Value RunLogged(std::string_view text, std::string_view chunkName, bool mayInstrument = true);

    /// Gives the module that was current before.
    std::optional<std::string> SetCurrentModuleName(std::optional<std::string> module);

private:
    Lua::Value Require(const std::string& name);
    Lua::Value Resolve(const std::string& name);
    Lua::Value LoadAdditionalScript(const std::string& key);

    Lua::State& m_state;
    ScriptHost& m_host;
    bool m_instrument;
    Lua::Value m_gameModules;
    std::optional<std::string> m_currentModuleName;
    std::map<std::string, std::string> m_libraries;
    std::map<std::string, std::string> m_registryModuleEntryMap;
    std::map<std::string, std::string> m_additionalScripts;
    /// A script that was visited and has not finished is being required by itself.
    std::set<std::string> m_visitedScripts;
    std::set<std::string> m_finishedScripts;
    /// Names in `package.loaded` that may mean something else in the next module.
    std::set<std::string> m_reloadScripts;
};

} // namespace ZEVO::Engine::Scripting
