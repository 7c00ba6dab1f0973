// Decides the Lua of the level's custom data: each type and instance, and the dotted references between entries. It
// is compiled at each load, by `SharedDataLoader::CollectUsedResources` (Engine/Player/Modules/SharedDataLoader.cpp).
#include "Engine/Scripting/Compiler/UserDataCompiler.h"

#include "Engine/Definitions/NativeDataFile.h"
#include "Engine/Definitions/user_data.view.h"
#include "Engine/Scripting/Compiler/LuaText.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/Text.h"

#include <cmath>
#include <set>

namespace ZEVO::Engine::Scripting {
namespace {

namespace Log = Platform::Log;
using Views::UserDataInstance;

// Written bare into the script, unlike the keys after it, so it has to remain a valid Lua
// identifier. References start from it too, which keeps them on the table that Compile creates.
constexpr std::string_view CustomDataPrefix = "customData";
// Has two roles: the name of a type's default instance, and the whole text of a reference that
// means "the same place in the default instance".
constexpr std::string_view Default = "default";

/// Type and instance name.
using InstanceSet = std::set<std::pair<std::string, std::string>>;

// Brackets around a string let a name with a space, or one that is a Lua keyword, serve as a key.
// The same form works in a table constructor and in a path.
std::string Key(std::string_view name)
{
    return "[" + ToReadableLuaString(name) + "]";
}

std::string TypePath(std::string_view type)
{
    return std::string(CustomDataPrefix) + Key(type);
}

// Infinity and NaN are spelled as Lua expressions, because the formatted words would be read as
// names of globals. Other values keep 15 significant digits: 0.1 stays 0.1, and 1e20 becomes
// 1E+20.
std::string PlainText(double value)
{
    if (!std::isfinite(value))
        return std::isnan(value) ? "0/0" : value > 0 ? "math.huge" : "-math.huge";
    return fmt::format("{:.15G}", value);
}

// A bare const char* would land in this overload, since pointer to bool outranks a conversion to a
// class type. Strings have to arrive as NativeStringView.
std::string PlainText(bool value)
{
    return value ? "true" : "false";
}

std::string PlainText(Native::NativeStringView value)
{
    return ToReadableLuaString(value.ToString());
}

/// Where the reference "default" leads from one place in an instance.
struct Defaults {
    // The type whose default instance must already be written before Path may be used.
    std::string TypeName;
    // The matching place inside that default instance; it grows by one key with each step down.
    std::string Path;
    /// In a default instance, a nested object takes its defaults from its own type.
    bool IsDefaultInstance = false;

    // Begins at the root of the type's default instance, which stands directly under the type and
    // not under "instance", as TryWrite writes it.
    static Defaults Of(const std::string& type, bool isDefault)
    {
        return {type, TypePath(type) + Key(Default), isDefault};
    }
    // Expects an index that is already bracketed, from Key or from a list position.
    Defaults At(const std::string& index) const { return {TypeName, Path + index, IsDefaultInstance}; }
};

/// Writes the table of one instance, given those that stand before it in the script.
class InstanceWriter {
public:
    // Keeps a reference, so the set must outlive the writer.
    explicit InstanceWriter(const InstanceSet& written) : m_written(written) {}

    // An object without a value becomes an empty table. Each property passes its own key on to the
    // defaults, so a "default" under hp in a Hero leads to hp in Hero's default instance.
    std::string Properties(Views::UserDataInstance_Object object, const Defaults& defaults)
    {
        std::vector<std::string> entries;
        if (object.HasValue()) {
            for (const auto property : object.Value().Properties()) {
                const std::string key = Key(property.Name().ToString());
                entries.push_back(key + "=" + Value(property.Value(), defaults.At(key)));
            }
        }
        return "{" + Platform::Join(entries, ",") + "}";
    }

    // Set by Resolves and not cleared again, so a writer serves one attempt at one instance.
    bool HasUnresolvedReference = false;
    bool HasUnsetValue = false;

private:
    std::string Value(UserDataInstance value, const Defaults& defaults)
    {
        using Kind = UserDataInstance::ValueTypeOneofCase;
        switch (value.ValueTypeCase()) {
        case Kind::Number:
            return PlainText(value.Number().Value());
        case Kind::String:
            return PlainText(value.String().Value());
        case Kind::Boolean:
            return PlainText(value.Boolean().Value());
        case Kind::ListOfNumbers:
            return List(value.ListOfNumbers().Items(), defaults);
        case Kind::ListOfStrings:
            return List(value.ListOfStrings().Items(), defaults);
        case Kind::ListOfBooleans:
            return List(value.ListOfBooleans().Items(), defaults);
        case Kind::Object:
            return NestedObject(value.Object(), defaults);
        case Kind::ListOfObjects:
            return List(value.ListOfObjects().Items(), defaults);
        case Kind::ReferencingUserDataValue:
            return Reference(value.ReferencingUserDataValue().ToString(), defaults);
        default:
            return Unset();
        }
    }

    std::string NestedObject(Views::UserDataInstance_Object object, const Defaults& defaults)
    {
        // Inside a default instance, "default" cannot mean the instance being written, so a typed
        // nested object starts afresh at its own type's default. The flag passed is false: objects
        // further down then follow the path within that default.
        const std::string type = object.UserDataType().ToString();
        return Properties(object, defaults.IsDefaultInstance && !type.empty() ? Defaults::Of(type, false) : defaults);
    }

