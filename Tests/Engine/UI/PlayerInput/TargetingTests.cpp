/*
 * Plays small matches in which a mage aims an ability at creeps, and checks the targeting result,
 * the cursor, the highlight events, the replay hashes and how aiming ends. The fixture spawns the
 * units and enters targeting mode by an input event, as a player would. Its draw step simulates
 * one frame, keeps that frame's hash, and then updates the presentation systems one or more times
 * in a fixed order. Tests move the pointer, let two frames pass and read the outcome, since an
 * input event shows in the targeting result only after the systems have run again.
 */
#include "Engine/Simulation/Actions/Enqueue.h"
#include "Engine/Simulation/Input/InputSystem.h"
#include "Engine/Simulation/Input/LocalInputProxy.h"
#include "Engine/Simulation/Input/ReplayInputProxy.h"
#include "Engine/Simulation/Waves/SpawnSystem.h"
#include "Engine/UI/PlayerInput/SelectionRays.h"
#include "Engine/UI/PlayerInput/TargetingSystem.h"
#include "Platform/Scene/Scene.h"
#include "Tests/Engine/Simulation/Support/TestGame.h"
#include "Tests/Engine/UI/GameUi/Support/PointerGame.h"
#include "Tests/Platform/Core/Support/TempDirectory.h"

#include <gmock/gmock.h>

