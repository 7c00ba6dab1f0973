#pragma once

#include "Tests/Engine/Simulation/Support/TestGame.h"

namespace ZEVO::Testing {

/// A unit type for each kind of AI, armed with blows of 10 a second, and the route "Road", whose middle runs from
/// (0, -10) north to (0, 10). `tables` are further members of the data file, each followed by a comma.
TestLevel BattleLevel(const std::string& tables = {});

struct Battlefield : TestGame {
    explicit Battlefield(const TestLevel& level = BattleLevel(), const TestGameSetup& setup = {})
        : TestGame(level, setup)
    {}

    /// An enemy at the start of the road, on its way.
    Entity March(std::string_view unitType);
    /// Troops or pets of `parent`.
    std::vector<Entity> Recruit(Entity parent, std::string_view unitType, int count);

    void Wait(int seconds) { Step(seconds * 16); }
    TdBehaviorComponent& Ai(Entity unit) { return Get<TdBehaviorComponent>(unit); }

    double Distance(Entity unit, const FVector& point)
    {
        return FVector2::Distance(Position(unit).xz(), point.xz()).AsDouble();
    }
};

} // namespace ZEVO::Testing
