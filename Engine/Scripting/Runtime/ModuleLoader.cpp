// Decides what `require` loads: an earlier module, a package or one of the module's own scripts, and only while scripts
// load or a controller is made; see ModuleLoader.h.
#include "Engine/Scripting/Runtime/ModuleLoader.h"

#include "Platform/Core/Log.h"

namespace ZEVO::Engine::Scripting {
namespace {

constexpr const char* PackageSeparator = "://";

// Module "ui" and script "Menu" give "ui/Assets/Scripts/Menu". The module part keeps scripts of
// the same name in two modules apart.
std::string ScriptKey(const std::string& module, const std::string& script)
{
    return module + "/Assets/Scripts/" + script;
}

} // namespace

ModuleLoader::ModuleLoader(Lua::State& state, ScriptHost& host, bool instrument)
    : m_state(state), m_host(host), m_instrument(instrument)
{}

void ModuleLoader::InstallRequire()
{
    constexpr const char* JsonPath = "Assets/Bundles/Lua/Common/Tools/json.lua.txt";
    // Loading goes on without the library; `require("json")` is then resolved like any other name.
    if (std::optional<std::string> source = m_host.FindLuaSource(JsonPath))
        m_libraries["json"] = std::move(*source);
    else
        Platform::Log::Error("Cannot load library {}: {}", "json", JsonPath);

    // Lua's own `require` would turn a module that gives nothing into true.
    m_state.Globals().Set("require", Lua::Function([this](const std::string& name) { return Require(name); }));
}

// Must run before `LoadModule`, which stores what modules return in this table, and before a
// script requires a module from it.
void ModuleLoader::Start(Lua::Value gameModules, std::map<std::string, std::string> packageEntries)
{
    m_gameModules = std::move(gameModules);
    m_registryModuleEntryMap = std::move(packageEntries);
}

void ModuleLoader::LoadModule(const std::string& module, std::string_view triggerScript,
                              const ScriptList& additionalScripts, bool presentation)
{
    SetCurrentModuleName(module);
    std::string_view presentationScript;
    // All scripts are registered before the main one runs, so it can require them whatever their
    // order.
    for (const auto& [name, text] : additionalScripts) {
        if (!m_additionalScripts.emplace(ScriptKey(module, name), text).second)
            throw std::invalid_argument("The level has two scripts named " + ScriptKey(module, name) + ".");
        if (name == "Presentation")
            presentationScript = text;
    }
    if (presentation && presentationScript.empty())
        return;

    const Lua::Value result = presentation ? RunLogged(presentationScript, ScriptKey(module, "Presentation.lua.txt"))
                                           : RunLogged(triggerScript, module + "/Trigger.lua.txt");
    // A script that fails or returns nothing leaves no entry, so requiring this module later does
    // not find it in the table.
    if (!result.IsNil())
        m_gameModules.Set(module, result);
}

Lua::Value ModuleLoader::RunLogged(std::string_view text, std::string_view chunkName, bool mayInstrument)
{
    try {
        if (m_instrument && mayInstrument)
            return m_state.Run(m_host.Instrument(chunkName, text), chunkName);
        return m_state.Run(text, chunkName);
    } catch (const Lua::LimitError&) {
        // A passed limit must reach the caller; the handler below would log it and carry on with
        // nil.
        throw;
    } catch (const Lua::Error& error) {
        m_host.LogApplicationException(error.what(), error.Frames());
        return {};
    }
}

std::optional<std::string> ModuleLoader::SetCurrentModuleName(std::optional<std::string> module)
{
    // Loaded modules are cached by bare name, but "Util" may mean another script in the next
    // module. Each name that went through `Resolve` is dropped, so that it is looked up afresh;
    // libraries stay cached.
    for (const std::string& name : m_reloadScripts)
        m_state.LoadedModules().Set(name, nullptr);
    return std::exchange(m_currentModuleName, std::move(module));
}

Lua::Value ModuleLoader::Require(const std::string& name)
{
    Lua::Value value = m_state.LoadedModules().Get(name);
    // A nil or false entry counts as not loaded and is resolved again.
    if (value.AsBool())
        return value;
    const auto library = m_libraries.find(name);
    value = library != m_libraries.end() ? m_state.Run(library->second, name) : Resolve(name);
    m_state.LoadedModules().Set(name, value);
    return value;
}

Lua::Value ModuleLoader::Resolve(const std::string& name)
{
    m_reloadScripts.insert(name);
    if (!m_currentModuleName)
        throw Lua::Error("require can only be used when Lua scripts are being initially loaded.");
    if (const auto entry = m_registryModuleEntryMap.find(name); entry != m_registryModuleEntryMap.end())
        return m_gameModules.Get(name + PackageSeparator + entry->second);

    const std::string module = *m_currentModuleName;
    const std::size_t packageEnd = module.find(PackageSeparator);
    const std::string package = packageEnd == std::string::npos ? "" : module.substr(0, packageEnd) + PackageSeparator;
    if (Lua::Value sibling = m_gameModules.Get(package + name); !sibling.IsNil())
        return sibling;
    if (const std::string key = ScriptKey(module, name); m_additionalScripts.contains(key))
        return LoadAdditionalScript(key);
    throw Lua::Error("Cannot resolve Lua require for \"" + name + "\".");
}

Lua::Value ModuleLoader::LoadAdditionalScript(const std::string& key)
{
    // A script that failed or gave nil has no entry in the table, so only the finished mark keeps
    // a second require from being taken for a cycle.
    if (m_gameModules.Get(key).IsNil() && !m_finishedScripts.contains(key)) {
        // Marked before the run: if A requires B and B requires A, the second request finds A
        // visited but not finished.
        if (!m_visitedScripts.insert(key).second)
            throw Lua::Error("Detect cross reference: " + key);
        if (const Lua::Value result = RunLogged(m_additionalScripts.at(key), key + ".lua.txt"); !result.IsNil())
            m_gameModules.Set(key, result);
        m_finishedScripts.insert(key);
    }
    return m_gameModules.Get(key);
}

} // namespace ZEVO::Engine::Scripting