namespace ZEVO::Engine::UI {
namespace {

using Type = LocalInputSystem::InputEventType;

/// A mage of player 1 who aims at creeps, with a rule that is checked each time he aims.
struct Aiming : Testing::PointerGame {
    // The validators argument is JSON text spliced into the Bolt's definition, so it must be a
    // whole array such as ["No"], naming rules defined just above it. A source replaces the input
    // proxy, which is how a match is recorded or replayed.
    explicit Aiming(const char* validators = "[]", std::unique_ptr<Simulation::InputProxy> source = nullptr,
                    int drawsPerFrame = 1)
        : PointerGame({.Definitions = std::string(R"({
            "effects": {"Ten": {"damage": {"damageAmount": 10}}},
            "validators": {"No": {"expression": {"value": {}}},
                           "Ok": {"healthValue": {"valueType": "ABSOLUTE", "healthValueRange": {"max": 500}}}},
            "abilities": {"Bolt": {"effect": "Ten", "abilityType": "TARGET", "stats": {"range": 6, "period": 2},
                                   "Validators": )") +
                                      validators + R"(}},
            "units": {"Mage": {"references": {"abilityList": ["Bolt"]}, "components": {"health": {"maxHealth": 10}}},
                      "Creep": {"components": {"health": {"maxHealth": 100}}}}})"},
                      ResultOf(Targeting))
    {
        Targeting.Bind(Local);
        DrawsPerFrame = drawsPerFrame;
        // The proxy is changed before the first spawn and the first simulated frame, so a
        // recording and its replay both start at the same point.
        if (source)
            Sim.Input->SetInputProxy(std::move(source));
        // The Bolt reaches 6, so the creep at distance 4 can be hit and the one at 20 cannot.
        Mage = Spawn("Mage", 0, 0);
        Near = Spawn("Creep", 4, 0, 2);
        Far = Spawn("Creep", 20, 0, 2);
        Draw(2);
        Local.EnqueueInputEvent(
            {.Type = Type::ActivateAbilityForUnit, .AbilityId = AbilityId("Bolt"), .AbilityEntity = Mage});
        Draw(2);
    }

    void Draw(int frames = 1)
    {
        // One hash is kept for each simulated frame, taken before the presentation runs. At three
        // draws a frame the list is therefore as long as at one, and two games can be compared
        // entry by entry.
        for (int i = 0; i < frames; ++i) {
            Simulate();
            Hashes.push_back(Hash());
            // The presentation may draw several times for each frame of the game.
            for (int draw = 0; draw < DrawsPerFrame; ++draw) {
                Advance(DrawsPerFrame);
                // Local comes last, so what it makes of an input event is seen by the systems
                // before it on the next pass. This is why callers that queue an event draw two
                // frames.
                for (Platform::System* system : std::initializer_list<Platform::System*>{
                         &Interpolation, &Selected, &Target, &Targeting, &PreSelection, &Local})
                    system->Update();
            }
        }
    }

    void PointAt(float x, float z)
    {
        // The ray starts 20 above the ground and points straight down, so it passes through
        // exactly the given x and z.
        Local.EnqueueInputEvent({.Type = Type::MouseMove,
                                 .RayStart = {FP::FromFloat(x), 20, FP::FromFloat(z)},
                                 .RayDirection = {0, -1, 0}});
        Draw(2);
    }

    /// The targeting display is made after the systems that it reads, so only where its result will be is known here.
    static const AimedTarget* ResultOf(const TargetingSystem& targeting) { return &targeting.Result; }

    // Kept apart from the generator in Sim, so that draws made while aiming cannot shift the
    // game's own sequence. It is declared before Targeting, which is constructed with it.
    FRandom PresentationRandom{7};
    TargetingSystem Targeting{Worlds.PresentationWorld(), Sim, PresentationRandom, Status, Selected, Target, Outbox};
    Entity Mage, Near, Far;
    int Drawn = 0;
    int DrawsPerFrame = 1;
    std::vector<std::int32_t> Hashes;
};

TEST(Targeting, AUnitInRangeIsValidAndOneBeyondItIsNot)
{
    Aiming game;
    ASSERT_EQ(game.Status.Mode, SelectionMode::TargetSelection);
    game.PointAt(4, 0);
    EXPECT_TRUE(game.Targeting.Result.TargetValid);
    EXPECT_EQ(game.Targeting.Result.TargetEntity, game.Near);
    EXPECT_EQ(game.Targeting.Cursor(), TargetingSystem::CursorType::SelectUnit);
    game.PointAt(20, 0);
    EXPECT_FALSE(game.Targeting.Result.TargetValid);
    EXPECT_EQ(game.Targeting.Cursor(), TargetingSystem::CursorType::Invalid);
    game.PointAt(10, 0);
    EXPECT_FALSE(game.Targeting.Result.TargetValid) << "a unit ability without a unit";
}

TEST(Targeting, TheHighlightMovesFromUnitToUnit)
{
    Aiming game;
    game.PointAt(4, 0);
    // Drops the events from pointing at the near creep, so that entry 0 below can only come from
    // the move to the far one. That creep is out of range and still gets the highlight, which
    // follows the pointed unit and not its validity.
    game.Outbox.ActorEvents.clear();
    game.PointAt(20, 0);
    EXPECT_THAT(game.Outbox.Events(Components::ActorEventType::PreAbilityTargetedOff), testing::SizeIs(1));
    EXPECT_EQ(game.Outbox.Events(Components::ActorEventType::PreAbilityTargetedOn).at(0).SourceEntity, game.Far);
}

TEST(Targeting, AFailedRuleMakesTheTargetInvalid)
{
    Aiming game(R"(["No"])");
    // The near creep is in range, so only the rule can refuse it.
    game.PointAt(4, 0);
    EXPECT_FALSE(game.Targeting.Result.TargetValid);
}

TEST(Targeting, AimingForManyFramesLeavesTheGameAsItWas)
{
    Aiming aimed(R"(["No"])"), idle(R"(["No"])");
    // Both games entered targeting mode in the constructor. Only this one leaves it, so aiming is
    // the one difference between them.
    idle.Local.ExitTargetingMode();
    for (int frame = 0; frame < 40; ++frame) {
        aimed.PointAt(frame % 2 ? 4.0f : 20.0f, 0);
        // Two frames, as many as PointAt runs, or the hashes would be taken at different moments
        // of the two games.
        idle.Draw(2);
        ASSERT_EQ(aimed.Hash(), idle.Hash()) << "frame " << frame;
    }
    EXPECT_EQ(aimed.Sim.Random.Next(), idle.Sim.Random.Next());
    EXPECT_NE(aimed.PresentationRandom.Next(), idle.PresentationRandom.Next()) << "the rule drew from this one";
}

TEST(Targeting, AnAimedAndCastGameReplaysWithEqualHashesAtAnotherDrawingRate)
{
    using namespace Simulation;
    Testing::TempDirectory folder;
    const auto play = [](Aiming& game) {
        // Every third step points at the creep out of range and the others at the one in range, so
        // the target keeps changing between invalid and valid.
        for (int frame = 0; frame < 30; ++frame)
            game.PointAt(frame % 3 ? 4.0f : 20.0f, 0);
        // The loop's last step, 29, already points at the near creep, but the click must not
        // depend on how long the loop is.
        game.PointAt(4, 0);
        game.Local.EnqueueInputEvent(
            {.Type = Type::MouseLeftButtonDown, .RayStart = {4, 20, 0}, .RayDirection = {0, -1, 0}});
        game.Local.EnqueueInputEvent(
            {.Type = Type::MouseLeftButtonUp, .RayStart = {4, 20, 0}, .RayDirection = {0, -1, 0}});
        game.Draw(20);
    };
    // The rule "Ok" allows a health of up to 500 and the creep has 100, so the cast goes through
    // after a rule has really been evaluated.
    Aiming recorded(R"(["Ok"])", std::make_unique<LocalInputProxy>(LocalInputOptions{
                                     .Recording = true, .MapData = ReplayMapData(), .ReplayPath = folder / "aim.zip"}));
    play(recorded);
    // The file must be written before the second game is constructed, because that game loads it.
    recorded.Sim.Input->Proxy().SaveReplay();

    Aiming replayed(R"(["Ok"])", std::make_unique<ReplayInputProxy>(*ReplayFile::Load(folder / "aim.zip")), 3);
    play(replayed);
    EXPECT_LT(recorded.Health(recorded.Near), FP(100)) << "the bolt was cast";
    EXPECT_EQ(replayed.Health(replayed.Near), recorded.Health(recorded.Near));
    EXPECT_EQ(replayed.Hashes, recorded.Hashes);
    // The constructor runs 4 frames, the loop 30 times 2, the last aim 2 and the wait 20, which
    // makes 86. The bound guards against two short or empty lists comparing equal.
    EXPECT_GT(recorded.Hashes.size(), 80u);
    EXPECT_EQ(replayed.Sim.Random.Next(), recorded.Sim.Random.Next()) << "the game's generator did not move";
}

TEST(Targeting, DevelopersAnalyticsHearOfTheSpellsCastWhenOn)
{
    Aiming game;
    struct Log : DevEventLog {
        bool LogDevEvents() const override { return On; }
        std::string StageName() const override { return "Isle"; }
        void LogEvent(std::string_view name, const Fields& fields) override { Events.emplace_back(name, fields); }
        bool On = false;
        std::vector<std::pair<std::string, Fields>> Events;
    } log;
    // A second input system over the same world, status and commands, which differs in that it is
    // given the log. From here on only this one is updated, and no further frame is simulated, so
    // the log entry must come from handling the input itself.
    LocalInputSystem local{game.Worlds.PresentationWorld(),
                           game.Sim,
                           game.Sim.Input->Commands(),
                           game.Status,
                           {game.Selected, game.Target, game.PreSelection, &game.Targeting.Result, &log},
                           game.Outbox,
                           nullptr};
    const auto cast = [&] {
        local.EnqueueInputEvent(
            {.Type = Type::UseAbilityForUnit, .AbilityId = game.AbilityId("Bolt"), .AbilityEntity = game.Mage});
        local.Update();
    };

    cast();
    EXPECT_TRUE(log.Events.empty()) << "not while they are off";
    log.On = true;
    cast();
    const std::string wave = std::to_string(game.Sim.Spawn ? game.Sim.Spawn->GetCurrentWaveId() : 0);
    using testing::Pair;
    // Exactly one entry is expected, so the cast made while logging was off is not reported later.
    EXPECT_THAT(log.Events,
                testing::ElementsAre(Pair("Cast Spell", testing::ElementsAre(Pair("Wave", wave), Pair("Stage", "Isle"),
                                                                             Pair("Spell", "Bolt")))));
}

TEST(Targeting, AimingEndsWhenTheCasterIsGone)
{
    Aiming game;
    Simulation::EnqueueRemoveUnitAction(game.Sim, game.Mage, /*immediately=*/true);
    game.Draw(2);
    EXPECT_EQ(game.Status.Mode, SelectionMode::PreSelection);
    EXPECT_TRUE(game.Targeting.Splat().IsNull());
}

} // namespace
} // namespace ZEVO::Engine::UI
