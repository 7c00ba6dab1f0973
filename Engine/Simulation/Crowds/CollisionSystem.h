#pragma once

// Contacts of simple units: `CollisionSystem` finds who touches whom, and `CollisionStateManageSystem` remembers each
// contact and applies what it does.

#include "Engine/Components/Collision.h"
#include "Engine/Simulation/Movement/CellIndex.h"
#include "Engine/Simulation/SimSystem.h"

#include <span>

namespace ZEVO::Engine::Simulation {

/// Two entities that overlap. `A` has the lower index.
struct CollisionEvent {
    Entity A;
    Entity B;
};

/// Finds the spheres that overlap and whose layers match. Touching is not overlapping.
class CollisionSystem final : public SimSystem {
public:
    explicit CollisionSystem(SimContext& sim);

    /// The pairs of the last frame in which the system ran, by the index of `A` and then of `B`.
    std::span<const CollisionEvent> CollisionEvents() const { return m_collisions; }
    /// The pairs of this frame: none when the system did not run in it, since no living simple unit was there.
    std::span<const CollisionEvent> CollisionEventsOfFrame(int frame) const
    {
        return frame == m_frame ? std::span<const CollisionEvent>(m_collisions) : std::span<const CollisionEvent>();
    }

private:
    struct Body {
        Platform::Entity Entity;
        FVector Position;
        FP Radius;
        CollisionFilter Filter;
    };

    void OnDeterministicUpdate() override;
    int CellExponent() const;

    std::vector<Body> m_bodies;
    CellIndex m_cells;
    std::vector<CollisionEvent> m_collisions;
    int m_frame = -1;
};

/// Follows each pair from frame to frame, and applies what its units do to each other when their contact starts, goes
/// on and stops, in that order. A pair that meets again within a few frames goes on with its old age.
class CollisionStateManageSystem final : public SimSystem {
public:
    explicit CollisionStateManageSystem(SimContext& sim) : SimSystem(sim, "CollisionStateManageSystem") {}

private:
    struct Contact {
        CollisionEvent Pair;
        std::int32_t FirstContactFrame = 0;
        std::int32_t LastContactFrame = 0;
    };

    void OnDeterministicUpdate() override;
    void UpdateContacts();
    CollisionTiming TimingOf(const Contact& contact) const;
    void ApplyEffects(Entity carrier, Entity target, CollisionTiming timing, int age);

    /// In the order of the collision events.
    std::vector<Contact> m_contacts;
    std::vector<Contact> m_previous;
};

} // namespace ZEVO::Engine::Simulation
