#pragma once

#include "Platform/Lua/Stack.h"

// What the registry knows of each script function, field and type. Texts are literals; null means not given.
namespace ZEVO::Engine::Scripting {

namespace Lua = Platform::Lua;

class ScriptContext;

/// The kind of game-data definition that a parameter names.
enum class TriggerDataType : std::int32_t {
    None = 0,
    Unit = 101,
    Ability = 201,
    Weapon = 301,
    Behavior = 401,
    Effect = 501,
    AreaSearchEffect = 502,
    Expression = 601,
    Validator = 701,
    Mover = 801,
    Actor = 901,
    UnitActor = 902,
    SiteOperation = 903,
    ActorEventMacro = 1001,
    SpawnPattern = 1101,
    SpawnPatternGroup = 1201,
    WayPoint = 1301,
    DataUpgrade = 1401,
    Icon = 1501,
    Music = 1601,
    Sound = 1701,
};

enum class DocumentationType { None, Function, Event, Field, Type };

/// What a missing or nil argument stands for. `Nil` marks a parameter as optional and leaves it at its zero value.
struct DefaultValue {
    enum class Kind { None, Nil, Bool, Integer, Number, Text } Is = Kind::None;
    double Number = 0;
    const char* Text = nullptr;
};

struct ParameterInfo {
    const char* Name;
    const Lua::TypeInfo* Type;
    DefaultValue Default;
    TriggerDataType DataType;
    /// The type that the editor shows in place of `Type`, if any.
    const Lua::TypeInfo* EditorType;
};

/// An entry in the trigger editor's list of functions or events. In `Message`, %n stands for the n-th parameter,
/// counted from 1 and without an event's callback.
struct EditorMark {
    const char* Label = nullptr;
    const char* Name = nullptr;
    const char* Message = nullptr;

    explicit operator bool() const { return Label != nullptr; }
};

struct DocMark {
    DocumentationType DocType = DocumentationType::None;
    const char* Label = nullptr;
    const char* Summary = nullptr;
    /// One comment for each parameter, as far as they go.
    std::vector<const char*> Parameters;

    explicit operator bool() const { return Label != nullptr; }
};

struct DeprecatedMark {
    /// "yyyy-MM-dd".
    const char* StartTime = nullptr;
    const char* StartVersion = nullptr;
    const char* Message = nullptr;
    const char* Replace = nullptr;

    explicit operator bool() const { return StartTime != nullptr; }
};

/// A value of the trigger context that an event's callback may read, and the Lua that reads it.
struct EventGlobalParameter {
    const char* Name;
    const Lua::TypeInfo* Type;
    const char* ValueExpression;
};

struct EventCallbackParameter {
    std::int32_t Position;
    const char* Name;
    const Lua::TypeInfo* Type;
};

/// A C++ function behind the one piece of code that calls all functions of its signature.
struct BoundFunction {
    using Pointer = void (*)();

    Pointer Function;
    int (*Invoke)(Pointer function, ScriptContext& context, Lua::Stack stack);
    /// Whether the context is of the class that the function asks for.
    bool (*AcceptsContext)(ScriptContext* context);
    const Lua::TypeInfo* ReturnType;
};

struct FunctionInfo : BoundFunction {
    const char* Name;
    /// The table below `ZEVO` that holds the function, such as "Save"; null for `ZEVO` itself.
    const char* SubApi;
    std::vector<ParameterInfo> Parameters;
    /// Whether its calls go into replays.
    bool Recorded;

    DocMark Doc;
    EditorMark TriggerFunction;
    EditorMark TriggerEvent;
    std::vector<EventGlobalParameter> GlobalParameters;
    std::vector<EventCallbackParameter> CallbackParameters;
    DeprecatedMark Deprecated;
    bool HideInWiki = false;
    const char* HideInTriggerGUIReason = nullptr;
};

/// A value that scripts read without a call, such as `ZEVO.TriggeringUnit`.
struct FieldInfo : BoundFunction {
    const char* Name;
    DocMark Doc;
    /// Has no function if scripts cannot assign to the field.
    BoundFunction Setter{};
};

struct TypeMarks {
    /// The type's own name unless given.
    const char* DisplayName = nullptr;
    bool NeedCheck = false;
    bool HideInWiki = false;
};

/// A record or handle type that the trigger editor knows.
struct CompositeTypeInfo : TypeMarks {
    const Lua::TypeInfo* Type;
    /// The editor sees no members.
    bool Opaque;
    DocMark Doc;
};

} // namespace ZEVO::Engine::Scripting
