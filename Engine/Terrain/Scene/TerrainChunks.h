#pragma once

#include "Platform/Scene/Component.h"
#include "Platform/Scene/Math.h"

#include <map>
#include <string>

namespace ZEVO::Engine::Terrain {

/// The pieces of a terrain that scripts can move, by name, and their copies, by id. An unknown name or id gives false,
/// zero or 0 and changes nothing. Positions are the world's, and durations are in scaled seconds.
class TerrainChunks {
public:
    /// Moves run as routines of `owner`.
    explicit TerrainChunks(Platform::Component& owner) : m_owner(owner) {}

    /// The chunk takes its object's name. Throws when another has that name.
    void Add(Platform::SceneObject& chunk);
    /// Destroys all chunks and copies. Ids start at 1 again.
    void Clear();

    Platform::Vec3 GetChunkPosition(std::string_view name) const;
    /// A running move goes on from the new place for as long as it leads towards its target.
    bool SetChunkPosition(std::string_view name, Platform::Vec3 position);
    /// Moves at a steady speed, and stops less than one frame's step short of the target.
    bool SetChunkPositionSmooth(std::string_view name, Platform::Vec3 target, float duration);

    int InstantiateTerrainChunk(std::string_view name, Platform::Vec3 position);
    void DestroyTerrainChunkInstance(int id);
    Platform::Vec3 GetTerrainChunkInstancePosition(int id) const;
    bool SetChunkInstancePosition(int id, Platform::Vec3 position);
    bool SetChunkInstancePositionSmooth(int id, Platform::Vec3 target, float duration);

private:
    struct Piece {
        Platform::Handle<Platform::SceneObject> Object;
        Platform::RoutineSet::Ticket Move;

        void Destroy() const;
    };

    bool MoveTo(Piece* piece, Platform::Vec3 target, float duration);

    Platform::Component& m_owner;
    std::map<std::string, Piece, std::less<>> m_chunks;
    std::map<int, Piece> m_instances;
    int m_terrainInstanceId = 0;
};

} // namespace ZEVO::Engine::Terrain
