#pragma once

// A script's value stack as the binding sees it, and the types it knows.

#include "Platform/Lua/Value.h"

#include <functional>
#include <type_traits>

namespace ZEVO::Platform::Lua {

/// How a C++ type appears to scripts. There is one per type (`TypeOf<T>()`), so addresses can be compared.
struct TypeInfo {
    enum class Kind { Void, Bool, Int32, Int64, Float, Double, String, Enum, Optional, List, Record, Handle, Any };

    struct Field {
        const char* Name;
        const TypeInfo* Type;
        std::size_t Offset;
    };

    /// A read-only field that is worked out from a record when a script asks for it.
    struct Computed {
        const char* Name;
        std::function<void(Stack, int record)> Push;
    };

    Kind Is = Kind::Any;
    std::string Name;
    /// Of an optional or a list.
    const TypeInfo* Element = nullptr;

    /// Of a record.
    std::vector<Field> Fields;
    std::vector<Computed> ComputedFields;

    /// The text form of the record at `index`, or of the handle with `id`, where the type has one.
    std::string (*RecordText)(Stack, int index) = nullptr;
    std::string (*HandleText)(std::uint64_t id) = nullptr;
    /// What the `Extra` of a handle of the type holds outside the state, counted as `Object::HeldBytes` is.
    std::size_t (*HandleExtraBytes)(const void* extra) = nullptr;

    void (*Read)(Stack, int index, void* value) = nullptr;
    void (*Push)(Stack, const void* value) = nullptr;
};

/// A script's value is not of the type that the host asked for.
class ConversionError : public std::runtime_error {
public:
    ConversionError(int index, const std::string& reason) : runtime_error(reason), Index(index) {}

    int Index;
};

/// The arguments and results of one call from Lua into the host. Indexes count from 1, and up to `MaxArguments` of
/// them may be read whether or not they were passed.
class Stack {
public:
    static constexpr int MaxArguments = 20;

    explicit Stack(lua_State* thread) : m_thread(thread) {}

    lua_State* Thread() const { return m_thread; }

    int Size() const;
    /// Drops values or adds nils.
    void Resize(int size) const;
    void Remove(int index) const;
    /// Moves the top value to `index`.
    void Replace(int index) const;

    Type TypeAt(int index) const;
    bool IsNil(int index) const;
    /// Whether the value is of the type without any coercion. Looks no deeper into a table than that it is one.
    bool Holds(int index, const TypeInfo& type) const;

    // Nil reads as zero. Numbers and numeric strings convert as they do in Lua; other kinds throw `ConversionError`.
    bool ToBool(int index) const;
    double ToNumber(int index) const { return NumberAt(m_thread, index); }
    /// A fraction is cut off and saturates; an integer that is too large keeps its low bits.
    std::int32_t ToInt32(int index) const;
    std::int64_t ToInt64(int index) const;
    /// Lasts as long as the value stays on the stack.
    std::string_view ToText(int index) const;
    Handle ToHandle(int index, const TypeInfo& type) const;
    Value ToValue(int index) const;
    /// Overwrites those fields for which the table has a value.
    void ToRecord(int index, const TypeInfo& type, void* record) const;
    /// Reads each item into the element that `append` adds to `list`.
    void ToList(int index, const TypeInfo& element, void* list, void* (*append)(void* list)) const;

    void PushNil() const;
    void PushBool(bool value) const;
    void PushInteger(std::int64_t value) const;
    void PushNumber(double value) const { PushNumberOn(m_thread, value); }
    void PushText(std::string_view text) const;
    void PushHandle(const Handle& handle) const;
    void PushValue(const Value& value) const;
    void PushRecord(const TypeInfo& type, const void* record) const;
    void PushTable(std::size_t itemCount = 0) const;
    /// Moves the top value into the table below it.
    void SetItem(std::int64_t position) const;

private:
    // The commonest reads and pushes take the thread itself, so that a caller passes it in a register.
    static double NumberAt(lua_State* thread, int index);
    static void PushNumberOn(lua_State* thread, double value);

    [[noreturn]] void ThrowMismatch(int index, std::string_view expected) const;
    /// Out of line, so that reading a value of the right type saves and restores little.
    [[gnu::noinline, gnu::cold]] void RequireNil(int index, std::string_view expected) const;

    lua_State* m_thread;
};

/// The body of a host function, with the code that runs it: a script's call reaches the body through this one pointer,
/// where a `std::function` would add a call of its own.
class HostFunction {
public:
    HostFunction(const HostFunction&) = delete;
    HostFunction& operator=(const HostFunction&) = delete;

    int operator()(Stack stack) const { return m_run(*this, stack); }

protected:
    using Run = int (*)(const HostFunction&, Stack);
    explicit HostFunction(Run run) : m_run(run) {}
    ~HostFunction() = default;

    /// A function may find, once it is made, a quicker way to run its calls.
    void SetRun(Run run) { m_run = run; }

private:
    Run m_run;
};

template <typename Body>
class HostFunctionOf final : public HostFunction {
public:
    explicit HostFunctionOf(Body body) : HostFunction(&RunBody), m_body(std::move(body)) {}

private:
    static int RunBody(const HostFunction& function, Stack stack)
    {
        return static_cast<const HostFunctionOf&>(function).m_body(stack);
    }

    // A body may keep state between calls, as a `std::function` lets it.
    mutable Body m_body;
};

/// A function for scripts that runs `function`, which may be a class of the caller's own.
Value FunctionValue(std::shared_ptr<const HostFunction> function);

/// A host function that works on the stack itself and gives the number of results that it pushed. An exception reaches
/// the calling script as an error with the same text.
template <typename Body>
requires std::is_invocable_r_v<int, Body&, Stack> Value RawFunction(Body body)
{
    return FunctionValue(std::make_shared<HostFunctionOf<Body>>(std::move(body)));
}

inline void Argument::Push(Stack stack) const
{
    m_push(stack, m_value);
}

} // namespace ZEVO::Platform::Lua
