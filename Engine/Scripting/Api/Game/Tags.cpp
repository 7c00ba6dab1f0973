// Script functions that read, apply and remove a unit's tags; a tag must be declared first (`RequireDeclared`).
#include "Engine/Data/Shared/SharedData.h"
#include "Engine/Scripting/Api/Game/Arguments.h"
#include "Engine/Scripting/Api/Game/GameFunctions.h"
#include "Engine/Simulation/Units/TagSystem.h"
#include "Platform/Core/Log.h"

namespace ZEVO::Engine::Scripting {
namespace {

// Each entry pairs a tag's name with its count. Tags that the dictionary counts as builtin are
// left out, so a unit that holds only those adds no entries; `GetUnitTagCount` has no such filter.
Lua::Value GetUnitTagList(ScriptingApi& side, const Unit& unit)
{
    return ListOrZero<UnitTagStatus>(side, unit, "GetUnitTagList", [&](Entity entity, auto& list) {
        for (const UnitTagBufferElement& tag : side.Sim.World.Buffer<UnitTagBufferElement>(entity)) {
            const std::string_view name = side.Sim.Tags->GetTagName(tag.TagNameId);
            if (!side.Sim.Data.TagDic.IsBuiltinTag(name))
                list.push_back({{std::string(name), tag.Count}});
        }
    });
}

// Unlike `ApplyTag` and `RemoveTag`, this does not ask for a declared tag. A unit that does not
// resolve is reported and counts 0, which the script cannot tell from a real count of 0.
int GetUnitTagCount(ScriptingApi& side, const Unit& unit, std::string_view tagName)
{
    const auto entity = ResolveOrReport(side, unit, "GetUnitTagCount called on non-exist unit <{0}>");
    return entity ? side.Sim.Tags->GetGlobalTagCount(*entity, tagName) : 0;
}

// Callers run this before they resolve the unit or touch its tags, so an undeclared name throws
// with nothing changed, even when the unit is gone too.
void RequireDeclared(ScriptingApi& side, std::string_view function, std::string_view tagName)
{
    if (!side.Sim.Data.TagDic.Contains(tagName)) {
        throw std::invalid_argument(fmt::format("Script: {0} error: \"{1}\" is undeclared Tag type asset. Please "
                                                "declare this asset in your code with ZEVO.Tag(\"{1}\").",
                                                function, Platform::Log::Name(tagName)));
    }
}

void ApplyTag(ScriptingApi& side, const Unit& unit, std::string_view tagName, FP duration, int stackCount)
{
    constexpr int GlobalTree = -1;
    RequireDeclared(side, "ApplyTag", tagName);
    const Entity entity = ResolveOrThrow(side, unit, "ApplyTag called on non-exist unit <{0}>");
    // The first call for a tag takes the `AddTag` branch, under the tree -1; a later call, while
    // the unit still has the tag, adds to the global count instead.
    if (side.Sim.Tags->HasTag(entity, tagName))
        side.Sim.Tags->AddGlobalTagCount(entity, tagName, duration, stackCount);
    else
        side.Sim.Tags->AddTag(entity, GlobalTree, tagName, duration, stackCount);
}

void RemoveTag(ScriptingApi& side, const Unit& unit, std::string_view tagName, int stackCount)
{
    RequireDeclared(side, "RemoveTag", tagName);
    side.Sim.Tags->RemoveTagCount(ResolveOrThrow(side, unit, "RemoveTag called on non-exist unit <{0}>"), tagName,
                                  stackCount);
}

} // namespace

void DeclareTags(Api api)
{
    api.Add("GetUnitTagList", GetUnitTagList, {"unit"}).Doc("Unit");
    api.Add("GetUnitTagCount", GetUnitTagCount, {"unit", "tagName"})
        .Editor("Unit", "Get Tag Count on A Unit", "Tag %2 count of %1");
    api.Add("ApplyTag", ApplyTag, {"unit", "tagName", "duration", "stackCount"})
        .Editor("Unit", "Add Tag Count to A Unit", "Add tag %2 with duration %3 stack count %4 to %1");
    // A `stackCount` that is left out arrives as 0 and is passed on unchanged; `RemoveTagCount`
    // decides what 0 removes.
    api.Add("RemoveTag", RemoveTag, {"unit", "tagName", Arg("stackCount") = 0}).Doc("Unit");
}

} // namespace ZEVO::Engine::Scripting
