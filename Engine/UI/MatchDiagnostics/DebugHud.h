#pragma once

#include "Engine/Common/DebugToggle.h"
#include "Engine/Simulation/SimContext.h"
#include "Platform/Scene/Math.h"

#include <span>
#include <string>
#include <utility>
#include <vector>

namespace ZEVO::Engine::Data {
struct Waypoints;
}
namespace ZEVO::Platform {
class Tweener;
}

// The developer's aids of a match: the HUD text of counters and the wire frames of units. The developer toggles switch
// them, and they are off in normal play.
namespace ZEVO::Engine::UI {

class PerformanceTrackingSystem;

/// Names with counts, in the order they were first met.
using Counts = std::vector<std::pair<std::string, int>>;

/// The value as rich text coloured from green at `lowBound` to red at `highBound`; the bounds may run either way.
std::string RedGreenColoredValue(float value, float lowBound, float highBound);

/// The wire frames of units, drawn for one rendered frame. `DebugDrawerShapes` draws them with the presentation's
/// debug drawer.
class DebugShapes {
public:
    virtual ~DebugShapes() = default;
    /// `orientation` is where the circle's pointer shows: a unit's facing, or up.
    virtual void DrawCircle(Platform::Vec3 center, Platform::Vec3 orientation, float radius, Platform::Color color,
                            bool seeThrough, int segments, bool dotted) = 0;
    /// The route's line at `dispersal` across it, kept for `duration` seconds.
    virtual void DrawWaypoint(const Data::Waypoints& /*route*/, float /*dispersal*/, float /*duration*/) {}
    /// A planned path, kept for `duration` seconds.
    virtual void DrawPath(std::span<const FVector> /*path*/, float /*duration*/) {}
};

/// Rebuilds the developer's HUD text at most every 3 s, or at once when the options change.
class DebugHud {
public:
    /// Where the figures come from; `Performance` and `Tweens` may be null, and then count nothing.
    struct Sources {
        const Simulation::SimContext& Sim;
        const Platform::World& Presentation;
        const PerformanceTrackingSystem* Performance = nullptr;
        /// The scene's tweener, whose playing tweens the memory section counts.
        const Platform::Tweener* Tweens = nullptr;
    };

    /// `delta` is the host's frame time, so that the text also refreshes while the match is paused.
    void Update(DebugToggle& toggles, float delta, const Sources& sources);

    /// Units by type, every type listed.
    static Counts GetUnitNumber(const Simulation::SimContext& sim, const Platform::World& presentation);
    /// Passive behaviours by name that carry rules that disable them, and rules that remove them.
    static std::pair<Counts, Counts> GetDisableAndRemoveBehaviorNumber(const Simulation::SimContext& sim,
                                                                       const Platform::World& presentation);
    /// The drawn actors, under the one name "Actor".
    static Counts GetActorNumber(const Platform::World& presentation);

private:
    float m_debugHudCooldown = 0;
};

/// Draws the ranges, areas and radii of one unit that the switches ask for.
void UnitEntityDebugDraw(const Simulation::SimContext& sim, Entity unit, const DebugToggle::Switches& switches,
                         DebugShapes& shapes);

} // namespace ZEVO::Engine::UI
