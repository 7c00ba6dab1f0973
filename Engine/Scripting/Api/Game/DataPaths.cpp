// Script functions that read and change the level's data by a dotted path, the fields of effect hooks, and custom data.
#include "Engine/Data/Effects/EffectBase.h"
#include "Engine/Data/Expressions/ExpressionData.h"
#include "Engine/Data/Shared/SharedData.h"
#include "Engine/Definitions/NativeDataFile.h"
#include "Engine/Definitions/data_file.view.h"
#include "Engine/Scripting/Api/Game/Arguments.h"
#include "Engine/Scripting/Api/Game/GameFunctions.h"
#include "Engine/Scripting/ScriptingSystem.h"
#include "Engine/Simulation/Effects/EffectCall.h"
#include "Engine/Simulation/Effects/Overrides.h"
#include "Engine/Simulation/Evaluation.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/Text.h"
#include "Platform/Core/Truncate.h"

namespace ZEVO::Engine::Scripting {
namespace {

using FieldPath = std::vector<std::string>;
using Native::NativeProtoModifier;

/// One plain field of the level's data. Scripts can only hold it.
struct DataField final : Lua::Object {
    // The modifier is moved in, since it carries the rest of the path; the record is only a view
    // of a message that lives elsewhere.
    DataField(Native::MessageView record, NativeProtoModifier modifier) : Record(record), Modifier(std::move(modifier))
    {}

    std::string TypeName() const override { return "DataField"; }

