// Lua values held from C++, calls into scripts, and their errors with the call stack escaped for the log
// (`Error::WithTraceback`).

#include "Platform/Lua/Value.h"

#include "Platform/Core/Text.h"
#include "Platform/Core/Truncate.h"
#include "Platform/Lua/Internal/Interpreter.h"
#include "Platform/Lua/Internal/KeyOrder.h"

#include <fmt/core.h>

#include <atomic>

namespace ZEVO::Platform::Lua {

std::string TracebackText(std::span<const StackFrame> frames)
{
    std::string text = "stack traceback:";
    for (const StackFrame& frame : frames) {
        // Such a record stands for levels and not for a function, so none of its other fields are
        // read.
        if (frame.SkippedLevels > 0) {
            text += fmt::format("\n\t...\t(skipping {} levels)", frame.SkippedLevels);
            continue;
        }
        text += "\n\t";
        AppendEscaped(text, frame.Source);
        if (frame.Line > 0)
            text += fmt::format(":{}", frame.Line);
        text += ": in ";
        // A name goes before the frame's kind. A host function that nothing names falls through to
        // the question mark.
        if (!frame.NameKind.empty()) {
            AppendEscaped(text, frame.NameKind);
            text += " '";
            AppendEscaped(text, frame.Name);
            text += '\'';
        } else if (frame.Is == StackFrame::Kind::MainChunk) {
            text += "main chunk";
        } else if (frame.Is == StackFrame::Kind::Lua) {
            text += "function <";
            AppendEscaped(text, frame.Source);
            text += fmt::format(":{}>", frame.Defined);
        } else {
            text += '?';
        }
        if (frame.TailCalls)
            text += "\n\t(...tail calls...)";
    }
    return text;
}

// An empty list is kept as a null pointer, which is how the methods below tell that no call stack
// is known.
Error::Error(const std::string& message, std::vector<StackFrame> frames)
    : runtime_error(message),
      m_frames(frames.empty() ? nullptr : std::make_shared<const std::vector<StackFrame>>(std::move(frames)))
{}

std::string Error::WithTraceback() const
{
    // The message keeps its bytes as they are; `EscapedReport` escapes it too. The inner brackets
    // make a std::string first, as `what()` and "\n" are both plain pointers and cannot be added.
    return m_frames ? what() + ("\n" + TracebackText(*m_frames)) : what();
}

std::span<const StackFrame> Error::Frames() const
{
    return m_frames ? std::span<const StackFrame>(*m_frames) : std::span<const StackFrame>();
}

std::string EscapedReport(std::string_view message, std::span<const StackFrame> frames)
{
    std::string escaped = Escaped(message);
    // This line break is added after the escaping, so it stays a real one.
    if (!frames.empty())
        escaped += "\n" + TracebackText(frames);
    return escaped;
}

// Reaches the private fields of `Value` for the free functions here. `inState` may be true only if
// the payload is a `Reference`, because `ReferenceOf` casts on the strength of that flag alone.
struct ValueAccess {
    static Value Make(Type type, bool inState, std::shared_ptr<void> payload)
    {
        Value value;
        value.m_type = type;
        value.m_inState = inState;
        value.m_payload = std::move(payload);
        return value;
    }

