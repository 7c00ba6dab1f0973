// Decides a scene object's and a component's members for Lua and that a gone one reads as destroyed; see
// LuaSceneObjects.h.
#include "Game/Shell/Lua/LuaSceneObjects.h"

#include "Game/Shell/Home/WorldObjectButton.h"
#include "Game/Shell/Launch/StartPage.h"
#include "Game/Shell/Lua/LuaBinder.h"
#include "Game/Shell/Lua/ViewBinding.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Ui/Widgets/Button.h"
#include "Platform/Ui/Widgets/Dropdown.h"
#include "Platform/Ui/Widgets/InputField.h"
#include "Platform/Ui/Widgets/Label.h"

#include <array>

namespace ZEVO::Tolvane {

namespace {

// The name that scripts pass to `GetComponent`, with the test that recognises the class.
struct KnownComponent {
    const char* Name;
    bool (*Is)(const Platform::Component&);
};

// Holds for derived classes as well, which is why the order of the table below decides the name.
template <typename T>
bool IsA(const Platform::Component& component)
{
    return dynamic_cast<const T*>(&component) != nullptr;
}

// Most specific first: a class is named after the first entry that it derives from.
constexpr std::array<KnownComponent, 10> KnownComponents = {{
    {"StartPage", IsA<StartPage>},
    {"LuaBinder", IsA<LuaBinder>},
    {"UILuaOutlet", IsA<UILuaOutlet>},
    {"ViewBinding", IsA<ViewBinding>},
    {"Label", IsA<Platform::Label>},
    {"InputField", IsA<Platform::InputField>},
    {"Dropdown", IsA<Platform::Dropdown>},
    {"Button", IsA<Platform::Button>},
    {"LuaAnimationPlayer", IsA<LuaAnimationPlayer>},
    {"TutorialButton", IsA<TutorialButton>},
}};

// Adds the members that depend on the component's class; the first matching branch wins, and a
// component of another class keeps just the common members. The lambdas hold the handle and cast
// again on each call, because Lua can keep them longer than the component lives, and a captured
// reference would then dangle.
void AddKindMembers(LuaMembers& members, Platform::Handle<Platform::Component> handle)
{
    Platform::Component& component = *handle;
    if (dynamic_cast<Platform::Label*>(&component)) {
        members.Field(
            "text", [handle] { return Lua::Value(dynamic_cast<Platform::Label&>(*handle).Text); },
            [handle](const Lua::Value& value) { dynamic_cast<Platform::Label&>(*handle).Text = value.AsString(); });
    } else if (dynamic_cast<LuaBinder*>(&component)) {
        // The helper is copied into each lambda and goes through the handle every time it is
        // called.
        const auto binder = [handle]() -> LuaBinder& { return dynamic_cast<LuaBinder&>(*handle); };
        members.Method("GetLuaTable", [binder] { return binder().GetLuaTable(); });
        members.Method("Initialize", [binder] { binder().Initialize(); });
        members.Field(
            "ScriptPath", [binder] { return Lua::Value(binder().ScriptPath); },
            [binder](const Lua::Value& value) { binder().ScriptPath = value.AsString(); });
        // Lua numbers are doubles and the field is a float, so a script that writes 0.1 reads back
        // about 0.1000000015. Scripts should not compare it for equality.
        members.Field(
            "UpdateInterval", [binder] { return Lua::Value(static_cast<double>(binder().UpdateInterval)); },
            [binder](const Lua::Value& value) { binder().UpdateInterval = static_cast<float>(value.AsNumber()); });
    } else if (dynamic_cast<StartPage*>(&component)) {
        const auto page = [handle]() -> StartPage& { return dynamic_cast<StartPage&>(*handle); };
        members.Method("SetLoadingProgress",
                       [page](double progress) { page().SetLoadingProgress(static_cast<float>(progress)); });
        members.Method("FinishOnePhaseLoading", [page] { page().FinishOnePhaseLoading(); });
        members.Method("SetDownloadingProgress",
                       [page](double progress) { page().SetDownloadingProgress(static_cast<float>(progress)); });
        members.Method("InitHotUpdateProgress", [page] { page().InitHotUpdateProgress(); });
        members.Method("ResetLoadingPageEventSystem", [page] { page().ResetLoadingPageEventSystem(); });
        members.Method("SetVersionText", [page](std::string text) { page().SetVersionText(text); });
        members.Method("Hide", [page] { page().Hide(); });
    } else if (dynamic_cast<LuaAnimationPlayer*>(&component)) {
        members.Method("Play", [handle] { dynamic_cast<LuaAnimationPlayer&>(*handle).Play(); });
    } else if (dynamic_cast<TutorialButton*>(&component)) {
        // Accepts a scene object or one of its components, as `Unwrap` does; for any other value,
        // or a destroyed one, `BindButton` receives null.
        members.Method("BindButton", [handle](Lua::Value object) {
            dynamic_cast<TutorialButton&>(*handle).BindButton(SceneObjectRef::Unwrap(object));
        });
    }
}

} // namespace

// Walks the table from the top and stops at the first match. The fallback uses the object's
// run-time class, and the text of that name depends on the compiler.
std::string ComponentTypeName(const Platform::Component& component)
{
    for (const KnownComponent& known : KnownComponents) {
        if (known.Is(component))
            return known.Name;
    }
    return typeid(component).name();
}

SceneObjectRef::SceneObjectRef(Platform::SceneObject& object) : m_object(object), m_members(*this)
{
    // The lambdas capture a copy of the handle and not `this`, since a script may store a method
    // and call it after this reference is gone. The owner pointer that `LuaMembers::Method` keeps
    // is compared but never followed.
    const Platform::Handle<Platform::SceneObject> handle = m_object;
    // No setter is given, so a script that assigns `name` gets an error.
    m_members.Field("name", [handle] { return Lua::Value(handle->Name); });
    m_members.Field(
        "activeSelf", [handle] { return Lua::Value(handle->IsActiveSelf()); },
        [handle](const Lua::Value& value) { handle->SetActive(value.AsBool()); });
    m_members.Method("SetActive", [handle](bool active) { handle->SetActive(active); });
    m_members.Method("IsDestroyed", [handle] { return !handle; });
    // This and `IsDestroyed` test the handle first, so scripts may call them on an object that is
    // already gone; destroying it again does nothing.
    m_members.Method("Destroy", [handle] {
        if (handle)
            handle->Destroy();
    });
    // A path that leads nowhere gives nil, through `Wrap`.
    m_members.Method("Find", [handle](std::string path) { return Wrap(handle->Find(path)); });
    m_members.Method("ChildCount", [handle] { return static_cast<std::int64_t>(handle->Children().size()); });
    // Lua counts from 1 and the vector from 0. With three children, index 1 gives `children[0]`
    // and 3 gives `children[2]`, while 0 and 4 give nil instead of an error.
    m_members.Method("GetChild", [handle](std::int64_t index) {
        const auto& children = handle->Children();
        return index >= 1 && index <= static_cast<std::int64_t>(children.size()) ? Wrap(children[index - 1])
                                                                                 : Lua::Value();
    });
    // The name must equal the one that `ComponentTypeName` gives, so a base class does not match:
    // a component named after an earlier table entry is not found under a later entry that it also
    // derives from. Of several matches the first in the object's order is returned.
    m_members.Method("GetComponent", [handle](std::string typeName) {
        for (Platform::Component* component : handle->Components()) {
            if (ComponentTypeName(*component) == typeName)
                return ComponentRef::Wrap(component);
        }
        return Lua::Value();
    });
}

// Each call makes a new reference, so one scene object can have several at the same time, all
// following it through their own handles.
Lua::Value SceneObjectRef::Wrap(Platform::SceneObject* object)
{
    return object ? Lua::Value(std::make_shared<SceneObjectRef>(*object)) : Lua::Value();
}

Platform::SceneObject* SceneObjectRef::Unwrap(const Lua::Value& value)
{
    const std::shared_ptr<Lua::Object> object = value.AsObject();
    if (const auto* reference = dynamic_cast<const SceneObjectRef*>(object.get()))
        return reference->Target();
    // A component stands for the scene object that it sits on, so host functions that unwrap this
    // way take either. The target is tested first because a destroyed component has no object to
    // ask.
    if (const auto* reference = dynamic_cast<const ComponentRef*>(object.get()))
        return reference->Target() ? &reference->Target()->Object() : nullptr;
    return nullptr;
}

// The type name is stored at construction, so `TypeName`, and the error messages built from it,
// still work after the component is gone.
ComponentRef::ComponentRef(Platform::Component& component)
    : m_component(component), m_typeName(ComponentTypeName(component)), m_members(*this)
{
    const Platform::Handle<Platform::Component> handle = m_component;
    m_members.Field("gameObject", [handle] { return SceneObjectRef::Wrap(&handle->Object()); });
    m_members.Field(
        "enabled", [handle] { return Lua::Value(handle->IsEnabled()); },
        [handle](const Lua::Value& value) { handle->SetEnabled(value.AsBool()); });
    m_members.Method("IsDestroyed", [handle] { return !handle; });
    // Added last, so a member of the component's kind would replace a common one of the same name.
    AddKindMembers(m_members, handle);
}

Lua::Value ComponentRef::Wrap(Platform::Component* component)
{
    return component ? Lua::Value(std::make_shared<ComponentRef>(*component)) : Lua::Value();
}

// Does not convert the other way: a scene object reference gives null here, as does a component
// that is gone.
Platform::Component* ComponentRef::Unwrap(const Lua::Value& value)
{
    const auto* reference = dynamic_cast<const ComponentRef*>(value.AsObject().get());
    return reference ? reference->Target() : nullptr;
}

bool IsDestroyed(const Lua::Value& value)
{
    const std::shared_ptr<Lua::Object> object = value.AsObject();
    if (const auto* reference = dynamic_cast<const SceneObjectRef*>(object.get()))
        return reference->Target() == nullptr;
    if (const auto* reference = dynamic_cast<const ComponentRef*>(object.get()))
        return reference->Target() == nullptr;
    // Reached by nil and by host objects of other kinds, such as a `LuaRoutine`, so true does not
    // prove that the value once was a scene object.
    return true;
}

} // namespace ZEVO::Tolvane
