#pragma once

#include "Engine/Scripting/Runtime/Marks.h"
#include "Platform/Lua/Binding.h"

// Declaring script functions: see docs/scripting.md. A declaration builds only trivial values, and the code that
// converts arguments is shared by all functions of one signature, so files of declarations compile fast.
namespace ZEVO::Engine::Scripting {

/// The functions that scripts call by one name, as places in `ApiRegistry::Functions`, in the order declared.
struct ApiName {
    /// Empty for the functions of `ZEVO` itself.
    std::string_view SubApi;
    std::string_view Name;
    std::vector<std::size_t> Overloads;
};

/// Every script function, field and type, in the order of declaration. The binding, the recording of calls and the
/// editor's files all read this. It holds nothing of any game, and must not change once an engine uses it.
struct ApiRegistry {
    std::vector<FunctionInfo> Functions;
    std::vector<FieldInfo> Fields;
    std::vector<CompositeTypeInfo> Types;

    /// Null if the editor does not know the type.
    const CompositeTypeInfo* FindType(const Lua::TypeInfo& type) const;
    /// By sub-API, each in the order of its first function, and within one by name, in the same order. Worked out
    /// once, since every engine binds the same names.
    const std::vector<ApiName>& Names() const;

private:
    mutable std::shared_ptr<const std::vector<ApiName>> m_names;
};

/// One parameter: `"x"`, `Arg("dz") = 1`, `Arg("source") = nullptr` or `{"unitType", TriggerDataType::Unit}`.
struct Arg {
    constexpr Arg(const char* name, TriggerDataType dataType = TriggerDataType::None) : Name(name), DataType(dataType)
    {}

    constexpr Arg operator=(std::nullptr_t) { return With({DefaultValue::Kind::Nil}); }
    constexpr Arg operator=(bool value) { return With({DefaultValue::Kind::Bool, value ? 1.0 : 0.0}); }
    constexpr Arg operator=(int value) { return With({DefaultValue::Kind::Integer, static_cast<double>(value)}); }
    constexpr Arg operator=(double value) { return With({DefaultValue::Kind::Number, value}); }
    constexpr Arg operator=(const char* value) { return With({DefaultValue::Kind::Text, 0, value}); }

    /// Makes the editor treat the parameter as a `T`.
    template <typename T>
    Arg EditedAs() const
    {
        Arg copy(*this);
        copy.EditorType = &Lua::TypeOf<T>();
        return copy;
    }

    const char* Name;
    TriggerDataType DataType;
    DefaultValue Default;
    const Lua::TypeInfo* EditorType = nullptr;

private:
    constexpr Arg With(DefaultValue value) const
    {
        Arg copy(*this);
        copy.Default = value;
        return copy;
    }
};

/// Adds marks to the function that was just declared.
class FunctionMarks {
public:
    explicit FunctionMarks(FunctionInfo& function) : m_function(function) {}

    /// Documents it under a category, without an entry in the editor.
    FunctionMarks& Doc(const char* label, DocumentationType type = DocumentationType::Function);
    /// These two list it in the editor, and document it under the same category.
    FunctionMarks& Editor(const char* label, const char* name, const char* message);
    FunctionMarks& Event(const char* label, const char* name, const char* message);
    FunctionMarks& Summary(const char* summary, std::initializer_list<const char*> parameterComments = {});

    /// As in `.Global<Unit>("triggering_unit", "ZEVO.TriggeringUnit")`.
    template <typename T>
    FunctionMarks& Global(const char* name, const char* valueExpression)
    {
        return AddGlobal({name, &Lua::TypeOf<T>(), valueExpression});
    }

    /// The next value that the event's callback receives.
    template <typename T>
    FunctionMarks& Passes(const char* name)
    {
        return AddCallbackParameter(name, Lua::TypeOf<T>());
    }

    FunctionMarks& Deprecated(const char* startTime, const char* startVersion, const char* message,
                              const char* replace = nullptr);
    FunctionMarks& HideInWiki();
    FunctionMarks& HideInTriggerGUI(const char* reason);
    /// See `Api::Unrecorded`.
    FunctionMarks& Unrecorded();

private:
    FunctionMarks& AddGlobal(EventGlobalParameter parameter);
    FunctionMarks& AddCallbackParameter(const char* name, const Lua::TypeInfo& type);

