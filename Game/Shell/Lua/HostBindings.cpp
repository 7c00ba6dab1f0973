// Fills the global `Host`: routines, scenes, levels and data files, none read from outside the data folder; see
// HostBindings.h.
#include "Game/Shell/Lua/HostBindings.h"

#include "Game/Shell/Lua/LuaHostEnvironment.h"
#include "Game/Shell/Lua/LuaManager.h"
#include "Game/Shell/Lua/LuaMembers.h"
#include "Game/Shell/Lua/LuaSceneObjects.h"
#include "Game/Shell/Lua/ViewBinding.h"
#include "Platform/Core/Files.h"
#include "Platform/Core/Log.h"
#include "Platform/Lua/State.h"
#include "Platform/Scene/Scene.h"

namespace ZEVO::Tolvane {

namespace {

// Turns a name from Lua into a path in the data folder. `ReadData`, `WriteData` and `KeepDamaged`
// pass their names through here before they touch the disk.
Platform::Path DataFile(const LuaManager& manager, std::string_view name)
{
    // An empty folder must stop here: joined with "save.dat" it would give a relative path, which
    // means a file in the working directory.
    const Platform::Path folder = manager.Environment().DataDirectory();
    if (folder.empty())
        throw Lua::Error("The game has no data folder.");
    // No folder, and no way out of the data folder.
    if (!Platform::IsPlainFileName(name))
        throw Lua::Error(fmt::format("'{}' is no plain file name.", name));
    return folder / std::string(name);
}

// An empty list still gives a table, so each of the three positions in the result of
// `CollectAdapters` is filled.
Lua::Value AdapterList(const Lua::State& state, const std::vector<std::shared_ptr<Adapter>>& adapters)
{
    std::vector<Lua::Value> wrapped;
    for (const std::shared_ptr<Adapter>& adapter : adapters)
        wrapped.push_back(WrapAdapter(adapter));
    return state.ToLua(wrapped);
}

// Lets `Host.Routine` and `Host.StartRoutine` take a function or a finished routine alike. A
// routine comes back as it is, and the arguments are then dropped, since they are meant for a
// function's first call.
std::shared_ptr<LuaRoutine> RoutineOf(LuaManager& manager, const Lua::Value& work, std::vector<Lua::Value> arguments)
{
    if (std::shared_ptr<LuaRoutine> routine = LuaRoutine::Of(work))
        return routine;
    return LuaRoutine::FromFunction(manager.RoutineContext(), work, std::move(arguments));
}

} // namespace

void InstallHostBindings(LuaManager& manager)
{
    const Lua::State& state = manager.LuaEnv();
    const Lua::Value host = state.NewTable();
    // The functions below outlive this call, so they copy this pointer. The manager must live as
    // long as Lua can call them.
    LuaManager* owner = &manager;

    host.Set("LuaManager", MakeLuaManagerObject(manager));
    // A raw function reads the stack itself because the number of arguments is open. Position 1 is
    // the work and the rest are its arguments: `Routine(f, 10, 20)` has size 3, so the loop takes
    // positions 2 and 3. The returned 1 is the count of results.
    host.Set("Routine", Lua::RawFunction([owner](Lua::Stack stack) {
                 std::vector<Lua::Value> arguments;
                 for (int i = 2; i <= stack.Size(); ++i)
                     arguments.push_back(stack.ToValue(i));
                 stack.PushValue(Lua::Value(RoutineOf(*owner, stack.ToValue(1), std::move(arguments))));
                 return 1;
             }));
    host.Set("StartRoutine", Lua::RawFunction([owner](Lua::Stack stack) {
                 std::vector<Lua::Value> arguments;
                 for (int i = 2; i <= stack.Size(); ++i)
                     arguments.push_back(stack.ToValue(i));
                 const std::shared_ptr<LuaRoutine> routine = RoutineOf(*owner, stack.ToValue(1), std::move(arguments));
                 // The same routine is started and then handed back, so Lua can hold on to the one
                 // that is running.
                 owner->StartLuaRoutine(routine);
                 stack.PushValue(Lua::Value(routine));
                 return 1;
             }));
    host.Set("LoadScene", Lua::Function([owner](std::string name) {
                 if (name.empty())
                     throw Lua::Error("Host.LoadScene needs the name of a scene.");
                 owner->Environment().LoadScene(std::move(name));
             }));
    host.Set("LoadedScene", Lua::Function([owner] { return owner->GetScene().LoadedName(); }));
    host.Set("IsDestroyed", Lua::Function([](Lua::Value reference) { return IsDestroyed(reference); }));
    host.Set("CollectAdapters", Lua::Function([owner](Lua::Value reference) {
                 // A reference that leads to no live object unwraps to null, which becomes a Lua
                 // error before any component is asked for.
                 Platform::SceneObject* object = SceneObjectRef::Unwrap(reference);
                 if (!object)
                     throw Lua::Error("Host.CollectAdapters needs a live scene object.");
                 const Lua::State& state = owner->LuaEnv();
                 const ViewBinding* binding = object->Get<ViewBinding>();
                 // A view binding without bindings gives a wholly empty table, not three empty
                 // lists, so Lua code must be ready for a missing first entry. An object with no
                 // view binding at all is still collected.
                 if (binding && binding->Bindings.empty())
                     return state.NewTable();
                 const AdapterLists lists = Collect(*object);
                 // Lua reads these by position: consumers, producers, emitters. Changing the order
                 // changes what the callers get.
                 return state.ToLua(std::vector<Lua::Value>{AdapterList(state, lists.Consumers),
                                                            AdapterList(state, lists.Producers),
                                                            AdapterList(state, lists.Emitters)});
             }));
    // For what the player must hear of even without the log.
    host.Set("LogError", Lua::Function([](std::string text) { Platform::Log::Error("{}", text); }));
    host.Set("ListLevels", Lua::Function([owner] { return owner->Environment().LevelNames(); }));
    host.Set("ReadData", Lua::Function([owner](std::string name) -> std::optional<std::string> {
                 // The name is checked before the file is looked for, so a bad name throws, while
                 // a good name without a file gives nil.
                 const Platform::Path file = DataFile(*owner, name);
                 if (!Platform::FileExists(file))
                     return std::nullopt;
                 const Platform::Bytes bytes = Platform::ReadFile(file);
                 // The bytes are copied into the string before the local buffer goes away. Lua
                 // strings can hold zero bytes, so binary data may pass this way too.
                 return std::string(Platform::AsText(bytes));
             }));
    host.Set("WriteData", Lua::Function([owner](std::string name, std::string bytes) {
                 // Written in one step, so that a crash never leaves half a save.
                 Platform::WriteFile(DataFile(*owner, name), Platform::AsBytes(bytes));
             }));

    host.Set("KeepDamaged", Lua::Function([owner](std::string name, std::string first) {
                 // Both names go through the same check. Only the file name of the copy goes back,
                 // without its folder, which is the form that `ReadData` takes.
                 return Platform::KeepDamaged(DataFile(*owner, name), DataFile(*owner, first)).filename().string();
             }));

    // Services are set after the entries above, so one with the same name replaces the entry.
    // `host` is captured by reference, so the callback may be used only during this call.
    manager.Environment().ExposeServices([&host](std::string name, Lua::Value object) { host.Set(name, object); });
    // Set last, so that Lua code finds `Host` complete or, if exposing a service throws, not set
    // by this call.
    state.Globals().Set("Host", host);
}

} // namespace ZEVO::Tolvane
