#pragma once

#include "Platform/Lua/Stack.h"

#include <optional>
#include <type_traits>

// Conversions between C++ and Lua values, and with them C++ functions that scripts can call. The templates only pick
// out-of-line code, and are instantiated once for each type or signature, however many functions share it.
namespace ZEVO::Platform::Lua {

/// Has `Describe()`, giving the type's kind and name, `Read(stack, index)` and `Push(stack, value)`.
template <typename T>
struct Converter;

template <typename T>
const TypeInfo& TypeOf()
{
    static const TypeInfo type = [] {
        TypeInfo described = Converter<T>::Describe();
        if constexpr (!std::is_void_v<T>) {
            described.Read = [](Stack stack, int index, void* value) {
                *static_cast<T*>(value) = Converter<T>::Read(stack, index);
            };
            described.Push = [](Stack stack, const void* value) {
                Converter<T>::Push(stack, *static_cast<const T*>(value));
            };
        }
        return described;
    }();
    return type;
}

/// Builds a description without the code for its members being repeated in every converter.
TypeInfo Describe(TypeInfo::Kind kind, std::string_view name, const TypeInfo* element = nullptr);

template <>
struct Converter<void> {
    static TypeInfo Describe() { return Lua::Describe(TypeInfo::Kind::Void, "void"); }
};

template <>
struct Converter<bool> {
    static TypeInfo Describe() { return Lua::Describe(TypeInfo::Kind::Bool, "bool"); }
    static bool Read(Stack stack, int index) { return stack.ToBool(index); }
    static void Push(Stack stack, bool value) { stack.PushBool(value); }
};

template <>
struct Converter<std::int32_t> {
    static TypeInfo Describe() { return Lua::Describe(TypeInfo::Kind::Int32, "int"); }
    static std::int32_t Read(Stack stack, int index) { return stack.ToInt32(index); }
    static void Push(Stack stack, std::int32_t value) { stack.PushInteger(value); }
};

template <>
struct Converter<std::int64_t> {
    static TypeInfo Describe() { return Lua::Describe(TypeInfo::Kind::Int64, "long"); }
    static std::int64_t Read(Stack stack, int index) { return stack.ToInt64(index); }
    static void Push(Stack stack, std::int64_t value) { stack.PushInteger(value); }
};

template <>
struct Converter<float> {
    static TypeInfo Describe() { return Lua::Describe(TypeInfo::Kind::Float, "float"); }
    static float Read(Stack stack, int index) { return static_cast<float>(stack.ToNumber(index)); }
    static void Push(Stack stack, float value) { stack.PushNumber(value); }
};

template <>
struct Converter<double> {
    static TypeInfo Describe() { return Lua::Describe(TypeInfo::Kind::Double, "double"); }
    static double Read(Stack stack, int index) { return stack.ToNumber(index); }
    static void Push(Stack stack, double value) { stack.PushNumber(value); }
};

/// Nil reads as the empty text; a `std::optional` tells the two apart. A view lasts until the function returns.
template <typename T>
requires std::is_same_v<T, std::string> || std::is_same_v<T, std::string_view>
struct Converter<T> {
    static TypeInfo Describe() { return Lua::Describe(TypeInfo::Kind::String, "string"); }
    static T Read(Stack stack, int index) { return T(stack.ToText(index)); }
    static void Push(Stack stack, std::string_view value) { stack.PushText(value); }
};

template <std::size_t Size>
struct Converter<char[Size]> : Converter<std::string_view> {};

template <>
struct Converter<const char*> : Converter<std::string_view> {
    static const char* Read(Stack stack, int index) { return stack.ToText(index).data(); }
};

template <>
struct Converter<std::nullptr_t> {
    static void Push(Stack stack, std::nullptr_t) { stack.PushNil(); }
};

/// By number. A script may pass one that names no member.
template <typename T>
requires std::is_enum_v<T>
struct Converter<T> {
    static TypeInfo Describe() { return Lua::Describe(TypeInfo::Kind::Enum, "enum"); }
    static T Read(Stack stack, int index) { return static_cast<T>(stack.ToInt32(index)); }
    static void Push(Stack stack, T value) { stack.PushInteger(static_cast<std::int64_t>(value)); }
};

template <>
struct Converter<Value> {
    static TypeInfo Describe() { return Lua::Describe(TypeInfo::Kind::Any, "object"); }
    static Value Read(Stack stack, int index) { return stack.ToValue(index); }
    static void Push(Stack stack, const Value& value) { stack.PushValue(value); }
};

template <typename T>
struct Converter<std::optional<T>> {
    static TypeInfo Describe() { return Lua::Describe(TypeInfo::Kind::Optional, TypeOf<T>().Name, &TypeOf<T>()); }

    static std::optional<T> Read(Stack stack, int index)
    {
        return stack.IsNil(index) ? std::nullopt : std::optional<T>(Converter<T>::Read(stack, index));
    }

    static void Push(Stack stack, const std::optional<T>& value)
    {
        value ? Converter<T>::Push(stack, *value) : stack.PushNil();
    }
};

template <typename T>
struct Converter<std::vector<T>> {
    static TypeInfo Describe() { return Lua::Describe(TypeInfo::Kind::List, TypeOf<T>().Name + "[]", &TypeOf<T>()); }

    static std::vector<T> Read(Stack stack, int index)
    {
        static_assert(!std::is_same_v<T, std::string_view>, "An item's text does not stay on the stack.");
        std::vector<T> list;
        stack.ToList(index, TypeOf<T>(), &list,
                     [](void* items) -> void* { return &static_cast<std::vector<T>*>(items)->emplace_back(); });
        return list;
    }

