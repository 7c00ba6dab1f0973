// Decides how C++ values are read from and pushed onto a script's stack, and the error for a value of the wrong type
// (`Stack::ThrowMismatch`).

#include "Platform/Core/Truncate.h"
#include "Platform/Lua/Binding.h"
#include "Platform/Lua/Internal/Interpreter.h"

#include <fmt/core.h>

namespace ZEVO::Platform::Lua {
namespace {

using Kind = TypeInfo::Kind;

// Lua gives a C function at least LUA_MINSTACK free slots beyond its arguments, so an index up to
// MaxArguments stays valid to read even when the script passed fewer values; a larger limit would
// break that.
static_assert(Stack::MaxArguments <= LUA_MINSTACK);

// Works only inside the closures that PushRecordMetatable makes, since their first upvalue is the
// address of the TypeInfo.
const TypeInfo& RecordTypeOfMetamethod(lua_State* thread)
{
    return *static_cast<const TypeInfo*>(lua_touserdata(thread, lua_upvalueindex(1)));
}

int RecordToString(lua_State* thread)
{
    return CallHost(thread, [thread](Stack stack) {
        stack.PushText(RecordTypeOfMetamethod(thread).RecordText(stack, 1));
        return 1;
    });
}

// Lua calls this only when the key is absent from the table itself, so a stored field wins over a
// computed one of the same name. Slot 1 holds the record and slot 2 the key; no match gives no
// result, which the script sees as nil.
int IndexRecord(lua_State* thread)
{
    return CallHost(thread, [thread](Stack stack) {
        for (const TypeInfo::Computed& field : RecordTypeOfMetamethod(thread).ComputedFields) {
            // The type is checked first because ToText throws for a key such as `true` and would
            // turn a number key into a string.
            if (stack.TypeAt(2) == Type::String && stack.ToText(2) == field.Name) {
                field.Push(stack, 1);
                return 1;
            }
        }
        return 0;
    });
}

// Leaves the metatable of `type` on top of the stack. It is built once per state and kept in the
// registry under the address of the TypeInfo, which must therefore outlive the state.
void PushRecordMetatable(lua_State* thread, const TypeInfo& type)
{
    if (lua_rawgetp(thread, LUA_REGISTRYINDEX, &type) != LUA_TNIL)
        return;
    lua_pop(thread, 1);
    lua_newtable(thread);
    const auto add = [&](const char* name, lua_CFunction method) {
        lua_pushlightuserdata(thread, const_cast<TypeInfo*>(&type));
        lua_pushcclosure(thread, method, 1);
        lua_setfield(thread, -2, name);
    };
    if (type.RecordText)
        add("__tostring", RecordToString);
    if (!type.ComputedFields.empty())
        add("__index", IndexRecord);
    // Storing pops a value, so a copy is stored and the original remains as the result.
    lua_pushvalue(thread, -1);
    lua_rawsetp(thread, LUA_REGISTRYINDEX, &type);
}

/// Reads and pops the top value, which was taken from the table at `table`.
template <typename Place>
void PopInto(Stack stack, int table, const TypeInfo& type, void* value, const char* what, Place place)
{
    // A failure is thrown again with the index of the enclosing table and one more step of the
    // path. A bad second item of a list in field `Sizes` so reads "field Sizes: item 2: ...", and
    // the index ends up as that of the outermost table, not of a temporary slot.
    try {
        type.Read(stack, stack.Size(), value);
    } catch (const ConversionError& error) {
        throw ConversionError(table, fmt::format("{} {}: {}", what, place, error.what()));
    }
    lua_pop(stack.Thread(), 1);
}

} // namespace

TypeInfo Describe(Kind kind, std::string_view name, const TypeInfo* element)
{
    return {.Is = kind, .Name = std::string(name), .Element = element};
}

Fields& Fields::Of(const char* typeName)
{
    Described.Is = Kind::Record;
    Described.Name = typeName;
    return *this;
}

// `member` must lie within the object at `m_record`: one that starts 8 bytes in gets offset 8,
// which ToRecord and PushRecord add to the address of any other record. `name` and `type` are kept
// as pointers and must live as long as the description.
Fields& Fields::Add(const char* name, const TypeInfo& type, const void* member)
{
    const std::ptrdiff_t offset = static_cast<const char*>(member) - static_cast<const char*>(m_record);
    Described.Fields.push_back({name, &type, static_cast<std::size_t>(offset)});
    return *this;
}

int Stack::Size() const
{
    return lua_gettop(m_thread);
}

void Stack::Resize(int size) const
{
    luaL_checkstack(m_thread, size + LUA_MINSTACK, nullptr);
    lua_settop(m_thread, size);
}

void Stack::Remove(int index) const
{
    lua_remove(m_thread, index);
}

void Stack::Replace(int index) const
{
    lua_replace(m_thread, index);
}

Type Stack::TypeAt(int index) const
{
    switch (lua_type(m_thread, index)) {
    case LUA_TNONE:
    case LUA_TNIL:
        return Type::Nil;
    case LUA_TBOOLEAN:
        return Type::Boolean;
    case LUA_TNUMBER:
        return lua_isinteger(m_thread, index) ? Type::Integer : Type::Number;
    case LUA_TSTRING:
        return Type::String;
    case LUA_TTABLE:
        return Type::Table;
    case LUA_TFUNCTION:
        return Type::Function;
    }
    // What is left is userdata, light userdata and threads; those without a box count as Other.
    const Box* const box = ToBox(m_thread, index);
    return !box ? Type::Other : box->Held.Type == &ObjectType ? Type::Object : Type::Handle;
}

bool Stack::IsNil(int index) const
{
    return lua_isnoneornil(m_thread, index);
}

// Stricter than the reading methods: 3.0 is not held as an Int32, although ToInt32 reads it as 3.
// The range is not looked at, so an integer beyond 32 bits still passes.
bool Stack::Holds(int index, const TypeInfo& type) const
{
    const Type actual = TypeAt(index);
    switch (type.Is) {
    case Kind::Bool:
        return actual == Type::Boolean;
    case Kind::Int32:
    case Kind::Int64:
    case Kind::Enum:
        return actual == Type::Integer;
    case Kind::Float:
    case Kind::Double:
        return actual == Type::Integer || actual == Type::Number;
    case Kind::String:
        return actual == Type::String;
    case Kind::Optional:
        return actual == Type::Nil || Holds(index, *type.Element);
    case Kind::List:
    case Kind::Record:
        return actual == Type::Table;
    case Kind::Handle:
        // The type matched just before implies a box, so the pointer is not null here.
        return actual == Type::Handle && ToBox(m_thread, index)->Held.Type == &type;
    default:
        return true;
    }
}

void Stack::ThrowMismatch(int index, std::string_view expected) const
{
    throw ConversionError(index, fmt::format("{} expected, got {}", expected, ToValue(index).TypeName()));
}

void Stack::RequireNil(int index, std::string_view expected) const
{
    if (!IsNil(index))
        ThrowMismatch(index, expected);
}

// Follows Lua's truth: only nil, false and a missing value are false, while 0 and "" are true. It
// never throws.
bool Stack::ToBool(int index) const
{
    return lua_toboolean(m_thread, index);
}

double Stack::NumberAt(lua_State* thread, int index)
{
    // Lua may write anywhere in the record, as far as the compiler knows: so the thread and the index are kept there
    // for the rare check after the call, rather than in registers that the common path would save and restore.
    struct {
        int IsNumber;
        int Index;
        lua_State* Thread;
    } read;
    read.Index = index;
    read.Thread = thread;
    // A failed conversion gives 0, which is then the result for nil; RequireNil throws for
    // anything else.
    const double number = lua_tonumberx(read.Thread, read.Index, &read.IsNumber);
    if (!read.IsNumber) [[unlikely]]
        Stack(read.Thread).RequireNil(read.Index, "number");
    return number;
}

std::int32_t Stack::ToInt32(int index) const
{
    // Only true integers keep their low bits: 4294967297 becomes 1. Floats and numeric strings
    // take the path below and saturate.
    if (lua_isinteger(m_thread, index))
        return static_cast<std::int32_t>(lua_tointeger(m_thread, index));
    return TruncateToInt32(ToNumber(index));
}

std::int64_t Stack::ToInt64(int index) const
{
    int isInteger;
    // Also accepts whole floats and numeric strings, so "9007199254740993" arrives exactly instead
    // of being rounded as a double. 2.5 fails here and is cut to 2, and nil becomes 0.
    const std::int64_t integer = lua_tointegerx(m_thread, index, &isInteger);
    return isInteger ? integer : TruncateToInt64(ToNumber(index));
}

std::string_view Stack::ToText(int index) const
{
    std::size_t size;
    // Lua converts a number to a string in its stack slot, so TypeAt reports String for it
    // afterwards.
    if (const char* const text = lua_tolstring(m_thread, index, &size))
        return {text, size};
    if (!IsNil(index))
        ThrowMismatch(index, "string");
    return "";
}

Handle Stack::ToHandle(int index, const TypeInfo& type) const
{
    if (const Box* const box = ToBox(m_thread, index); box && box->Held.Type == &type)
        return box->Held;
    if (!IsNil(index))
        ThrowMismatch(index, type.Name);
    // Nil gives a handle that has the type but is otherwise empty.
    return {&type};
}

// Nil leaves the whole record as it was, and an absent field leaves that member, so defaults set
// beforehand survive.
void Stack::ToRecord(int index, const TypeInfo& type, void* record) const
{
    if (IsNil(index))
        return;
    if (!lua_istable(m_thread, index))
        ThrowMismatch(index, type.Name + " table");
    // Nested records and lists come back through here, and each level reserves its own slots.
    luaL_checkstack(m_thread, 4, nullptr);
    for (const TypeInfo::Field& field : type.Fields) {
        if (lua_getfield(m_thread, index, field.Name) == LUA_TNIL)
            lua_pop(m_thread, 1);
        else
            PopInto(*this, index, *field.Type, static_cast<char*>(record) + field.Offset, "field", field.Name);
    }
}

// Reads raw, without metamethods, so {1, nil, 3} gives one item. Each element is filled before the
// next `append`, so the list may move its elements as it grows.
void Stack::ToList(int index, const TypeInfo& element, void* list, void* (*append)(void*)) const
{
    if (IsNil(index))
        return;
    if (!lua_istable(m_thread, index))
        ThrowMismatch(index, "table");
    luaL_checkstack(m_thread, 4, nullptr);
    // Stopping at the first nil, unlike the length operator, does not depend on how the table was built.
    for (lua_Integer position = 1; lua_rawgeti(m_thread, index, position) != LUA_TNIL; ++position)
        PopInto(*this, index, element, append(list), "item", position);
    // Drops the nil that ended the loop.
    lua_pop(m_thread, 1);
}

void Stack::PushNil() const
{
    lua_pushnil(m_thread);
}

void Stack::PushBool(bool value) const
{
    lua_pushboolean(m_thread, value);
}

void Stack::PushInteger(std::int64_t value) const
{
    lua_pushinteger(m_thread, value);
}

void Stack::PushNumberOn(lua_State* thread, double value)
{
    lua_pushnumber(thread, value);
}

void Stack::PushText(std::string_view text) const
{
    lua_pushlstring(m_thread, text.data(), text.size());
}

void Stack::PushRecord(const TypeInfo& type, const void* record) const
{
    luaL_checkstack(m_thread, 4, nullptr);
    lua_createtable(m_thread, 0, static_cast<int>(type.Fields.size()));
    for (const TypeInfo::Field& field : type.Fields) {
        // The push must leave exactly one value, because the next line expects the table right
        // below it.
        field.Type->Push(*this, static_cast<const char*>(record) + field.Offset);
        lua_setfield(m_thread, -2, field.Name);
    }
    // Only types with a text form or computed fields need a metatable; records of other types stay
    // plain tables.
    if (type.RecordText || !type.ComputedFields.empty()) {
        PushRecordMetatable(m_thread, type);
        lua_setmetatable(m_thread, -2);
    }
}

void Stack::PushTable(std::size_t itemCount) const
{
    luaL_checkstack(m_thread, 4, nullptr);
    // The count only reserves room; the table may end up with more or fewer items.
    lua_createtable(m_thread, static_cast<int>(itemCount), 0);
}

void Stack::SetItem(std::int64_t position) const
{
    lua_rawseti(m_thread, -2, position);
}

} // namespace ZEVO::Platform::Lua