    static const Reference* ReferenceOf(const Value& value)
    {
        return value.m_inState ? static_cast<const Reference*>(value.m_payload.get()) : nullptr;
    }
};

namespace {

/// Runs `work` in the value's state, with the value at index 1.
template <typename Work>
void InItsState(const Value& value, std::string_view action, const Work& work)
{
    // Values that belong to no state stop here, as in "attempt to index a nil value". That
    // includes a function from `FunctionValue`, which has no state to run in.
    const Reference* const reference = ValueAccess::ReferenceOf(value);
    if (!reference)
        throw Error(fmt::format("attempt to {} a {} value", action, value.TypeName()));
    // The script may make the host drop the value.
    const std::shared_ptr<Interpreter> owner = reference->Owner;
    // The slot is copied before any script runs, since `reference` points into a value that may be
    // gone by the time `work` returns.
    owner->Protect([&, slot = reference->Slot](lua_State* thread) {
        lua_rawgeti(thread, LUA_REGISTRYINDEX, slot);
        work(Stack(thread), thread);
    });
}

/// Calls the function at index 1, which its results replace.
void CallWith(Stack stack, std::span<const Argument> arguments, int resultCount)
{
    // Besides a slot for each argument this leaves LUA_MINSTACK spare ones, for what a `Push`
    // needs while it builds its value.
    luaL_checkstack(stack.Thread(), static_cast<int>(arguments.size()) + LUA_MINSTACK, nullptr);
    for (const Argument& argument : arguments)
        argument.Push(stack);
    lua_call(stack.Thread(), static_cast<int>(arguments.size()), resultCount);
}

/// As Lua writes it.
std::string FloatToString(double number)
{
    // Digits alone would read as an integer, so 3.0 gives "3" and then "3.0". Text with a point,
    // an exponent or letters stays as it is: "0.5", "1e+15", "inf".
    const std::string text = fmt::format("{:.14g}", number);
    return text.find_first_not_of("-0123456789") == std::string::npos ? text + ".0" : text;
}

[[noreturn]] void ThrowUnsupported(std::string_view operation, const Object& object)
{
    throw Error(fmt::format("{} is not supported on type {}", operation, object.TypeName()));
}

} // namespace

Value::Value(std::string value) : m_type(Type::String), m_payload(std::make_shared<std::string>(std::move(value))) {}

// The id's bits are kept in the signed `m_integer` and cast back on the way out, so ids above the
// signed range survive. An object travels as a handle of `ObjectType`, with its serial as the id.
Value::Value(Handle handle)
    : m_type(handle.Type == &ObjectType ? Type::Object : Type::Handle), m_integer(static_cast<std::int64_t>(handle.Id)),
      m_handleType(handle.Type), m_payload(std::move(handle.Extra))
{
    // This turns a null object pointer into nil, so a value of type Object always has a payload
    // and `TypeName` can call through it unchecked.
    if (m_type == Type::Object && !m_payload)
        m_type = Type::Nil;
}

Value::Value(std::shared_ptr<Object> object) : Value(Handle{&ObjectType, object ? object->m_serial : 0, object}) {}

std::int64_t Value::AsInteger() const
{
    // Integers skip the way through double, which would round them beyond 2^53: 9007199254740993
    // would come back as 9007199254740992.
    return m_type == Type::Integer ? m_integer : TruncateToInt64(AsNumber());
}

double Value::AsNumber() const
{
    // The integer and the float share a union, so the type decides which of them may be read.
    return m_type == Type::Number ? m_number : m_type == Type::Integer ? static_cast<double>(m_integer) : 0;
}

const std::string& Value::AsString() const
{
    // Static, so that the reference returned for other types stays valid. For a string it points
    // into the payload, and lasts as long as some copy of the value holds that.
    static const std::string empty;
    return IsString() ? *static_cast<const std::string*>(m_payload.get()) : empty;
}

Handle Value::AsHandle() const
{
    return m_type == Type::Handle ? Handle{m_handleType, static_cast<std::uint64_t>(m_integer), m_payload} : Handle();
}

std::shared_ptr<Object> Value::AsObject() const
{
    return m_type == Type::Object ? std::static_pointer_cast<Object>(m_payload) : nullptr;
}

std::string Value::TypeName() const
{
    switch (m_type) {
    case Type::Nil:
        return "nil";
    case Type::Boolean:
        return "boolean";
    case Type::Integer:
    case Type::Number:
        return "number";
    case Type::String:
        return "string";
    case Type::Handle:
        return m_handleType->Name;
    case Type::Object:
        return AsObject()->TypeName();
    case Type::Table:
        return "table";
    case Type::Function:
        return "function";
    default:
        // Only `Stack::ToValue` makes values of the remaining type, and it gives them a reference,
        // so the pointer is not null here.
        return ValueAccess::ReferenceOf(*this)->LuaType == LUA_TTHREAD ? "thread" : "userdata";
    }
}

std::string Value::ToString() const
{
    switch (m_type) {
    case Type::Boolean:
        return AsBool() ? "true" : "false";
    case Type::Integer:
        return std::to_string(m_integer);
    case Type::Number:
        return FloatToString(m_number);
    case Type::String:
        return AsString();
    case Type::Handle:
        // A handle type without a `HandleText` of its own gives its name and id, such as
        // "Name(7)".
        return m_handleType->HandleText ? m_handleType->HandleText(AsHandle().Id)
                                        : fmt::format("{}({})", TypeName(), AsHandle().Id);
    default:
        return TypeName();
    }
}

bool Value::operator==(const Value& other) const
{
    // An integer and a float are equal if they agree both ways. As doubles alone, 9007199254740993
    // would equal 9007199254740992.0; as integers alone, 2 would equal 2.5.
    if (m_type != other.m_type)
        return IsNumber() && other.IsNumber() && AsNumber() == other.AsNumber() && AsInteger() == other.AsInteger();
    switch (m_type) {
    case Type::Nil:
        return true;
    case Type::Boolean:
    case Type::Integer:
    case Type::Handle:
        // A boolean is kept as 0 or 1 in `m_integer`, and like an integer it has no handle type,
        // so one comparison serves all three. A handle's `Extra` plays no part.
        return m_integer == other.m_integer && m_handleType == other.m_handleType;
    case Type::Number:
        return m_number == other.m_number;
    case Type::String:
        return AsString() == other.AsString();
    default:
        return Identity() == other.Identity();
    }
}

const void* Value::Identity() const
{
    if (const Reference* const reference = ValueAccess::ReferenceOf(*this))
        return reference->Identity;
    // A function that gets this far is the host's, and its payload is the shared `HostFunction`
    // itself.
    return m_type == Type::Object || IsFunction() ? m_payload.get() : nullptr;
}

Value Value::Get(Argument key) const
{
    Value result;
    InItsState(*this, "index", [&](Stack stack, lua_State* thread) {
        key.Push(stack);
        // Replaces the key at index 2 with the result. It honours `__index`, so a script may run
        // here.
        lua_gettable(thread, 1);
        result = stack.ToValue(2);
    });
    return result;
}

void Value::Set(Argument key, Argument value) const
{
    InItsState(*this, "index", [&](Stack stack, lua_State* thread) {
        key.Push(stack);
        value.Push(stack);
        // Honours `__newindex`. Setting nil removes a table's entry, and a nil key in a plain
        // table raises an error.
        lua_settable(thread, 1);
    });
}

std::int64_t Value::Length() const
{
    std::int64_t length = 0;
    InItsState(*this, "get length of", [&](Stack, lua_State* thread) { length = luaL_len(thread, 1); });
    return length;
}

std::vector<Value> Value::Items() const
{
    std::vector<Value> items;
    InItsState(*this, "index", [&](Stack stack, lua_State* thread) {
        // The length is read once, so metamethods that change the table during the walk do not
        // change the count. Holes are kept as nil, so that item i is always at `items[i - 1]`.
        for (lua_Integer i = 1, length = luaL_len(thread, 1); i <= length; ++i) {
            lua_geti(thread, 1, i);
            items.push_back(stack.ToValue(2));
            lua_pop(thread, 1);
        }
    });
    return items;
}

std::vector<std::pair<Value, Value>> Value::Entries() const
{
    std::vector<std::pair<Value, Value>> entries;
    InItsState(*this, "walk", [&](Stack stack, lua_State* thread) {
        // The raw access below works on tables alone, so a userdata has to fail here, whatever its
        // metatable offers.
        luaL_checktype(thread, 1, LUA_TTABLE);
        PushSortedKeys(thread, 1);
        // No table key is nil, so the first nil ends the list of keys at index 2. The key at index
        // 3 must be read before `lua_rawget`, which puts its value in the same place.
        for (lua_Integer i = 1; lua_rawgeti(thread, 2, i) != LUA_TNIL; ++i) {
            Value key = stack.ToValue(3);
            lua_rawget(thread, 1);
            entries.emplace_back(std::move(key), stack.ToValue(3));
            lua_pop(thread, 1);
        }
    });
    return entries;
}

Value Value::Call(Arguments arguments) const
{
    Value result;
    InItsState(*this, "call", [&](Stack stack, lua_State*) {
        // With one result asked for, Lua drops any others and fills in nil if there is none, so
        // index 1 is always taken.
        CallWith(stack, arguments, 1);
        result = stack.ToValue(1);
    });
    return result;
}

std::vector<Value> Value::CallForAll(std::span<const Argument> arguments) const
{
    std::vector<Value> results;
    InItsState(*this, "call", [&](Stack stack, lua_State* thread) {
        CallWith(stack, arguments, LUA_MULTRET);
        // LUA_MULTRET makes room for the results but for nothing more, so the conversions below
        // need spare slots of their own.
        luaL_checkstack(thread, 2, nullptr);
        for (int i = 1; i <= stack.Size(); ++i)
            results.push_back(stack.ToValue(i));
    });
    return results;
}

std::vector<StackFrame> Value::CallStack() const
{
    std::vector<StackFrame> frames;
    InItsState(*this, "trace", [&](Stack, lua_State* thread) {
        // `lua_tothread` gives null for anything but a coroutine, so the type is checked first.
        luaL_checktype(thread, 1, LUA_TTHREAD);
        frames = ReadCallStack(thread, lua_tothread(thread, 1), 0);
    });
    return frames;
}

Value RaisableError(Error error)
{
    // As an object, the error passes through the script with its frames, which a message string
    // would lose.
    return Value(std::make_shared<Failure>(std::move(error)));
}

Value Stack::ToValue(int index) const
{
    switch (const Type type = TypeAt(index)) {
    case Type::Nil:
        return {};
    case Type::Boolean:
        return ToBool(index);
    case Type::Integer:
        return ToInt64(index);
    case Type::Number:
        return ToNumber(index);
    case Type::String:
        // Copied, because Lua may free the text once the string has left the stack.
        return std::string(ToText(index));
    case Type::Handle:
    case Type::Object:
        return ToBox(m_thread, index)->Held;
    default:
        // Tables, functions and the rest stay in the state, and the value holds a reference to
        // them.
        return ValueAccess::Make(type, true, std::make_shared<Reference>(m_thread, index));
    }
}

void Stack::PushValue(const Value& value) const
{
    if (const Reference* const reference = ValueAccess::ReferenceOf(value)) {
        // A slot number means something only in its own state's registry; in another it would name
        // an unrelated value or none.
        if (reference->Owner.get() != &Interpreter::Of(m_thread))
            throw Error(fmt::format("A {} of one Lua state cannot be used in another.", value.TypeName()));
        lua_rawgeti(m_thread, LUA_REGISTRYINDEX, reference->Slot);
        return;
    }
    switch (value.m_type) {
    case Type::Boolean:
        return PushBool(value.AsBool());
    case Type::Integer:
        return PushInteger(value.m_integer);
    case Type::Number:
        return PushNumber(value.m_number);
    case Type::String:
        return PushText(value.AsString());
    case Type::Handle:
    case Type::Object:
        return PushHandle({value.m_handleType, static_cast<std::uint64_t>(value.m_integer), value.m_payload});
    // Functions that live in a state were pushed above, so this one is the host's.
    case Type::Function:
        return PushHostFunction(m_thread, value.m_payload);
    default:
        return PushNil();
    }
}

Value FunctionValue(std::shared_ptr<const HostFunction> function)
{
    // Bound to no state, so it can be pushed into any. The const is cast away only because the
    // payload is a pointer to plain void.
    return ValueAccess::Make(Type::Function, false, std::const_pointer_cast<HostFunction>(std::move(function)));
}

Object::Object()
{
    // Atomic, so that objects made on several threads get different serials. The first gets 1,
    // which leaves 0 for the null pointer in the constructor of `Value`.
    static std::atomic<std::uint64_t> lastSerial = 0;
    m_serial = ++lastSerial;
}

Value Object::Get(const Value&)
{
    // Nothing is returned after this, which is allowed because `ThrowUnsupported` is marked
    // noreturn.
    ThrowUnsupported("Getter", *this);
}

void Object::Set(const Value&, const Value&)
{
    ThrowUnsupported("Setter", *this);
}

std::vector<std::pair<Value, Value>> Object::Pairs()
{
    ThrowUnsupported("pairs", *this);
}

std::int64_t Object::Length()
{
    ThrowUnsupported("Length", *this);
}

} // namespace ZEVO::Platform::Lua
