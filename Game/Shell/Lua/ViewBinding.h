#pragma once

// `ViewBinding` and its adapters (`TextAdapter`, `InputFieldAdapter`, `DropdownAdapter`, `DropdownOptionsAdapter`,
// `ButtonAdapter`): controls offered to the Lua view models.

#include "Platform/Lua/Value.h"
#include "Platform/Scene/Component.h"

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace ZEVO::Platform {
class Dropdown;
}

namespace ZEVO::Tolvane {

namespace Lua = Platform::Lua;

/// One control offered to the Lua view-binding framework under the name of a view-model entry. It takes one or two
/// roles: a consumer shows what the view model pushes into `Value`; a producer reports the user's edits through
/// `OnValueChange`; an emitter reports clicks through `OnAction`. Only Lua sets the value and the callbacks.
class Adapter {
public:
    virtual ~Adapter() = default;

    virtual bool IsConsumer() const { return false; }
    virtual bool IsProducer() const { return false; }
    virtual bool IsEmitter() const { return false; }
    /// For consumers.
    virtual void SetValue(const Lua::Value& /*value*/) {}
    /// The control that a drop-down adapter wraps, for Lua's `target`; nil for the others.
    virtual Lua::Value Target() const { return {}; }

    virtual std::string& BindTo() = 0;
    Lua::Value OnValueChange;
    Lua::Value OnAction;

protected:
    void ReportValue(const Lua::Value& value) const;
    void ReportAction() const;
};

/// The adapters of a scene object for Lua, in three lists: consumers, producers, emitters.
struct AdapterLists {
    std::vector<std::shared_ptr<Adapter>> Consumers, Producers, Emitters;
};

/// The kind of control that a binding names. Carried for the editor and for Lua; the adapter follows the component.
enum class BindingType { Text = 0, RichText = 1, InputField = 2, Button = 3, Dropdown = 4, WorldObjectButton = 5 };
std::span<const std::string_view> EnumNames(BindingType);

/// Lists which control of a scene object is bound to which view-model entry.
class ViewBinding : public Platform::Component {
public:
    struct Binding {
        BindingType Type = BindingType::Text;
        /// The control; where this names another component of the control's object, the control of `Type` there.
        Platform::Handle<Platform::Component> Component;
        std::string BindTo;
        bool MultiFields = false;

        void Describe(Platform::Fields& fields);
    };

    std::vector<Binding> Bindings;

    /// Made on the first call and kept: later changes of `Bindings` are not seen. Empty lists, and no lists at all
    /// (`HasLists` false), for an empty binding list. Throws for a control that no adapter fits, caching nothing.
    const AdapterLists& GetAdapters();
    /// False when `GetAdapters` found no bindings.
    bool HasLists() const { return m_hasLists; }

    /// The adapter for one control, or null.
    static std::shared_ptr<Adapter> CreateAdapter(Platform::Component& component, std::string bindTo);

    void Describe(Platform::Fields& fields) override;

private:
    std::optional<AdapterLists> m_cacheAdapters;
    bool m_hasLists = false;
};

/// An adapter placed on a scene object by hand; `Target` is taken from the same object when left empty.
class AdapterBase : public Platform::Component, public Adapter {
public:
    std::string Bind;

    std::string& BindTo() override { return Bind; }
    void Describe(Platform::Fields& fields) override;
};

class TextAdapter : public AdapterBase {
public:
    Platform::Handle<Platform::Component> Target;

    bool IsConsumer() const override { return true; }
    void SetValue(const Lua::Value& value) override;
    void Describe(Platform::Fields& fields) override;

protected:
    void OnCreate() override;
};

class InputFieldAdapter : public AdapterBase {
public:
    Platform::Handle<Platform::Component> Target;

    bool IsConsumer() const override { return true; }
    bool IsProducer() const override { return true; }
    void SetValue(const Lua::Value& value) override;
    void Describe(Platform::Fields& fields) override;

protected:
    void OnCreate() override;
    void OnStart() override;
};

class DropdownAdapter : public AdapterBase {
public:
    Platform::Handle<Platform::Component> Target;

    bool IsConsumer() const override { return true; }
    bool IsProducer() const override { return true; }
    void SetValue(const Lua::Value& value) override;
    void Describe(Platform::Fields& fields) override;

protected:
    void OnCreate() override;
    void OnStart() override;
};

/// Fills a drop-down list from a table of (integer key, text) entries, in the table's order.
class DropdownOptionsAdapter : public AdapterBase {
public:
    Platform::Handle<Platform::Component> Target;

    bool IsConsumer() const override { return true; }
    void SetValue(const Lua::Value& value) override;
    void Describe(Platform::Fields& fields) override;

protected:
    void OnCreate() override;
};

class ButtonAdapter : public AdapterBase {
public:
    Platform::Handle<Platform::Component> Target;

    bool IsEmitter() const override { return true; }
    void Describe(Platform::Fields& fields) override;

protected:
    void OnCreate() override;
    void OnStart() override;
};

/// The adapters of a scene object: those of its `ViewBinding` or, without one, after an error in the log, every
/// adapter component of the object and below it, inactive ones included, in hierarchy order.
AdapterLists Collect(Platform::SceneObject& object);

/// An adapter as Lua holds it: `BindTo`, `Value` (write only), `OnValueChange`, `OnAction` and, for drop-down lists,
/// `target`. It does not keep a component's adapter alive.
Lua::Value WrapAdapter(const std::shared_ptr<Adapter>& adapter);

} // namespace ZEVO::Tolvane
