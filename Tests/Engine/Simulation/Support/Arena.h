#pragma once

#include "Engine/Simulation/Actions/Enqueue.h"
#include "Tests/Engine/Simulation/Support/TestGame.h"

namespace ZEVO::Testing {

/// A hero of player 1 at the origin and a foe 2 ahead of it, both of the type "Soldier": 100 health and 100 mana.
struct Arena : TestGame {
    /// `tables` are further members of the data file, and `units` further unit types, each followed by a comma.
    explicit Arena(const std::string& tables, const std::string& units = {})
        : TestGame(R"({"units": {)" + units + R"("Soldier": {"cardName": "Infantry",
                       "components": {"health": {"maxHealth": 100}, "mana": {"maxMana": 100}}}}, )" +
                   tables + "}")
    {}

    /// Applies the effect in the next frame, which it plays.
    void Cast(std::string_view effect, Entity caster, const Target& target)
    {
        EnqueueEffect(Sim, EffectId(effect), EffectCaster::OtherCaster(caster, Sim.World), caster, target);
        Step();
    }

    void Cast(std::string_view effect, Entity target) { Cast(effect, Hero, Target::FromEntity(target)); }

    const Entity Hero = Spawn("Soldier");
    const Entity Foe = Spawn("Soldier", 0, 2, -1);
};

} // namespace ZEVO::Testing
