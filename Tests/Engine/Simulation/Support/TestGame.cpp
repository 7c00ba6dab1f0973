/*
 * Builds and drives a complete game for the simulation tests. The constructor loads the level,
 * lets the test adjust the data, makes the worlds on top of the recording ports and then attaches
 * the recording scripts. Time passes only through Step, which numbers the host frame and updates
 * the simulation, and StepUntil is built on it. The remaining methods are short ways to spawn
 * units, read state and turn names from the definitions into ids.
 */
#include "Tests/Engine/Simulation/Support/TestGame.h"

#include "Engine/Data/Combat/AbilityData.h"
#include "Engine/Data/Combat/BehaviorData.h"
#include "Engine/Data/Combat/WeaponData.h"
#include "Engine/Data/Effects/EffectData.h"
#include "Engine/Data/Routes/WaypointsData.h"
#include "Engine/Data/Units/UnitTypeData.h"
#include "Engine/Simulation/Actions/ActionSystem.h"
#include "Engine/Simulation/CheckPoints/UnitHasher.h"
#include "Engine/Simulation/Input/InputSystem.h"
#include "Engine/Simulation/Input/LocalInputProxy.h"
#include "Engine/Simulation/Rules/SharedDataSystem.h"
#include "Engine/Simulation/Units/UnitCreation.h"

#include <ostream>

namespace ZEVO::Engine::Common {

// GoogleTest finds PrintTo by argument-dependent lookup, so these overloads have to sit in the
// namespace of the types they print.
void PrintTo(FP value, std::ostream* out)
{
    *out << value.ToString("F9");
}

void PrintTo(const FVector2& value, std::ostream* out)
{
    *out << '(' << value.x.AsDouble() << ", " << value.y.AsDouble() << ')';
}

void PrintTo(const FVector& value, std::ostream* out)
{
    *out << '(' << value.x.AsDouble() << ", " << value.y.AsDouble() << ", " << value.z.AsDouble() << ')';
}

} // namespace ZEVO::Engine::Common

namespace ZEVO::Testing {
namespace {

std::shared_ptr<Data::SharedData> Load(const TestLevel& level, const TestGameSetup& setup)
{
    std::shared_ptr<Data::SharedData> data = LoadSharedData(level);
    // Set before Prepare runs, so a test can still choose another player there.
    data->CurrentPlayerId = 1;
    if (setup.Prepare)
        setup.Prepare(*data);
    return data;
}

int RequireId(const GameDataBase& catalogue, std::string_view name)
{
    // Checked first so that a misspelt name ends the test with a message that quotes it.
    if (!catalogue.Exists(name))
        throw std::invalid_argument("The test's definitions have no \"" + std::string(name) + "\".");
    return catalogue.IdOf(name);
}

} // namespace

TestGame::TestGame(const TestLevel& level, const TestGameSetup& setup)
    : Worlds("Test", Load(level, setup), setup.Record ? SimPorts{&Outbox, &Host, &Geometry} : SimPorts{}, setup.Options,
             setup.Kind)
{
    // Installed whether or not the game records, since Step and Input go through the input system
    // in both cases.
    Sim.Input->SetInputProxy(std::make_unique<LocalInputProxy>());
    if (setup.Record)
        Sim.Scripts.Set(&Scripts, nullptr);
}

void TestGame::Step(int frames)
{
    for (int frame = 0; frame < frames; ++frame) {
        // The counter rises before use and carries on across calls: the first frame ever gets 1,
        // and Step(2) followed by Step() gives 1, 2, 3. It has to be set before the update that
        // belongs to it.
        Sim.Input->SetHostFrame(++m_ticks, 0);
        Worlds.GetSimulationSystemGroup().Update();
    }
}

int TestGame::StepUntil(const std::function<bool()>& done, int maxFrames)
{
    int frames = 0;
    // The condition is tested before each step, so one that already holds returns 0 without
    // playing a frame. With maxFrames at 2 it is tested after 0, 1 and 2 frames, and only then
    // does the call throw.
    for (; !done(); ++frames) {
        if (frames == maxFrames)
            throw std::runtime_error("It did not happen in " + std::to_string(maxFrames) + " frames.");
        Step();
    }
    return frames;
}

int TestGame::Frame() const
{
    return ClockOf(Sim).FrameCount;
}

std::int32_t TestGame::Hash() const
{
    return UnitHasher().Hash(Sim.World);
}

PlayerCommands& TestGame::Input()
{
    return Sim.Input->Commands();
}

void TestGame::ClearRecords()
{
    // Reactions, listened effects, hooks and the Updates counter survive. The outbox is assigned
    // in place, so the pointer that the worlds hold stays valid.
    Scripts.Calls.clear();
    Outbox = {};
}

Entity TestGame::Spawn(std::string_view unitType, FP x, FP z, int playerId)
{
    // The height is passed as 0. An unknown type name throws std::invalid_argument.
    return CreateUnit(Sim, unitType, playerId, playerId, {x, 0, z}, FQuaternion::identity);
}

FP TestGame::Gold(int playerId) const
{
    return Sim.Shared->GetPlayerGold(playerId);
}

int TestGame::UnitTypeId(std::string_view name) const
{
    return RequireId(Sim.Data.UnitTypeData, name);
}

int TestGame::EffectId(std::string_view name) const
{
    return RequireId(Sim.Data.EffectData, name);
}

int TestGame::AbilityId(std::string_view name) const
{
    return RequireId(Sim.Data.AbilityData, name);
}

int TestGame::WeaponId(std::string_view name) const
{
    return RequireId(Sim.Data.WeaponData, name);
}

int TestGame::BehaviorId(std::string_view name) const
{
    return RequireId(Sim.Data.BehaviorData, name);
}

int TestGame::RouteId(std::string_view name) const
{
    return RequireId(Sim.Data.WaypointsData, name);
}

} // namespace ZEVO::Testing
