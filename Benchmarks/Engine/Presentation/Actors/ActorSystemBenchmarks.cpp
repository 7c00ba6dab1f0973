#include "Benchmarks/Support/Ratio.h"
#include "Tests/Engine/Presentation/Actors/ActorStage.h"

namespace ZEVO::Testing {
namespace {

/// Every unit has a body with a bell on it, and each answers walking.
constexpr std::string_view Herd = R"({"units": {"Cow": {}}, "actors": {
    "Cow": {"unitActor": {"resource": {"type": "None"}, "events": [{"actorTerm": {"unitWalk": {}},
        "actions": [{"setVariable": {"name": "walked", "valueExpression": {"constant": {"value": 1}}}}]}]}},
    "Bell": {"modelActor": {"resource": {"type": "None"}, "events": [
        {"actorTerm": {"unitSpawn": {}}, "actions": [{"create": {}}]},
        {"actorTerm": {"unitWalk": {}}, "actions": [{"setShadowHeight": {"shadowHeight": 1}}]}]}}}})";

struct Pasture {
    explicit Pasture(int cows)
    {
        for (int i = 0; i < cows; ++i)
            Cows.push_back(Stage.Spawn("Cow", i % 40, i / 40));
        Stage.Play(1);
    }

    /// One drawn frame in which every cow walks.
    void Walk()
    {
        for (const Entity cow : Cows)
            Stage.Send({.Type = ActorEventType::UnitWalk, .SourceEntity = cow});
        Stage.Draw();
    }

    ActorStage Stage{Herd};
    std::vector<Entity> Cows;
};

/// Routing and handling grow with the number of actors, not faster: four times the herd costs about four times as much.
void ActorEventsOfFourTimesTheUnits(benchmark::State& state)
{
    Pasture large(400);
    Pasture small(100);
    Benchmarks::MeasureRatio(
        state, 6, [&] { large.Walk(); }, [&] { small.Walk(); });
}
BENCHMARK(ActorEventsOfFourTimesTheUnits)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace ZEVO::Testing
