// The catalogue of effects: the table of kinds (`KindOf`, `CollectKinds`) and the checks of each effect. What an effect
// does is decided in Engine/Simulation/Effects.

#include "Engine/Data/Effects/EffectData.h"

#include "Engine/Data/Effects/EffectKinds.h"
#include "Engine/Data/Shared/SharedData.h"
#include "Engine/Definitions/NativeDataFile.h"
#include "Platform/Core/Log.h"

#include <algorithm>

namespace ZEVO::Engine::Data {
namespace {

namespace Log = Platform::Log;

// One row of the table that ties a type number, a name in the data and a class together.
struct Kind {
    EffectType Type;
    /// Also that of its member in the definition's oneof.
    std::string_view Name;
    // Makes a new object on each call; its definition is set afterwards, by `SetOrigin`.
    std::shared_ptr<EffectBase> (*NewEffect)();
};

template <typename Effect>
constexpr Kind KindOf(std::string_view name)
{
    // Going through `unique_ptr<EffectBase>` makes the shared pointer delete by way of the base
    // class, which works because the base's destructor is virtual. The lambda captures nothing, so
    // it converts to a plain function pointer.
    return {Effect::Type, name, [] { return std::shared_ptr<EffectBase>(std::unique_ptr<EffectBase>(new Effect)); }};
}

// The rows follow the order of `EffectType`, since `ToString` uses the type as an index. `Load`
// searches by name instead, so each name must be spelt as the definition's oneof spells it.
constexpr Kind Kinds[] = {
    KindOf<EffectNone>("None"),
    KindOf<EffectSet>("Set"),
    KindOf<EffectLaunchMissile>("LaunchMissile"),
    KindOf<EffectDamage>("Damage"),
    KindOf<EffectAreaSearch>("AreaSearch"),
    KindOf<EffectPersistent>("Persistent"),
    KindOf<EffectKill>("Kill"),
    KindOf<EffectSpawn>("Spawn"),
    KindOf<EffectSpawnTroop>("SpawnTroop"),
    KindOf<EffectMorph>("Morph"),
    KindOf<EffectMorphTroop>("MorphTroop"),
    KindOf<EffectApplyBehavior>("ApplyBehavior"),
    KindOf<EffectRemoveBehavior>("RemoveBehavior"),
    KindOf<EffectApplyTag>("ApplyTag"),
    KindOf<EffectRemoveTag>("RemoveTag"),
    KindOf<EffectSwitch>("SwitchEffect"),
    KindOf<EffectSetWaypoints>("SetWaypoints"),
    KindOf<EffectDisengage>("Disengage"),
    KindOf<EffectSell>("Sell"),
    KindOf<EffectHeal>("Heal"),
    KindOf<EffectAddGold>("AddGold"),
    KindOf<EffectTeleport>("Teleport"),
    KindOf<EffectTeleportAlongWaypoint>("TeleportAlongWaypoint"),
    KindOf<EffectSetRallyPoint>("SetRallyPoint"),
    KindOf<EffectEnumerateUnitList>("EnumerateUnitList"),
    KindOf<EffectSetBounty>("SetBounty"),
    KindOf<EffectModifyUnit>("ModifyUnit"),
    KindOf<EffectRemove>("Remove"),
    KindOf<EffectStop>("Stop"),
    KindOf<EffectIssueAbility>("IssueAbility"),
    KindOf<EffectConsumeMana>("ConsumeMana"),
    KindOf<EffectIssueCommand>("IssueCommand"),
    KindOf<EffectForce>("Force"),
    KindOf<EffectAttachUnit>("AttachUnit"),
    KindOf<EffectDetachUnit>("DetachUnit"),
    KindOf<EffectModifyUpgradeLevel>("ModifyUpgradeLevel"),
    KindOf<EffectSimpleDamage>("SimpleDamage"),
    KindOf<EffectSimpleForce>("SimpleForce"),
    KindOf<EffectSimpleAreaSearch>("SimpleAreaSearch"),
    KindOf<EffectSimpleMovementSpeedModifier>("SimpleMovementSpeedModifier"),
};
// A new kind needs an enumerator and a row at the same place, or the build stops here. Swapping
// the rows of `Damage` (3) and `AreaSearch` (4), for example, breaks the order.
static_assert(std::size(Kinds) == EffectTypeCount && std::ranges::is_sorted(Kinds, {}, &Kind::Type));

// Walks nested sets depth first and adds the kinds of their children to `kinds`, but not that of
// the set it starts from. A set that lists a `Damage` and a second set holding a `Heal` ends with
// the bits 3, 1 and 19.
void CollectKinds(const EffectSet& set, std::vector<bool>& visited, std::bitset<EffectTypeCount>& kinds)
{
    // Ends the walk for sets that contain themselves, directly or through others. Nothing is lost
    // by skipping a repeated set, since its kinds go into the same `kinds`.
    if (visited[set.Id])
        return;
    visited[set.Id] = true;
    for (const EffectBase* child : set.EffectList) {
        kinds.set(static_cast<int>(child->EffectType()));
        if (child->EffectType() == EffectType::Set)
            CollectKinds(child->As<EffectSet>(), visited, kinds);
    }
}

// Turns an exception into a failed validation of this one effect, with its name and id logged.
// Running out of memory is passed on; its handler has to come first, because `bad_alloc` is also a
// `std::exception`.
bool ValidateEffect(EffectBase& effect, SharedData& sharedData, std::string& output)
{
    try {
        if (effect.Validate(sharedData, output))
            return true;
        Log::Error("Validation for effect \"{}\" has failed.", effect.Name);
    } catch (const std::bad_alloc&) {
        throw;
    } catch (const std::exception& error) {
        Log::Error("{}", error.what());
        Log::Error("Exception when loading effect <{}>. Id <{}>", effect.Name, effect.Id);
    }
    return false;
}

} // namespace

std::string_view ToString(EffectType type)
{
    // The cast makes a negative number very large, so one comparison rejects values beyond either
    // end.
    const auto index = static_cast<std::size_t>(type);
    return index < std::size(Kinds) ? Kinds[index].Name : "Unknown";
}

// The `None` row comes first, and its object serves as the item of id 0.
EffectData::EffectData() : GameData("EffectBase", Kinds[0].NewEffect()) {}

void EffectData::Load(const Native::NativeDataFile& file, const NameSet* used)
{
    LoadInNameOrder(file.Effects(), used, [this](const std::string& name, Views::Effect proto) {
        const std::string kindName = Native::EnumName(proto.OneofEffectTypeCase());
        const Kind* kind = std::ranges::find(Kinds, kindName, &Kind::Name);
        // The `return` leaves the lambda, so this definition is left out and no item bears its
        // name.
        if (kind == std::end(Kinds))
            return Log::Error(R"(Effect Data Error: Unknown effect type "{}" of effect "{}".)", kindName, name);
        // Logged, but still added: the name then resolves to an effect that has no fields of its
        // own.
        if (kind->Type == EffectType::None)
            Log::Error(R"(Effect Data Error: Invalid effect type "{}" of effect "{}".)", kindName, name);
        if (kind->Type == EffectType::ApplyTag)
            UsedTags.Add(proto.ApplyTag().TagName().ToString());
        // `SetOrigin` supplies the definition that `Validate` later builds the fields from.
        Add(name, kind->NewEffect()).SetOrigin(proto);
    });
}

bool EffectData::Validate(SharedData& sharedData)
{
    std::string output = "Effect Data Validation Failed: \n";
    // Has to run before the walk below, because validation is what fills each `EffectList`.
    const bool valid = ValidateEach([&](EffectBase& effect) { return ValidateEffect(effect, sharedData, output); });
    for (EffectBase* effect : Items()) {
        if (effect->EffectType() == EffectType::Set) {
            EffectSet& set = static_cast<EffectSet&>(*effect);
            // Fresh for each starting set. With a shared one, a set reached earlier from elsewhere
            // would be skipped here and its kinds would be missing. Ids serve as indices, hence
            // the size.
            std::vector<bool> visited(Count());
            CollectKinds(set, visited, set.EffectTypeSet);
        }
    }
    if (!valid)
        Log::Error("{}", Log::Lines{output});
    return valid;
}

void EffectData::BuildNativeData(SharedData& sharedData)
{
    // Makes a new table with one entry per item, indexed by effect id.
    NativeData = UnsafeListHandle<Views::Effect>(Count());
    for (const EffectBase* effect : Items()) {
        // The names inside the definition are resolved before its view is handed out through the
        // table.
        effect->Proto().ResolveReferences(sharedData);
        NativeData[effect->Id] = effect->Proto();
    }
}

const EffectBase* EffectData::GetEffect(std::string_view effectName) const
{
    // Goes through the id, so an unknown name is logged by `GetEffectId`.
    return Get(GetEffectId(effectName));
}

int EffectData::GetEffectId(std::string_view name) const
{
    return IdOrLog(name, "Effect Data Error: Invalid name <", "> to get Effect.");
}

const EffectBase* EffectData::ResolveEffect(std::string_view name, std::string_view context, std::string& error) const
{
    // Logs nothing itself, unlike `GetEffect`: the line joins the caller's text, which `Validate`
    // logs as a whole once every effect has been checked.
    const EffectBase* effect = TryGet(name);
    if (!effect)
        error += fmt::format("{}: invalid effect name \"{}\".\n", context, Platform::Escaped(name));
    return effect;
}

} // namespace ZEVO::Engine::Data
