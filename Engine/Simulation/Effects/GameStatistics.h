#pragma once

#include "Engine/Components/EffectCaster.h"
#include "Engine/Native/Views/NativeStringView.h"
#include "Engine/Simulation/SimContext.h"
#include "Platform/Core/OrderedMap.h"

namespace ZEVO::Platform {
class Json;
}

namespace ZEVO::Engine::Simulation {

/// What each card has done in this game. No rule reads it. Empty card names are not counted.
class GameStatistics {
public:
    using Card = Native::NativeStringView;

    /// These three credit the effect's card and its owner's, each once.
    void AddCardDamageDealt(Card effectCard, Card ownerCard, FP damage)
    {
        AddToBoth(CardDamageDealt, effectCard, ownerCard, damage);
    }
    void AddCardDamageHeal(Card effectCard, Card ownerCard, FP amount)
    {
        AddToBoth(CardDamageHealed, effectCard, ownerCard, amount);
    }
    void AddCardDamageBarrier(Card effectCard, Card ownerCard, FP amount)
    {
        AddToBoth(CardDamageBarrier, effectCard, ownerCard, amount);
    }
    void AddCardDamageTaken(Card card, FP damage) { AddToBoth(CardDamageTaken, {}, card, damage); }
    void AddCardTowerBuilt(Card card) { Count(CardTowerBuilt, card); }
    void AddCardDeathCount(Card card) { Count(CardDeathCount, card); }
    void AddManaConsumed(FP mana) { ManaConsumed += mana.AsFloat(); }
    void Reset() { *this = {}; }

    /// Sets a member of the object for each total: "<card> Damage Dealt" and so on, and "Mana Consumed".
    void CollectEndGameStats(Platform::Json& stats) const;

    Platform::OrderedMap<std::string, float> CardDamageDealt, CardDamageTaken, CardDamageHealed, CardDamageBarrier;
    Platform::OrderedMap<std::string, int> CardTowerBuilt, CardDeathCount;
    float ManaConsumed = 0;

private:
    static void AddToBoth(Platform::OrderedMap<std::string, float>& totals, Card effectCard, Card ownerCard, FP amount);
    static void Count(Platform::OrderedMap<std::string, int>& counts, Card card);
};

/// The topmost unit above this one that still exists. Kills and damage count for it.
Entity GetAncestor(const World& world, Entity unit);

/// The card of a unit's type.
GameStatistics::Card GetUnitCardName(const SimContext& sim, Entity unit);

/// The card of the ability that is being cast, if it has one, or else that of `owner`.
GameStatistics::Card GetEffectOwnerCardName(const SimContext& sim, const EffectCaster& caster, Entity owner);

} // namespace ZEVO::Engine::Simulation