    static void Push(Stack stack, const std::vector<T>& list)
    {
        stack.PushTable(list.size());
        std::int64_t position = 0;
        for (const T& item : list) {
            Converter<T>::Push(stack, item);
            stack.SetItem(++position);
        }
    }
};

/// Names the fields of a record, a struct that scripts see as a table:
///
///     void Describe(Lua::Fields& fields) { fields.Of("Offset")("right", right)("up", up); }
///
/// A field that a script leaves out keeps its initial value. The record's `ToString`, if any, serves `tostring`.
class Fields {
public:
    explicit Fields(const void* record) : m_record(record) {}

    Fields& Of(const char* typeName);

    template <typename T>
    Fields& operator()(const char* name, const T& member)
    {
        static_assert(!std::is_same_v<T, std::string_view>, "A field's text does not stay on the stack.");
        return Add(name, TypeOf<T>(), &member);
    }

    /// A field that is worked out from the others.
    template <typename Result, typename Record>
    Fields& operator()(const char* name, Result (Record::*compute)() const)
    {
        Described.ComputedFields.push_back({name, [compute](Stack stack, int record) {
                                                Converter<Result>::Push(
                                                    stack, (Converter<Record>::Read(stack, record).*compute)());
                                            }});
        return *this;
    }

    TypeInfo Described;

private:
    Fields& Add(const char* name, const TypeInfo& type, const void* member);

    const void* m_record;
};

template <typename T>
requires requires(T record, Fields& fields)
{
    record.Describe(fields);
}
struct Converter<T> {
    static TypeInfo Describe()
    {
        T record{};
        Fields fields(&record);
        record.Describe(fields);
        if constexpr (requires { record.ToString(); })
            fields.Described.RecordText = [](Stack stack, int index) { return Read(stack, index).ToString(); };
        return std::move(fields.Described);
    }

    static T Read(Stack stack, int index)
    {
        T record{};
        stack.ToRecord(index, TypeOf<T>(), &record);
        return record;
    }

    static void Push(Stack stack, const T& record) { stack.PushRecord(TypeOf<T>(), &record); }
};

/// A type that scripts hold as a `Handle` has `HandleName`, `Handle ToHandle() const` and `static T FromHandle(const
/// Handle&)`, and may have `ToString` and, if its handles own an `Extra`, `static std::size_t ExtraBytes(const void*)`.
/// Nil reads as id 0; a function that returns nil returns a `std::optional`.
template <typename T>
requires requires
{
    T::HandleName;
}
struct Converter<T> {
    static TypeInfo Describe()
    {
        TypeInfo type = Lua::Describe(TypeInfo::Kind::Handle, T::HandleName);
        if constexpr (requires(T value) { value.ToString(); })
            type.HandleText = [](std::uint64_t id) { return T::FromHandle({.Id = id}).ToString(); };
        if constexpr (requires(const void* extra) { T::ExtraBytes(extra); })
            type.HandleExtraBytes = T::ExtraBytes;
        return type;
    }

    static T Read(Stack stack, int index) { return T::FromHandle(stack.ToHandle(index, TypeOf<T>())); }
    static void Push(Stack stack, const T& value) { stack.PushHandle(Typed(value)); }

    static Handle Typed(const T& value)
    {
        Handle handle = value.ToHandle();
        handle.Type = &TypeOf<T>();
        return handle;
    }
};

template <typename T>
Argument::Argument(const T& value)
    : m_value(&value),
      m_push([](Stack stack, const void* source) { Converter<T>::Push(stack, *static_cast<const T*>(source)); })
{}

template <typename Result, typename Indexes, typename... Parameters>
struct Invocation;

/// Reads a function's arguments, calls it and pushes its result. `leading` go before the script's arguments.
template <typename Result, std::size_t... Index, typename... Parameters>
struct Invocation<Result, std::index_sequence<Index...>, Parameters...> {
    static_assert(sizeof...(Parameters) <= Stack::MaxArguments);

    template <typename Body, typename... Leading>
    static int Run(Stack stack, Body& body, Leading&... leading)
    {
        // Only braces fix the order of reading, and so which of two bad arguments every compiler's build reports.
        Invocation{stack, Converter<Parameters>::Read(stack, Index + 1)..., body, leading...};
        return std::is_void_v<Result> ? 0 : 1;
    }

private:
    template <typename Body, typename... Leading>
    Invocation([[maybe_unused]] Stack stack, Parameters&&... arguments, Body& body, Leading&... leading)
    {
        if constexpr (std::is_void_v<Result>)
            body(leading..., static_cast<Parameters&&>(arguments)...);
        else
            Converter<Result>::Push(stack, body(leading..., static_cast<Parameters&&>(arguments)...));
    }
};

template <typename Result, typename... Parameters>
using InvocationOf =
    Invocation<std::remove_cvref_t<Result>, std::index_sequence_for<Parameters...>, std::remove_cvref_t<Parameters>...>;

template <typename Result, typename Lambda, typename... Parameters>
InvocationOf<Result, Parameters...>* InvocationFor(Result (Lambda::*)(Parameters...) const);

/// A lambda as a function for scripts. Missing arguments read as nil, and extra ones are ignored.
template <typename Lambda>
Value Function(Lambda body)
{
    using Call = std::remove_pointer_t<decltype(InvocationFor(&Lambda::operator()))>;
    return RawFunction([body = std::move(body)](Stack stack) { return Call::Run(stack, body); });
}

} // namespace ZEVO::Platform::Lua
