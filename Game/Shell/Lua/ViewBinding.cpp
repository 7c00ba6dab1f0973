// Decides how the Lua view models' controls reach the components they bind (`ViewBinding` and its adapters): what
// each reads and writes, and which component a binding names; see ViewBinding.h.
#include "Game/Shell/Lua/ViewBinding.h"

// A binding names any kind of component. Reading a handle to the base class makes g++ see a cast that cannot fail.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wnonnull-compare"
#endif

#include "Game/Shell/Home/WorldObjectButton.h"
#include "Game/Shell/Lua/LuaMembers.h"
#include "Game/Shell/Lua/LuaSceneObjects.h"
#include "Platform/Core/Log.h"
#include "Platform/Scene/Assets/Fields.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Ui/Widgets/Button.h"
#include "Platform/Ui/Widgets/Dropdown.h"
#include "Platform/Ui/Widgets/InputField.h"
#include "Platform/Ui/Widgets/Label.h"

#include <array>

namespace ZEVO::Tolvane {

void Adapter::ReportValue(const Lua::Value& value) const
{
    if (OnValueChange.IsFunction())
        OnValueChange.Call({value});
}

void Adapter::ReportAction() const
{
    if (OnAction.IsFunction())
        OnAction.Call();
}

std::span<const std::string_view> EnumNames(BindingType)
{
    static constexpr std::array<std::string_view, 6> names = {"Text",   "RichText", "InputField",
                                                              "Button", "Dropdown", "WorldObjectButton"};
    return names;
}

namespace {

/// The adapters that a `ViewBinding` makes: each watches its control through a handle and leaves it be once gone.
template <typename Control>
class RawAdapter : public Adapter {
public:
    RawAdapter(Control& control, std::string bindTo) : m_control(control), m_bindTo(std::move(bindTo)) {}

