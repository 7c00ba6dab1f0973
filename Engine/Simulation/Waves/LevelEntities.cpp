// Spawns the units of the level's "GameEntityList"; `SpawnSystem::StartLevel` calls it in the level's first frame.

#include "Engine/Simulation/Waves/LevelEntities.h"

#include "Engine/Common/Jcast.h"
#include "Engine/Data/Shared/SharedData.h"
#include "Engine/Data/Units/UnitTypeData.h"
#include "Engine/Simulation/LevelLimits.h"
#include "Engine/Simulation/Units/UnitCreation.h"
#include "Platform/Core/Log.h"

namespace ZEVO::Engine::Simulation {
namespace {

using Common::JsonDataExtensions::TryGetValue;

// Turns each entry of the level's list into a unit whose initialisation is queued. Everything is
// read and checked before the spawn, so an entry that fails on its data leaves no unit behind. The
// owner's number serves as the team too: an explicit "Player" wins, otherwise the team "PLAYER"
// gives 1 and anything else -1.
int OwnerOf(const Platform::Json& entry)
{
    if (const Platform::Json* player = TryGetValue(entry, "Player"))
        return Jcast::Int32(*player);
    return Jcast::String(entry, "Team", "") == "PLAYER" ? 1 : -1;
}

void LoadGameEntity(SimContext& sim, const Platform::Json& entry)
{
    const std::string typeName = Jcast::String(entry.At("UnitName"));
    const FVector position = Jcast::FVector(entry.At("Position"));
    const FQuaternion rotation = Jcast::FQuaternion(entry.At("Rotation")).normalized();
    const int player = OwnerOf(entry);
    const Data::UnitInfo* type = sim.Data.UnitTypeData.TryGet(typeName);
    if (!type)
        throw std::invalid_argument("There is no unit type <" + Platform::Log::Name(typeName) + ">.");
    // Only the ground position is passed on; the entry's height is not used.
    EnqueueSpawnUnitAction(sim, UnitIdentity(sim, type->Id, player, player), position.xz(), rotation);
}

} // namespace

void LoadGameEntities(SimContext& sim)
{
    const Platform::Json* entries = TryGetValue(sim.Data.GameEntityJsonData, "GameEntityList");
    // A level without the list is valid and passes silently.
    if (!entries)
        return;
    if (!entries->IsArray())
        return Platform::Log::Error("Failed to load game entities \"GameEntityList\" is not a list.");
    for (std::size_t index = 0; index < entries->Size(); ++index) {
        try {
            LoadGameEntity(sim, entries->Items()[index]);
        } catch (const std::bad_alloc&) {
            // Must stand before the handler for `std::exception`, the base of `std::bad_alloc`,
            // which would otherwise log it and go on.
            throw;
        } catch (const LevelLimitError&) {
            throw;
        } catch (const std::exception& error) {
            Platform::Log::Error("Failed to load game entity, Skipped entry <{0}>: {1}", index, error.what());
        }
    }
}

} // namespace ZEVO::Engine::Simulation
