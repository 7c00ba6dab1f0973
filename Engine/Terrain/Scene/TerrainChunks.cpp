// Decides how the pieces of a terrain that scripts can move, and their copies, are placed and moved; see
// TerrainChunks.h. A copy is numbered from 1 and named `<name>Instance_<n>`, its number never reused after it is
// destroyed and counted again after a load; an unknown chunk gives 0, moving an unknown id answers false and reading
// it gives the origin. A move over 0.001 s or more goes at a constant speed, a new move stopping the old; a shorter one
// jumps.

#include "Engine/Terrain/Scene/TerrainChunks.h"

#include "Platform/Scene/Scene.h"

#include <fmt/core.h>

namespace ZEVO::Engine::Terrain {

using namespace Platform;

namespace {

/// Null when there is no such piece, or its object is gone.
auto* Find(auto& pieces, const auto& key)
{
    const auto found = pieces.find(key);
    return found != pieces.end() && found->second.Object ? &found->second : nullptr;
}

Vec3 PositionOf(const auto* piece)
{
    return piece ? piece->Object->Position() : Vec3(0);
}

Routine ChunkMoveCoroutine(Handle<SceneObject> object, Vec3 end, Vec3 velocity)
{
    while (object) {
        const Vec3 step = velocity * object->GetScene().Time().Delta;
        const Vec3 remaining = end - object->Position();
        if (!(glm::dot(remaining, velocity) > 0 && glm::length(remaining) >= glm::length(step)))
            co_return;
        object->SetPosition(object->Position() + step);
        co_await NextFrame();
    }
}

} // namespace

void TerrainChunks::Piece::Destroy() const
{
    RoutineSet::Stop(Move);
    if (Object)
        Object->DestroyNow();
}

void TerrainChunks::Add(SceneObject& chunk)
{
    if (!m_chunks.emplace(chunk.Name, Piece{chunk}).second)
        throw std::invalid_argument(fmt::format("Two terrain chunks have the Id \"{}\".", chunk.Name));
}

void TerrainChunks::Clear()
{
    for (const auto& [name, chunk] : std::exchange(m_chunks, {}))
        chunk.Destroy();
    for (const auto& [id, instance] : std::exchange(m_instances, {}))
        instance.Destroy();
    m_terrainInstanceId = 0;
}

bool TerrainChunks::MoveTo(Piece* piece, Vec3 target, float duration)
{
    if (!piece)
        return false;
    if (duration >= 0.001f) {
        RoutineSet::Stop(piece->Move);
        piece->Move =
            m_owner.StartRoutine(ChunkMoveCoroutine(piece->Object, target, (target - PositionOf(piece)) / duration));
    } else {
        piece->Object->SetPosition(target);
    }
    return true;
}

Vec3 TerrainChunks::GetChunkPosition(std::string_view name) const
{
    return PositionOf(Find(m_chunks, name));
}

bool TerrainChunks::SetChunkPosition(std::string_view name, Vec3 position)
{
    return SetChunkPositionSmooth(name, position, 0);
}

bool TerrainChunks::SetChunkPositionSmooth(std::string_view name, Vec3 target, float duration)
{
    return MoveTo(Find(m_chunks, name), target, duration);
}

int TerrainChunks::InstantiateTerrainChunk(std::string_view name, Vec3 position)
{
    const Piece* chunk = Find(m_chunks, name);
    if (!chunk)
        return 0;
    SceneObject& clone = m_owner.GetScene().Instantiate(*chunk->Object, chunk->Object->Parent());
    clone.Name = fmt::format("{}Instance_{}", name, ++m_terrainInstanceId);
    clone.SetPosition(position);
    clone.SetRotation(NoRotation);
    m_instances[m_terrainInstanceId] = {clone};
    return m_terrainInstanceId;
}

void TerrainChunks::DestroyTerrainChunkInstance(int id)
{
    if (const auto instance = m_instances.extract(id))
        instance.mapped().Destroy();
}

Vec3 TerrainChunks::GetTerrainChunkInstancePosition(int id) const
{
    return PositionOf(Find(m_instances, id));
}

bool TerrainChunks::SetChunkInstancePosition(int id, Vec3 position)
{
    return SetChunkInstancePositionSmooth(id, position, 0);
}

bool TerrainChunks::SetChunkInstancePositionSmooth(int id, Vec3 target, float duration)
{
    return MoveTo(Find(m_instances, id), target, duration);
}

} // namespace ZEVO::Engine::Terrain
