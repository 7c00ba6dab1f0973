#pragma once

// Values that C++ holds in a script's state, and the errors that scripts raise.

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct lua_State;

namespace ZEVO::Platform::Lua {

class Object;
class Stack;
struct TypeInfo;

/// One level of a script's call stack, as the interpreter tells it. The names are the script's own and may hold any
/// byte; `TracebackText` escapes them.
struct StackFrame {
    enum class Kind : std::uint8_t { Lua, MainChunk, Host };

    Kind Is = Kind::Lua;
    /// The chunk's name as the interpreter shortens it, or "[C]" for a host or library function.
    std::string Source;
    /// The line that runs; 0 where none is known.
    std::int32_t Line = 0;
    /// How the code reached the function ("global", "local", "method", "field", "upvalue", "metamethod", ...), or
    /// "function" for one found among the loaded modules by `Name`; empty when nothing names it.
    std::string NameKind;
    std::string Name;
    /// The line where a Lua function begins, which names it when nothing else does.
    std::int32_t Defined = 0;
    /// Tail calls were made between this level and the one below it, and left no levels behind.
    bool TailCalls = false;
    /// More than 0: this record stands for that many levels left out of the middle of a deep stack.
    std::int32_t SkippedLevels = 0;
};

/// "stack traceback:" and a line for each frame, each one led by a tab and escaped (`Platform::Escaped`), so that the
/// only line breaks are those between frames.
std::string TracebackText(std::span<const StackFrame> frames);

/// An error that Lua code raised, or that passed through it.
class Error : public std::runtime_error {
public:
    explicit Error(const std::string& message, std::vector<StackFrame> frames = {});

    /// The message and, below it, the script's call stack as `TracebackText` gives it, if it is known.
    std::string WithTraceback() const;
    /// The script's call stack where the error was raised, innermost first; empty if it is not known.
    std::span<const StackFrame> Frames() const;

private:
    // Shared, so that copying the error cannot throw.
    std::shared_ptr<const std::vector<StackFrame>> m_frames;
};

/// An error's report made safe for the log: the message escaped into one line (`Platform::Escaped`), and below it the
/// call stack as `TracebackText` gives it, if it is known.
std::string EscapedReport(std::string_view message, std::span<const StackFrame> frames);

/// A call ran past its state's budget of instructions or of memory, or past a limit of the host's: a host function that
/// throws this ends the script's call as the budgets do, and the call from the host throws it again with the script's
/// place before the text. The state is sound, but the script's work is unfinished.
class LimitError : public Error {
public:
    using Error::Error;
};

/// `Handle` and `Object` are the host's own kinds of userdata.
enum class Type : std::uint8_t { Nil, Boolean, Integer, Number, String, Handle, Object, Table, Function, Other };

/// Something of the host's that scripts hold by number and cannot look into. Handles of one type and id are equal and
/// are the same table key. One with an `Extra` is still equal, but a key of its own.
struct Handle {
    const TypeInfo* Type = nullptr;
    std::uint64_t Id = 0;
    std::shared_ptr<void> Extra;
};

/// Any value that Binding.h can convert, on its way into Lua. Only for parameters: it points at its source.
class Argument {
public:
    template <typename T>
    Argument(const T& value);

    void Push(Stack stack) const;

private:
    const void* m_value;
    void (*m_push)(Stack, const void*);
};

using Arguments = std::initializer_list<Argument>;

/// A Lua value in the host's hands. One that lives in a state (a table, a Lua function, a coroutine) is kept alive by
/// its copies, can go only to that state, and throws if used after the state is closed. All others belong to no state.
/// Whatever runs Lua code, metamethods included, may throw `Error`.
class Value {
public:
    Value() = default;
    Value(std::nullptr_t) {}
    Value(bool value) : m_type(Type::Boolean), m_integer(value) {}
    Value(std::int32_t value) : Value(std::int64_t{value}) {}
    Value(std::int64_t value) : m_type(Type::Integer), m_integer(value) {}
    Value(double value) : m_type(Type::Number), m_number(value) {}
    Value(std::string value);
    Value(const char* value) : Value(std::string(value)) {}
    Value(Handle handle);
    /// A null pointer gives nil.
    Value(std::shared_ptr<Object> object);

    Type GetType() const { return m_type; }
    bool IsNil() const { return m_type == Type::Nil; }
    bool IsNumber() const { return m_type == Type::Integer || m_type == Type::Number; }
    bool IsString() const { return m_type == Type::String; }
    bool IsTable() const { return m_type == Type::Table; }
    bool IsFunction() const { return m_type == Type::Function; }

    /// False for nil and false only.
    bool AsBool() const { return m_type != Type::Nil && (m_type != Type::Boolean || m_integer != 0); }
    /// These two give 0 for anything but a number. A fraction is cut off.
    std::int64_t AsInteger() const;
    double AsNumber() const;
    /// Empty for anything but a string.
    const std::string& AsString() const;
    /// Without a type for anything but a handle.
    Handle AsHandle() const;
    std::shared_ptr<Object> AsObject() const;

    /// As Lua's `type` has it, but a handle or an object gives its own type's name.
    std::string TypeName() const;
    /// For messages. Runs no Lua code and shows no address: a table is just "table".
    std::string ToString() const;

    /// Lua's raw equality.
    bool operator==(const Value& other) const;
    /// The same for all references to one table or function, null for plain values. For look-ups, never for ordering.
    const void* Identity() const;

    Value Get(Argument key) const;
    void Set(Argument key, Argument value) const;
    std::int64_t Length() const;
    /// The items from 1 to the length.
    std::vector<Value> Items() const;
    /// A table's own pairs, in the fixed order of keys that Sandbox.h describes.
    std::vector<std::pair<Value, Value>> Entries() const;

    /// Gives the first result, or nil.
    Value Call(Arguments arguments = {}) const;
    /// Gives every result.
    std::vector<Value> CallForAll(std::span<const Argument> arguments) const;

    /// A coroutine's call stack, innermost first, which stays readable after it has failed.
    std::vector<StackFrame> CallStack() const;

private:
    friend class Stack;
    friend struct ValueAccess;

    Type m_type = Type::Nil;
    /// Whether the payload is a reference into a state.
    bool m_inState = false;
    union {
        std::int64_t m_integer = 0;
        double m_number;
    };
    const TypeInfo* m_handleType = nullptr;
    std::shared_ptr<void> m_payload;
};

/// Something of the host's that scripts index, assign to and walk. It lives as long as the host or a script holds it.
/// Each operation fails unless it is overridden.
class Object {
public:
    Object();
    virtual ~Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    virtual std::string TypeName() const = 0;
    /// The key is never nil.
    virtual Value Get(const Value& key);
    virtual void Set(const Value& key, const Value& value);
    virtual std::vector<std::pair<Value, Value>> Pairs();
    virtual std::int64_t Length();
    /// The memory that the object holds outside the state. A script's handle to it counts that much against the
    /// state's byte budget and the collector's pace, so that a loop that makes such objects is bounded and collected
    /// as if they were Lua's own. It must depend only on what the object holds, so that the budget runs out at the
    /// same point on every machine.
    virtual std::size_t HeldBytes() const { return 0; }

private:
    friend class Value;

    /// Objects that are table keys are walked in the order of their making.
    std::uint64_t m_serial;
};

/// A value that a script can raise with `error(value, 0)` so that the host's call fails with this error, its call stack
/// included, in place of the raiser's own. A coroutine's failure reaches the host so, whatever its message reads.
Value RaisableError(Error error);

} // namespace ZEVO::Platform::Lua
