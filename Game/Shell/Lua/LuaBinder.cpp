// Decides how a Lua-bound object is made and called through its life; see LuaBinder.h.
#include "Game/Shell/Lua/LuaBinder.h"

#include "Game/Shell/Lua/LuaManager.h"
#include "Game/Shell/Lua/LuaSceneObjects.h"
#include "Game/Shell/Lua/ViewBinding.h"
#include "Platform/Core/Log.h"
#include "Platform/Lua/State.h"
#include "Platform/Scene/Assets/Fields.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Ui/Widgets/Label.h"

namespace ZEVO::Tolvane {

namespace {

// Gives nil for whatever is not a function, and also when `table` is not a table. Lookups can
// therefore be chained on a missing class, object or context, with one `IsFunction` test at the
// end.
Lua::Value FunctionOf(const Lua::Value& table, const char* name)
{
    const Lua::Value function = table.IsTable() ? table.Get(name) : Lua::Value();
    return function.IsFunction() ? function : Lua::Value();
}

LuaManager* FindLuaManager(Platform::Scene& scene)
{
    // The running host is preferred. The search of the scene is the fallback for when no instance
    // is set or it is of another type.
    auto* manager = dynamic_cast<LuaManager*>(LuaHost::Instance());
    if (!manager)
        manager = scene.FindFirst<LuaManager>(Platform::Search::All);
    // A manager without a Lua environment counts as absent, so callers need only test for null.
    return manager && manager->HasLuaEnv() ? manager : nullptr;
}

} // namespace

LuaBinder::~LuaBinder() = default;

void LuaBinder::Describe(Platform::Fields& fields)
{
    fields.Add("ScriptPath", ScriptPath);
    fields.Add("UpdateInterval", UpdateInterval);
}

void LuaBinder::Initialize()
{
    if (m_isInitialized || ScriptPath.empty())
        return;
    m_manager = FindLuaManager(GetScene());
    if (!m_manager)
        throw std::runtime_error("The Lua host is not running.");

    {
        // The module's first result is taken as the class; a module that returns nothing gives nil
        // and ends in the error about `New`.
        const std::vector<Lua::Value> results = m_manager->LuaRequire(ScriptPath, "chunk");
        const Lua::Value luaClass = results.empty() ? Lua::Value() : results.front();
        const Lua::Value create = FunctionOf(luaClass, "New");
        if (!create.IsFunction())
            throw Lua::Error(fmt::format("The Lua class {} has no function New.", ScriptPath));
        // Stored before `Init` runs, so a `GetLuaTable` call made from within `Init` or `Awake`
        // returns this object instead of starting a second initialization.
        m_luaObjTable = create.Call();
    }
    if (!m_luaObjTable.IsTable())
        throw Lua::Error(fmt::format("{}.New did not return a table.", ScriptPath));
    const Lua::Value init = FunctionOf(m_luaObjTable, "Init");
    if (!init.IsFunction())
        throw Lua::Error(fmt::format("The Lua object of {} has no function Init.", ScriptPath));
    init.Call({m_luaObjTable, ComponentRef::Wrap(this)});

    // Read only after `Init`, which may be what creates `ui_outlets`. Filled before `Awake`, so
    // that `Awake` can already use the references.
    SetUiLuaOutlets(m_luaObjTable.Get("ui_outlets"));
    if (const Lua::Value awake = FunctionOf(m_luaObjTable, "Awake"); awake.IsFunction())
        awake.Call({m_luaObjTable});

    if (const Lua::Value getViewModel = FunctionOf(m_luaObjTable, "GetViewModel"); getViewModel.IsFunction()) {
        // The view model is asked for only when there is something to bind: without a
        // `ViewBinding`, or with an empty one, `GetViewModel` is not called and `m_context` stays
        // nil.
        const ViewBinding* binding = Object().Get<ViewBinding>();
        if (binding && !binding->Bindings.empty()) {
            const Lua::Value viewModel = getViewModel.Call({m_luaObjTable});
            m_context = m_manager->LuaUiBinder().Call({viewModel, SceneObjectRef::Wrap(&Object())});
        }
    }

    // The handlers are looked up once, here. A script that replaces `Update` on its object after
    // this point still gets the old function called.
    m_luaStart = FunctionOf(m_luaObjTable, "Start");
    m_luaOnEnable = FunctionOf(m_luaObjTable, "OnEnable");
    m_luaOnDisable = FunctionOf(m_luaObjTable, "OnDisable");
    m_luaUpdate = FunctionOf(m_luaObjTable, "Update");
    // Set last, so that an exception anywhere above leaves the binder uninitialized.
    m_isInitialized = true;
}

Lua::Value LuaBinder::GetLuaTable()
{
    // Lets other code ask for the object before `OnCreate` has run. With an empty `ScriptPath` the
    // result is nil.
    if (!m_luaObjTable.IsTable())
        Initialize();
    return m_luaObjTable;
}

void LuaBinder::SetUiLuaOutlets(const Lua::Value& outlets)
{
    const UILuaOutlet* component = Object().Get<UILuaOutlet>();
    if (!outlets.IsTable() || !component)
        return;
    for (const UILuaOutlet::OutletInfo& outlet : component->OutletInfos) {
        Platform::SceneObject* target = outlet.Object.Get();
        // These two kinds refer to the scene object itself, so no component is searched for and a
        // missing target is not logged.
        if (outlet.ComponentType == "SceneObject" || outlet.ComponentType == "Transform") {
            outlets.Set(outlet.Name, SceneObjectRef::Wrap(target));
            continue;
        }
        // "RichText" is looked up as "Label"; other names are compared as they stand, and the
        // first component with that type name wins.
        const std::string wanted = outlet.ComponentType == "RichText" ? "Label" : outlet.ComponentType;
        Platform::Component* found = nullptr;
        if (target) {
            for (Platform::Component* candidate : target->Components()) {
                if (ComponentTypeName(*candidate) == wanted) {
                    found = candidate;
                    break;
                }
            }
        }
        // An outlet that finds no component leaves its key unset and is logged; the remaining
        // outlets are still filled.
        if (found)
            outlets.Set(outlet.Name, ComponentRef::Wrap(found));
        else
            Platform::Log::Error("Missing Component {} at object {} which named {}", outlet.ComponentType,
                                 target ? target->FullPath() : std::string("(none)"), outlet.Name);
    }
}

void LuaBinder::OnCreate()
{
    try {
        Initialize();
    } catch (const std::exception& error) {
        // The exception first, as any failure of the object is logged, then what it cost.
        Platform::Log::Error("{}: {}", Object().FullPath(), error.what());
        Platform::Log::Error("LuaBinder failed to intialize for {}: {}", Object().Name, error.what());
        m_luaStart = m_luaOnEnable = m_luaOnDisable = m_luaUpdate = {};
    }
}

void LuaBinder::OnStart()
{
    if (m_luaStart.IsFunction())
        m_luaStart.Call({m_luaObjTable});
}

void LuaBinder::OnEnable()
{
    if (m_luaOnEnable.IsFunction())
        m_luaOnEnable.Call({m_luaObjTable});
}

void LuaBinder::OnDisable()
{
    if (m_luaOnDisable.IsFunction())
        m_luaOnDisable.Call({m_luaObjTable});
}

void LuaBinder::OnUpdate()
{
    if (!m_luaUpdate.IsFunction())
        return;
    // Counts down in frame time from 0, so the first update calls Lua at once. With an interval of
    // 1 and frames of 0.25 s the timer goes to -0.25, is called and raised to 0.75, and reaches 0
    // again three frames later.
    m_updateTimer -= GetScene().Time().Delta;
    if (m_updateTimer <= 0) {
        m_luaUpdate.Call({m_luaObjTable});
        // Adding the interval, rather than setting the timer to it, carries the overshoot over and
        // keeps the average rate. After a frame longer than the interval the timer may stay below
        // zero, and the calls catch up one per frame.
        m_updateTimer += UpdateInterval;
    }
}

void LuaBinder::OnDestroy()
{
    // After a soft restart the VM may be gone already; its values are then only dropped.
    if (m_manager && m_luaObjTable.IsTable() && FindLuaManager(GetScene()) == m_manager) {
        if (const Lua::Value onDestroy = FunctionOf(m_luaObjTable, "OnDestroy"); onDestroy.IsFunction())
            onDestroy.Call({m_luaObjTable});
        // The binding is disposed of after the object's `OnDestroy`, which can therefore still use
        // the bound view model.
        if (const Lua::Value dispose = FunctionOf(m_context, "Dispose"); dispose.IsFunction())
            dispose.Call({m_context});
    }
    Release();
}

void LuaBinder::Release()
{
    // `m_isInitialized` is left as it is, so a binder that was initialized is not built again
    // after its destruction; `GetLuaTable` then gives nil.
    m_luaObjTable = m_context = {};
    m_luaStart = m_luaOnEnable = m_luaOnDisable = m_luaUpdate = {};
    m_manager = nullptr;
}

void UILuaOutlet::OutletInfo::Describe(Platform::Fields& fields)
{
    fields.Add("Name", Name);
    fields.Add("ComponentType", ComponentType);
    fields.Add("Object", Object);
}

void UILuaOutlet::Describe(Platform::Fields& fields)
{
    fields.Add("OutletInfos", OutletInfos);
}

void LuaAnimationPlayer::Describe(Platform::Fields& fields)
{
    fields.Add("PlayOnEnabled", PlayOnEnabled);
    fields.Add("CallerType", CallerType);
    fields.Add("FunctionName", FunctionName);
}

void LuaAnimationPlayer::Init()
{
    // Without a running Lua environment nothing is logged and `m_isInit` stays false, which makes
    // `Play` do nothing.
    LuaManager* manager = FindLuaManager(GetScene());
    if (!manager)
        return;
    const char* module = CallerType == AniCallerType::AnimationDirector ? "AnimationDirector" : "AnimationDataBase";
    const Lua::Value library = manager->LuaEnv().Globals().Get(module);
    const Lua::Value getInstance = FunctionOf(library, "GetInstance");
    // The module is passed as the function's own first argument, as Lua's colon call does. A
    // missing module or `GetInstance` gives a nil instance, and the lookup below then reports the
    // function as not found.
    m_instance = getInstance.IsFunction() ? getInstance.Call({library}) : Lua::Value();
    const Lua::Value function = FunctionOf(m_instance, FunctionName.c_str());
    if (!function.IsFunction()) {
        Platform::Log::Error("Can not find function: {}", FunctionName);
        return;
    }
    m_animationCall = function;
    m_isInit = true;
}

void LuaAnimationPlayer::OnStart()
{
    // Despite the field's name, it is read once, at start; enabling the object again does not
    // replay the animation.
    if (!PlayOnEnabled)
        return;
    if (!m_isInit)
        Init();
    Play();
}

void LuaAnimationPlayer::Play()
{
    if (m_isInit)
        m_animationCall.Call({m_instance, SceneObjectRef::Wrap(&Object())});
}

} // namespace ZEVO::Tolvane
