/*
 * Plays pairs of battlefields from the same seed, adding random units and sending random requests,
 * and compares their hashes after each frame. The random numbers and the list of entities belong
 * to the game object, so two games stay alike as long as the simulation gives both the same
 * results. A crash or a differing hash fails the test.
 */
#include "Engine/Simulation/Actions/Enqueue.h"
#include "Engine/Simulation/Input/InputSystem.h"
#include "Engine/Simulation/Rules/RegionSystem.h"
#include "Engine/Simulation/Units/UnitCreation.h"
#include "Tests/Engine/Simulation/Support/Battlefield.h"
#include "Tests/Platform/Core/Support/LogCapture.h"

#include <gtest/gtest.h>

#include <random>

namespace ZEVO::Testing {
namespace {

/// A peer and a script that ask for anything of anyone: of the dead, of the removed, and of what never was a unit.
class RandomPlay : public Battlefield {
public:
    // The region gives Anyone() something to pick before the first unit exists, and stands for an
    // entity that is no unit.
    explicit RandomPlay(unsigned seed) : m_random(seed) { m_entities.push_back(CreateRegion(Sim.World, {}, 4, 4)); }

    void PlayFrame()
    {
        if (Below(4) == 0)
            AddUnit();
        Request();
        Step();
    }

private:
    // Yields 0 to count - 1, so count must be above 0. A plain modulo gives the same sequence with
    // any standard library, which the std distributions do not promise.
    int Below(int count) { return static_cast<int>(m_random() % static_cast<unsigned>(count)); }
    // Picks among the newest 24: with 30 entries, indices 6 to 29. Entities stay listed after they
    // die or are removed.
    Entity Anyone() { return m_entities[m_entities.size() - 1 - Below(std::min<int>(m_entities.size(), 24))]; }
    // One in 40 lies 2 billion out; the others run from -10 to 9.75 in steps of 0.25.
    FP Coordinate() { return Below(40) == 0 ? (Below(2) ? 2'000'000'000 : -2'000'000'000) : FP(Below(80) - 40) / 4; }
    // Braces evaluate from left to right, so x is drawn before z. Function arguments would leave
    // that order open.
    FVector Anywhere() { return {Coordinate(), 0, Coordinate()}; }

    void AddUnit()
    {
        static constexpr const char* Types[] = {"Creep",  "Raider", "Runner", "Beast", "Tower", "Barracks",
                                                "Ship",   "Troop",  "Pet",    "Hero",  "Golem", "Sheep",
                                                "Knight", "Witch",  "Deer",   "Post"};
        const char* const type = Types[Below(std::size(Types))];
        const FVector place{Below(12) - 6, 0, Below(12) - 6};
        const Entity parent = Anyone();
        // A parent that no longer exists, or never was a unit, leads to a free unit instead.
        m_entities.push_back(Below(3) == 0 && UnitExists(Sim.World, parent)
                                 ? CreateChildUnit(Sim, parent, type, place, FQuaternion::identity)
                                 : Spawn(type, place.x, place.z, Below(2) ? 1 : -1));
    }

    void Request()
    {
        const Entity unit = Anyone(), other = Anyone();
        const FVector place = Anywhere();
        // Runs from -1 to 5, so it includes a negative index. Everything is drawn before the
        // switch, whichever request follows.
        const int number = Below(7) - 1;
        // clang-format off
        switch (Below(12)) {
        case 0:  return Input().EnqueueSelectUnitAction(unit);
        case 1:  return Input().EnqueueStartAbilityCmd(number, unit, other);
        case 2:  return Input().EnqueueStartAbilityCmd(number, unit, place);
        case 3:  return Input().EnqueueCommandMoveToLocationAction(unit, place);
        case 4:  return Input().EnqueueActivateAbilityEvent(unit, number);
        case 5:  return EnqueueAttackUnitAction(Sim, unit, other);
        case 6:  return EnqueueCommandMoveToUnitAction(Sim, unit, other);
        case 7:  return EnqueueMoveAttackToLocationAction(Sim, unit, place);
        case 8:  return EnqueueMoveToDirectionCmd(Sim, unit, place.xz());
        case 9:  return EnqueueSetUnitWaypointsAction(Sim, unit, RouteId("Road"), FP::Half, number);
        case 10: return EnqueueSetUnitPosition(Sim, unit, place, false);
        default: return EnqueueRemoveUnitAction(Sim, unit);
        }
        // clang-format on
    }

    std::mt19937 m_random;
    std::vector<Entity> m_entities;
};

TEST(RandomPlay, NoRequestStopsTheGameOrMakesTwoGamesDiffer)
{
    const LogCapture refusals;
    for (unsigned seed = 1; seed <= 4; ++seed) {
        RandomPlay a(seed), b(seed);
        for (int frame = 0; frame < 400; ++frame) {
            a.PlayFrame();
            b.PlayFrame();
            ASSERT_EQ(a.Hash(), b.Hash()) << "seed " << seed << ", frame " << frame;
        }
    }
}

} // namespace
} // namespace ZEVO::Testing
