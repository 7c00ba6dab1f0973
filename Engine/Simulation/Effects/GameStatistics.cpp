// Credits damage, healing and deaths to the card that caused them; see GameStatistics.h.

#include "Engine/Simulation/Effects/GameStatistics.h"

#include "Engine/Data/Combat/AbilityData.h"
#include "Engine/Data/Shared/SharedData.h"
#include "Engine/Data/Units/UnitTypeData.h"
#include "Platform/Core/Json.h"

namespace ZEVO::Engine::Simulation {

// Skipping an effect card equal to the owner's keeps one amount from counting twice under the same
// name. With 10 dealt, cards A and B gain 10 each, while A and A gain 10 once, so the totals of
// all cards can add up to more than was dealt.
void GameStatistics::AddToBoth(Platform::OrderedMap<std::string, float>& totals, Card effectCard, Card ownerCard,
                               FP amount)
{
    if (!effectCard.Empty() && effectCard != ownerCard)
        totals[effectCard.ToString()] += amount.AsFloat();
    if (!ownerCard.Empty())
        totals[ownerCard.ToString()] += amount.AsFloat();
}

void GameStatistics::Count(Platform::OrderedMap<std::string, int>& counts, Card card)
{
    if (!card.Empty())
        ++counts[card.ToString()];
}

void GameStatistics::CollectEndGameStats(Platform::Json& stats) const
{
    // Generic over the map, because four of the totals are floats and two are integer counts.
    const auto write = [&](const auto& totals, const char* suffix) {
        for (const auto& [card, total] : totals)
            stats[card + suffix] = total;
    };
    write(CardDamageDealt, " Damage Dealt");
    write(CardDamageTaken, " Damage Taken");
    write(CardDamageHealed, " Damage Healed");
    write(CardDamageBarrier, " Damage Barrier");
    write(CardTowerBuilt, " Tower Built");
    write(CardDeathCount, " Death Count");
    stats["Mana Consumed"] = ManaConsumed;
}

Entity GetAncestor(const World& world, Entity unit)
{
    // Climbs until the parent does not exist, so a unit without one is its own ancestor. The
    // component is read before any check, so the unit passed in must have it.
    while (UnitExists(world, world.Get<ChildrenComponent>(unit).Parent))
        unit = world.Get<ChildrenComponent>(unit).Parent;
    return unit;
}

GameStatistics::Card GetUnitCardName(const SimContext& sim, Entity unit)
{
    return sim.Data.UnitTypeData.Get(sim.World.Get<UnitComponent>(unit).TypeId())->Proto.CardName();
}

GameStatistics::Card GetEffectOwnerCardName(const SimContext& sim, const EffectCaster& caster, Entity owner)
{
    // An ability with an empty card name falls through to the owner's card, as does any other
    // source of damage.
    if (caster.Source == EffectDamageSource::Ability && sim.Data.AbilityData.Exists(caster.SourceId)) {
        if (const GameStatistics::Card card = sim.Data.AbilityData.Get(caster.SourceId)->Proto.CardName();
            !card.Empty())
            return card;
    }
    return GetUnitCardName(sim, owner);
}

} // namespace ZEVO::Engine::Simulation