    template <typename Items>
    std::string List(Items items, const Defaults& defaults)
    {
        std::vector<std::string> texts;
        for (const auto item : items) {
            using Kind = decltype(item.ItemTypeCase());
            // Lua lists count from 1, and each item adds exactly one text, even if it is nil. With
            // two texts present the next item is therefore [3], and an unset item does not shift
            // those after it.
            const Defaults place = defaults.At(fmt::format("[{}]", texts.size() + 1));
            if (item.ItemTypeCase() == Kind::ReferencingUserDataValue)
                texts.push_back(Reference(item.ReferencingUserDataValue().ToString(), place));
            else if (item.ItemTypeCase() != Kind::Value)
                texts.push_back(Unset());
            else if constexpr (std::is_same_v<decltype(item.Value()), Views::UserDataInstance_Object>)
                texts.push_back(NestedObject(item.Value(), place));
            else
                texts.push_back(PlainText(item.Value()));
        }
        return "{" + Platform::Join(texts, ",") + "}";
    }

    /// A path through an instance that is not there yet would stop the script, and so is written as nil.
    std::string Reference(const std::string& text, const Defaults& defaults)
    {
        if (text == Default)
            return Resolves(defaults.TypeName, Default) ? defaults.Path : "nil";
        // An instance is named by the second part if that is "default", otherwise by the third,
        // after "instance". So Hero.default.hp looks up Hero and default, while
        // Hero.instance.bob.hp looks up Hero and bob.
        const std::vector<std::string_view> parts = Platform::Split(text, '.');
        if (parts.size() < 2 || (parts.size() > 2 && !Resolves(parts[0], parts[1] == Default ? Default : parts[2])))
            return "nil";
        std::string path(CustomDataPrefix);
        for (const std::string_view part : parts)
            path += Key(part);
        return path;
    }

    // Has a side effect: a miss marks the whole instance as unresolved, which makes TryWrite
    // postpone it.
    bool Resolves(std::string_view type, std::string_view instance)
    {
        const bool found = m_written.contains({std::string(type), std::string(instance)});
        HasUnresolvedReference |= !found;
        return found;
    }

    std::string Unset()
    {
        // The text nil keeps the table valid Lua; the flag lets TryWrite log once for the instance
        // instead of once per value.
        HasUnsetValue = true;
        return "nil";
    }

    const InstanceSet& m_written;
};

class UserDataCompiler {
public:
    // Declares the tables of the types first, then makes passes over the waiting instances until
    // one pass writes none. It is meant for one run per object, because m_written is not emptied
    // at the start.
    std::string Compile(const Native::NativeDataFile& data)
    {
        m_script = fmt::format("{} = {{}}", CustomDataPrefix);
        std::vector<Instance> waiting;
        for (const auto& [type, value] : data.UserDataValues()) {
            // These tables must exist before an instance is assigned into them. Instances are
            // written after this loop, so their order among the types does not matter.
            m_script += fmt::format("\n{0}={{}}\n{0}{1}={{}}", TypePath(type), Key("instance"));
            for (const auto& [name, instance] : value.Instances()) {
                // The type named by the object decides, since TryWrite files the instance under
                // that type and needs its table.
                if (instance.HasObject() && data.UserDataValues().Contains(instance.Object().UserDataType().ToString()))
                    waiting.push_back({name.ToString(), instance.Object()});
                else
                    Log::Error("Custom data {}.{} holds no object of a known type and is left out.", type,
                               name.ToString());
            }
        }

        // An instance comes after those it refers to, where there is such an order.
        while (std::erase_if(waiting, [&](const Instance& instance) { return TryWrite(instance, true); }) > 0) {
        }
        if (!waiting.empty())
            Log::Warning("Found some invalid data");
        // What is left refers to itself, to a cycle or to something that is not there. If a and b
        // refer to each other through longer paths, a is written with nil for b, and b, coming
        // next, finds a.
        for (const Instance& instance : waiting)
            TryWrite(instance, false);
        return m_script;
    }

private:
    struct Instance {
        std::string Name;
        Views::UserDataInstance_Object Object;
    };

    bool TryWrite(const Instance& instance, bool needsReferences)
    {
        const std::string type = instance.Object.UserDataType().ToString();
        const bool isDefault = instance.Name == Default;
        InstanceWriter writer(m_written);
        const std::string table = writer.Properties(instance.Object, Defaults::Of(type, isDefault));
        // The finished text is thrown away here with nothing changed, so the instance can be tried
        // again in a later pass.
        if (needsReferences && writer.HasUnresolvedReference)
            return false;

        if (writer.HasUnsetValue)
            Log::Error("Custom data {}.{} has a value that is not set; it reads as nil.", type, instance.Name);
        m_script += "\n" + TypePath(type) + (isDefault ? "" : Key("instance")) + Key(instance.Name) + "=" + table;
        // Entered only once the text is in the script, as this is what lets other instances refer
        // to it.
        m_written.insert({type, instance.Name});
        return true;
    }

    std::string m_script;
    InstanceSet m_written;
};

} // namespace

std::string GenerateUserDataScript(const Native::NativeDataFile& data)
{
    // A new compiler for each call, so no instance of an earlier level counts as written.
    return UserDataCompiler().Compile(data);
}

} // namespace ZEVO::Engine::Scripting