    // The message from which the modifier's path starts: the table entry, or the root field's own
    // message where that field is no table. ReadField needs both members, as the modifier alone
    // only describes the way to the field.
    Native::MessageView Record;
    NativeProtoModifier Modifier;
};

// ReadField mirrors this list and takes whatever is no enum, bool or number for a string. A kind
// added here needs its own branch there.
bool IsPrimitive(const NativeProtoModifier& field)
{
    return field.IsEnum() || field.IsBool() || field.IsNumber() || field.IsString();
}

// Expects a field that IsPrimitive accepts. A string field without a value reads as empty text,
// not as nil.
Lua::Value ReadField(const NativeProtoModifier& field, Native::MessageView record)
{
    // Scripts see an enum as its number, and SetEffectHookFieldValue takes a number back for it.
    if (field.IsEnum())
        return std::get<Native::EnumValue>(field.Get(record)).Number;
    if (field.IsBool())
        return field.GetBool(record);
    return field.IsNumber() ? Lua::Value(field.GetNumber(record)) : field.GetString(record).value_or("");
}

// The path is used up from the left: the first element names a field of the data file, the second
// an entry if that field is a table, and the rest leads through the message. For a, b, c, d with a
// table at a, the record is entry b and the modifier is built from c, d; without a table it is
// built from b, c, d.
std::shared_ptr<DataField> ResolveDataPath(ScriptingApi& side, const FieldPath& paths)
{
    // An empty path has no first element to read, so the lookup runs with an empty name instead.
    const std::string root = paths.empty() ? "" : paths[0];
    const auto* const field = Views::DataFile::Descriptor.FindField(root);
    // Only the exact JSON name is accepted, whatever other spelling FindField may match.
    if (!field || field->JsonName != root)
        throw std::invalid_argument("Field \"" + Platform::Log::Name(root) + "\" doesn't exist on DataFile");

    auto [record, table] = side.Sim.Data.ProtoData().Get(*field);
    if (table) {
        // A path that stops at the table gets a null view here, so it fails in the test below just
        // as an unknown entry does.
        record = paths.size() > 1 ? table->Find(paths[1]) : Native::MessageView();
        if (record.IsNull())
            throw std::invalid_argument("The path names no entry of \"" + Platform::Log::Name(root) + "\".");
    }
    // Drops the elements already used, two for a table and one otherwise. A table path with fewer
    // than two elements has thrown above, so the offset of 2 stays within the span.
    NativeProtoModifier modifier =
        BuildModifier(table ? *field->ValueMessageType : *field->MessageType, std::span(paths).subspan(table ? 2 : 1));
    if (modifier.IsMap() || modifier.IsRepeated())
        throw std::invalid_argument("Field path is not pointing at a primitive field.");
    if (!IsPrimitive(modifier))
        throw std::invalid_argument(fmt::format("Field type {0} is not primitive.", ToString(modifier.FieldType())));
    return std::make_shared<DataField>(record, std::move(modifier));
}

// Whatever std::exception the lookup or the read throws leaves here as std::invalid_argument, with
// the whole path in front of the cause. ValidateDataPath catches that one type, so the conversion
// must stay.
Lua::Value GetValueFromDataPath(ScriptingApi& side, const FieldPath& paths)
{
    try {
        const auto field = ResolveDataPath(side, paths);
        return ReadField(field->Modifier, field->Record);
    } catch (const std::exception& cause) {
        throw std::invalid_argument(fmt::format("GetValueFromDataPath: [{}] is not a valid data path\n{}",
                                                Platform::Log::Name(Platform::Join(paths, ".")), cause.what()));
    }
}

// Reads the value and drops it, so a path is valid exactly when GetValueFromDataPath would answer
// it. A path that ends at a map, a list or a whole message is therefore not valid.
bool ValidateDataPath(ScriptingApi& side, const FieldPath& paths)
{
    try {
        GetValueFromDataPath(side, paths);
        return true;
    } catch (const std::invalid_argument&) {
        return false;
    }
}

// The reference is to the engine's current hook, so callers use it within their own call and don't
// keep it.
const Simulation::EffectHookContext& RequireHook(ScriptingApi& side, std::string_view function)
{
    if (!side.Owner.CurrentEffectHook())
        throw std::logic_error(fmt::format("{} can only be used in a effect hook callback.", function));
    return *side.Owner.CurrentEffectHook();
}

// The path starts inside the effect, with no table name or entry before it as in ResolveDataPath.
// It is checked against the effect's descriptor, so no effect is needed yet.
NativeProtoModifier PrimitiveEffectField(const FieldPath& path)
{
    NativeProtoModifier field = BuildModifier(Views::Effect::Descriptor, path);
    if (field.IsMap() || field.IsRepeated() || !IsPrimitive(field))
        throw std::invalid_argument("A field path to a primitive field is required.");
    return field;
}

/// A flag is 1 or 0.
double ToNumber(const Lua::Value& value)
{
    if (value.GetType() == Lua::Type::Boolean)
        return value.AsBool();
    // Nil is neither a boolean nor a number, so it throws here; a number field cannot be cleared
    // with it.
    if (!value.IsNumber())
        throw std::invalid_argument("The field takes a number or a boolean, not a " + value.TypeName() + " value.");
    return value.AsNumber();
}

// The hook is asked for before the name is looked up: outside a hook the call throws, while an
// unknown name inside one is only reported and gives 0, so the script goes on. The expression is
// evaluated in the context of the hooked call.
double EvaluateEffectHookExpression(ScriptingApi& side, std::string_view name)
{
    const Simulation::EffectCall& call = RequireHook(side, "EvaluateEffectHookExpression").Call;
    if (const auto* const expression = side.Sim.Data.ExpressionData.TryGet(name))
        return MakeManagedEvaluator(side.Sim).Evaluate(expression->Proto, call.ManagedContext()).AsFP().AsDouble();
    side.ReportError(fmt::format("Invalid expression name: \"{}\".", Platform::Log::Name(name)));
    return 0;
}

// Reads the hook's modified effect, the one that SetEffectHookFieldValue writes to.
Lua::Value GetEffectHookFieldValue(ScriptingApi& side, const FieldPath& path)
{
    const Views::Effect effect = RequireHook(side, "GetEffectHookFieldValue").Modified;
    return ReadField(PrimitiveEffectField(path), effect);
}

// The field's kind decides how the value is converted. A string takes the text of any value and
// turns nil into empty text; a bool is true for every number but 0, so 0.5 sets it; the other
// kinds need a number or a boolean.
void SetEffectHookFieldValue(ScriptingApi& side, const FieldPath& path, const Lua::Value& value)
{
    const Views::Effect effect = RequireHook(side, "SetEffectHookFieldValue").Modified;
    const NativeProtoModifier field = PrimitiveEffectField(path);
    if (field.IsString())
        field.SetString(effect, value.IsNil() ? "" : value.ToString());
    else if (field.IsBool())
        field.SetBool(effect, ToNumber(value) != 0);
    else if (field.IsEnum())
        field.Set(effect, Platform::TruncateToInt32(ToNumber(value)));
    else
        field.SetNumber(effect, ToNumber(value));
}

// Needs no hook: the overwrite is kept by the engine under the player and the effect's id, not
// written to the effect's data here.
void SetEffectFieldValueForPlayer(ScriptingApi& side, int playerId, std::string_view effectName, const FieldPath& path,
                                  const Lua::Value& value)
{
    const auto& effect = side.EffectNamed(effectName);
    const NativeProtoModifier field = BuildModifier(Views::Effect::Descriptor, path);
    // A text field skips the conversion, so ToNumber does not throw on its value; 0 is passed in
    // its place.
    const double number = field.IsString() ? 0 : ToNumber(value);

    // Tried on a copy first: a path that this effect lacks must fail in the script, and not in a later frame.
    Native::NativeArena scratch;
    // A separate system that ends with this call. It gets the same arguments as the real
    // registration, and if it throws, the line that touches the engine's own overwrites is never
    // reached.
    Simulation::EffectFieldOverwriteSystem trial;
    trial.RegisterOverwrite(playerId, effect.Id, field, path, number);
    trial.ApplyOverwrites(playerId, effect.Id, effect.CreateModifiedProto(scratch));

    side.Owner.FieldOverwrites().RegisterOverwrite(playerId, effect.Id, field, path, number);
}

// Makes a script function out of a getter of the script engine. The getter is a template argument,
// so each registration gets a plain function of its own, and the types listed after it become the
// script's parameters.
template <auto Getter, typename... Names>
Lua::Value CustomData(ScriptingApi& side, Names... names)
{
    return (side.Owner.Scripts().*Getter)(names...);
}

} // namespace

void DeclareDataPaths(Api api)
{
    // The lambda wraps the shared pointer in a Lua value, so the object lives on while the script
    // holds it.
    api.Add("ResolveDataPath",
            [](ScriptingApi& side, const FieldPath& paths) { return Lua::Value(ResolveDataPath(side, paths)); },
            {"paths"});
    api.Add("GetValueFromDataPath", GetValueFromDataPath, {"paths"}).Doc("General");
    api.Add("ValidateDataPath", ValidateDataPath, {"paths"}).Doc("General");

    // These three take their effect from the running hook and throw outside one.
    api.Add("EvaluateEffectHookExpression", EvaluateEffectHookExpression, {"name"}).Doc("Effect");
    api.Add("GetEffectHookFieldValue", GetEffectHookFieldValue, {"path"}).Doc("Effect");
    api.Add("SetEffectHookFieldValue", SetEffectHookFieldValue, {"path", "value"}).Doc("Effect");
    api.Add("SetEffectFieldValueForPlayer", SetEffectFieldValueForPlayer, {"playerId", "effectName", "path", "value"})
        .Doc("General");

    api.Add("GetAllCustomData", CustomData<&ScriptingEngine::GetAllCustomData>).Doc("Custom Data");
    api.Add("GetCustomDataByType", CustomData<&ScriptingEngine::GetCustomDataByType, std::string_view>, {"typeName"})
        .Doc("Custom Data");
    api.Add("GetDefaultCustomDataByType", CustomData<&ScriptingEngine::GetDefaultCustomDataByType, std::string_view>,
            {"typeName"})
        .Doc("Custom Data");
    api.Add("GetCustomDataByInstance",
            CustomData<&ScriptingEngine::GetCustomDataByInstance, std::string_view, std::string_view>,
            {"typeName", "instanceName"})
        .Doc("Custom Data");
}

} // namespace ZEVO::Engine::Scripting