    FunctionInfo& m_function;
};

namespace Detail {

/// `Context` is void for a function that takes none.
template <typename Context, typename Result, typename... Parameters>
struct Binder {
    static int Invoke(BoundFunction::Pointer pointer, [[maybe_unused]] ScriptContext& context, Lua::Stack stack)
    {
        using Call = Lua::InvocationOf<Result, Parameters...>;
        if constexpr (std::is_void_v<Context>)
            return Call::Run(stack, *reinterpret_cast<Result (*)(Parameters...)>(pointer));
        else
            return Call::Run(stack, *reinterpret_cast<Result (*)(Context&, Parameters...)>(pointer),
                             static_cast<Context&>(context));
    }

    static bool AcceptsContext([[maybe_unused]] ScriptContext* context)
    {
        if constexpr (std::is_void_v<Context>)
            return true;
        else
            return dynamic_cast<Context*>(context) != nullptr;
    }

    static BoundFunction Bind(BoundFunction::Pointer pointer)
    {
        return {pointer, Invoke, AcceptsContext, &Lua::TypeOf<std::remove_cvref_t<Result>>()};
    }

    static constexpr const Lua::TypeInfo& (*Types[])() = {Lua::TypeOf<std::remove_cvref_t<Parameters>>..., nullptr};
};

template <typename Signature>
struct BinderOf;

template <typename Result, typename... Parameters>
struct BinderOf<Result (*)(Parameters...)> : Binder<void, Result, Parameters...> {};

template <typename Result, typename Context, typename... Parameters>
requires std::is_base_of_v<ScriptContext, Context>
struct BinderOf<Result (*)(Context&, Parameters...)> : Binder<Context, Result, Parameters...> {
};

} // namespace Detail

/// Declares into a registry. Each family of functions has one `void DeclareXyz(Api api)` beside its bodies.
class Api {
public:
    Api(ApiRegistry& registry) : m_registry(&registry) {}

    /// Declares into a table below `ZEVO`, such as "Save".
    Api In(const char* subApi) const;
    /// Declares functions that go to the presentation or the host. Their calls may differ between a game and its
    /// replay, and so are not compared.
    Api Unrecorded() const;

    /// `function` is a function or a lambda without captures. Its first parameter may be a reference to the side's
    /// `ScriptContext`, or to the class derived from it; `parameters` names all the others. Functions of one name are
    /// overloads. A wrong number of names throws std::logic_error.
    template <typename Function>
    FunctionMarks Add(const char* name, Function function, std::initializer_list<Arg> parameters = {}) const
    {
        using Binder = Detail::BinderOf<decltype(+function)>;
        return AddFunction(name, Binder::Bind(reinterpret_cast<BoundFunction::Pointer>(+function)), Binder::Types,
                           parameters);
    }

    /// `getter` takes the context or nothing, and runs at every read.
    template <typename Getter>
    void AddField(const char* name, Getter getter, const char* docLabel = nullptr) const
    {
        using Binder = Detail::BinderOf<decltype(+getter)>;
        static_assert(sizeof(Binder::Types) == sizeof(Binder::Types[0]), "A field has no parameters.");
        AddBoundField(name, Binder::Bind(reinterpret_cast<BoundFunction::Pointer>(+getter)), docLabel);
    }

    /// A field that scripts may also assign to. `setter` takes the context and the value.
    template <typename Getter, typename Setter>
    void AddVariable(const char* name, Getter getter, Setter setter, const char* docLabel) const
    {
        AddField(name, getter, docLabel);
        m_registry->Fields.back().Setter =
            Detail::BinderOf<decltype(+setter)>::Bind(reinterpret_cast<BoundFunction::Pointer>(+setter));
    }

    /// Makes a record or handle type known to the editor. Functions may use a type without this.
    template <typename T>
    void AddType(TypeMarks marks = {}) const
    {
        AddCompositeType(Lua::TypeOf<T>(), marks);
    }

private:
    using TypeGetter = const Lua::TypeInfo& (*)();

    FunctionMarks AddFunction(const char* name, const BoundFunction& bound, const TypeGetter* types,
                              std::initializer_list<Arg> parameters) const;
    void AddBoundField(const char* name, const BoundFunction& bound, const char* docLabel) const;
    void AddCompositeType(const Lua::TypeInfo& type, TypeMarks marks) const;

    ApiRegistry* m_registry;
    const char* m_subApi = nullptr;
    bool m_recorded = true;
};

} // namespace ZEVO::Engine::Scripting