    std::string& BindTo() override { return m_bindTo; }

protected:
    Platform::Handle<Control> m_control;
    std::string m_bindTo;
};

class RawTextAdapter : public RawAdapter<Platform::Label> {
public:
    using RawAdapter::RawAdapter;
    bool IsConsumer() const override { return true; }
    void SetValue(const Lua::Value& value) override { m_control->Text = value.IsNil() ? "" : value.ToString(); }
};

/// Rich text is a label with tags switched on; it takes values alike.
class RawRichTextAdapter : public RawTextAdapter {
public:
    using RawTextAdapter::RawTextAdapter;
};

class RawInputFieldAdapter : public RawAdapter<Platform::InputField> {
public:
    RawInputFieldAdapter(Platform::InputField& control, std::string bindTo) : RawAdapter(control, std::move(bindTo))
    {
        m_ticket = control.OnValueChanged.Add([this](const std::string& text) { ReportValue(text); });
    }
    ~RawInputFieldAdapter() override
    {
        if (m_control)
            m_control->OnValueChanged.Remove(m_ticket);
    }
    bool IsConsumer() const override { return true; }
    bool IsProducer() const override { return true; }
    void SetValue(const Lua::Value& value) override { m_control->SetText(value.IsNil() ? "" : value.ToString()); }

private:
    int m_ticket;
};

class RawDropdownAdapter : public RawAdapter<Platform::Dropdown> {
public:
    RawDropdownAdapter(Platform::Dropdown& control, std::string bindTo) : RawAdapter(control, std::move(bindTo))
    {
        m_ticket = control.OnValueChanged.Add([this](int index) { ReportValue(index); });
    }
    ~RawDropdownAdapter() override
    {
        if (m_control)
            m_control->OnValueChanged.Remove(m_ticket);
    }
    bool IsConsumer() const override { return true; }
    bool IsProducer() const override { return true; }
    void SetValue(const Lua::Value& value) override { m_control->SetValue(static_cast<int>(value.AsInteger())); }
    Lua::Value Target() const override { return ComponentRef::Wrap(m_control.Get()); }

private:
    int m_ticket;
};

class RawButtonAdapter : public RawAdapter<Platform::Button> {
public:
    RawButtonAdapter(Platform::Button& control, std::string bindTo) : RawAdapter(control, std::move(bindTo))
    {
        m_ticket = control.OnClick.Add([this] { ReportAction(); });
    }
    ~RawButtonAdapter() override
    {
        if (m_control)
            m_control->OnClick.Remove(m_ticket);
    }
    bool IsEmitter() const override { return true; }

private:
    int m_ticket;
};

class RawWorldObjectButtonAdapter : public RawAdapter<WorldObjectButton> {
public:
    RawWorldObjectButtonAdapter(WorldObjectButton& control, std::string bindTo) : RawAdapter(control, std::move(bindTo))
    {
        m_ticket = control.OnClick.Add([this] { ReportAction(); });
    }
    ~RawWorldObjectButtonAdapter() override
    {
        if (m_control)
            m_control->OnClick.Remove(m_ticket);
    }
    bool IsEmitter() const override { return true; }

private:
    int m_ticket;
};

void Sort(const std::shared_ptr<Adapter>& adapter, AdapterLists& lists)
{
    if (adapter->IsConsumer())
        lists.Consumers.push_back(adapter);
    if (adapter->IsProducer())
        lists.Producers.push_back(adapter);
    if (adapter->IsEmitter())
        lists.Emitters.push_back(adapter);
}

template <typename Control>
Control* TargetOf(AdapterBase& adapter, Platform::Handle<Platform::Component>& target)
{
    if (!target)
        target = adapter.Object().Get<Control>();
    return dynamic_cast<Control*>(target.Get());
}

} // namespace

void ViewBinding::Binding::Describe(Platform::Fields& fields)
{
    fields.Add("Type", Type);
    fields.Add("Component", Component);
    fields.Add("BindTo", BindTo);
    fields.Add("MultiFields", MultiFields);
}

void ViewBinding::Describe(Platform::Fields& fields)
{
    fields.Add("Bindings", Bindings);
}

std::shared_ptr<Adapter> ViewBinding::CreateAdapter(Platform::Component& component, std::string bindTo)
{
    if (auto* label = dynamic_cast<Platform::Label*>(&component); label && !label->Rich)
        return std::make_shared<RawTextAdapter>(*label, std::move(bindTo));
    if (auto* field = dynamic_cast<Platform::InputField*>(&component))
        return std::make_shared<RawInputFieldAdapter>(*field, std::move(bindTo));
    if (auto* dropdown = dynamic_cast<Platform::Dropdown*>(&component))
        return std::make_shared<RawDropdownAdapter>(*dropdown, std::move(bindTo));
    if (auto* button = dynamic_cast<Platform::Button*>(&component))
        return std::make_shared<RawButtonAdapter>(*button, std::move(bindTo));
    if (auto* label = dynamic_cast<Platform::Label*>(&component))
        return std::make_shared<RawRichTextAdapter>(*label, std::move(bindTo));
    if (auto* button = dynamic_cast<WorldObjectButton*>(&component))
        return std::make_shared<RawWorldObjectButtonAdapter>(*button, std::move(bindTo));
    return nullptr;
}

namespace {

bool IsOfType(const Platform::Component& component, BindingType type)
{
    switch (type) {
    case BindingType::Text:
    case BindingType::RichText:
        return dynamic_cast<const Platform::Label*>(&component) != nullptr;
    case BindingType::InputField:
        return dynamic_cast<const Platform::InputField*>(&component) != nullptr;
    case BindingType::Button:
        return dynamic_cast<const Platform::Button*>(&component) != nullptr;
    case BindingType::Dropdown:
        return dynamic_cast<const Platform::Dropdown*>(&component) != nullptr;
    case BindingType::WorldObjectButton:
        return dynamic_cast<const WorldObjectButton*>(&component) != nullptr;
    }
    return false;
}

/// A file names a component by its object, which gives the object's first component. When that is no control, the
/// object's control of the binding's type is meant.
Platform::Component* ControlOf(const ViewBinding::Binding& binding)
{
    Platform::Component* named = binding.Component.Get();
    if (!named || IsOfType(*named, binding.Type))
        return named;
    for (Platform::Component* component : named->Object().Components()) {
        if (IsOfType(*component, binding.Type))
            return component;
    }
    return named;
}

} // namespace

const AdapterLists& ViewBinding::GetAdapters()
{
    if (m_cacheAdapters)
        return *m_cacheAdapters;
    AdapterLists lists;
    for (const Binding& binding : Bindings) {
        Platform::Component* component = ControlOf(binding);
        std::shared_ptr<Adapter> adapter = component ? CreateAdapter(*component, binding.BindTo) : nullptr;
        if (!adapter)
            throw std::logic_error("no adatper for " +
                                   (component ? component->Object().Name + " (" + ComponentTypeName(*component) + ")"
                                              : std::string("null")));
        Sort(adapter, lists);
    }
    m_hasLists = !Bindings.empty();
    return *(m_cacheAdapters = std::move(lists));
}

AdapterLists Collect(Platform::SceneObject& object)
{
    if (ViewBinding* binding = object.Get<ViewBinding>())
        return binding->GetAdapters();
    Platform::Log::Error("{} doesn't have ViewBinding component.", object.Name);
    AdapterLists lists;
    for (AdapterBase* adapter : object.GetAllInChildren<AdapterBase>(Platform::Search::All))
        Sort(std::shared_ptr<Adapter>(std::shared_ptr<void>(), adapter), lists);
    return lists;
}

void AdapterBase::Describe(Platform::Fields& fields)
{
    fields.Add("BindTo", Bind);
}

void TextAdapter::Describe(Platform::Fields& fields)
{
    AdapterBase::Describe(fields);
    fields.Add("Target", Target);
}

void TextAdapter::OnCreate()
{
    TargetOf<Platform::Label>(*this, Target);
}

void TextAdapter::SetValue(const Lua::Value& value)
{
    if (auto* label = TargetOf<Platform::Label>(*this, Target))
        label->Text = value.IsNil() ? "" : value.ToString();
}

void InputFieldAdapter::Describe(Platform::Fields& fields)
{
    AdapterBase::Describe(fields);
    fields.Add("Target", Target);
}

void InputFieldAdapter::OnCreate()
{
    TargetOf<Platform::InputField>(*this, Target);
}

void InputFieldAdapter::OnStart()
{
    if (auto* field = TargetOf<Platform::InputField>(*this, Target))
        field->OnValueChanged.Add([this](const std::string& text) { ReportValue(text); });
}

void InputFieldAdapter::SetValue(const Lua::Value& value)
{
    if (auto* field = TargetOf<Platform::InputField>(*this, Target))
        field->SetText(value.IsNil() ? "" : value.ToString());
}

void DropdownAdapter::Describe(Platform::Fields& fields)
{
    AdapterBase::Describe(fields);
    fields.Add("Target", Target);
}

void DropdownAdapter::OnCreate()
{
    TargetOf<Platform::Dropdown>(*this, Target);
}

void DropdownAdapter::OnStart()
{
    if (auto* dropdown = TargetOf<Platform::Dropdown>(*this, Target))
        dropdown->OnValueChanged.Add([this](int index) { ReportValue(index); });
}

void DropdownAdapter::SetValue(const Lua::Value& value)
{
    if (auto* dropdown = TargetOf<Platform::Dropdown>(*this, Target))
        dropdown->SetValue(static_cast<int>(value.AsInteger()));
}

void DropdownOptionsAdapter::Describe(Platform::Fields& fields)
{
    AdapterBase::Describe(fields);
    fields.Add("Target", Target);
}

void DropdownOptionsAdapter::OnCreate()
{
    TargetOf<Platform::Dropdown>(*this, Target);
}

void DropdownOptionsAdapter::SetValue(const Lua::Value& value)
{
    auto* dropdown = TargetOf<Platform::Dropdown>(*this, Target);
    if (!dropdown)
        return;
    dropdown->Options.clear();
    if (!value.IsTable())
        return;
    for (const auto& [key, text] : value.Entries()) {
        if (key.GetType() == Lua::Type::Integer && text.IsString())
            dropdown->Options.push_back(text.AsString());
    }
}

void ButtonAdapter::Describe(Platform::Fields& fields)
{
    AdapterBase::Describe(fields);
    fields.Add("Target", Target);
}

void ButtonAdapter::OnCreate()
{
    TargetOf<Platform::Button>(*this, Target);
}

void ButtonAdapter::OnStart()
{
    if (auto* button = TargetOf<Platform::Button>(*this, Target))
        button->OnClick.Add([this] { ReportAction(); });
}

namespace {

class AdapterRef : public Lua::Object {
public:
    explicit AdapterRef(const std::shared_ptr<Adapter>& adapter) : m_members(*this)
    {
        // A component's adapter lives with its object; the others are owned here too.
        if (auto* component = dynamic_cast<AdapterBase*>(adapter.get()))
            m_component = *component;
        else
            m_owned = adapter;
        const auto resolve = [this]() -> Adapter& {
            Adapter* adapter = m_owned ? m_owned.get() : dynamic_cast<Adapter*>(m_component.Get());
            if (!adapter)
                throw Lua::Error("The control of this adapter has been destroyed.");
            return *adapter;
        };
        m_members.Field(
            "BindTo", [resolve] { return Lua::Value(resolve().BindTo()); },
            [resolve](const Lua::Value& value) { resolve().BindTo() = value.AsString(); });
        m_members.Field(
            "Value", [] { return Lua::Value(); }, [resolve](const Lua::Value& value) { resolve().SetValue(value); });
        m_members.Field(
            "OnValueChange", [resolve] { return resolve().OnValueChange; },
            [resolve](const Lua::Value& value) { resolve().OnValueChange = value; });
        m_members.Field(
            "OnAction", [resolve] { return resolve().OnAction; },
            [resolve](const Lua::Value& value) { resolve().OnAction = value; });
        m_members.Field("target", [resolve] { return resolve().Target(); });
    }

    std::string TypeName() const override { return "Adapter"; }
    Lua::Value Get(const Lua::Value& key) override { return m_members.Get(key); }
    void Set(const Lua::Value& key, const Lua::Value& value) override { m_members.Set(key, value); }

private:
    std::shared_ptr<Adapter> m_owned;
    Platform::Handle<AdapterBase> m_component;
    LuaMembers m_members;
};

} // namespace

Lua::Value WrapAdapter(const std::shared_ptr<Adapter>& adapter)
{
    return adapter ? Lua::Value(std::make_shared<AdapterRef>(adapter)) : Lua::Value();
}

} // namespace ZEVO::Tolvane
