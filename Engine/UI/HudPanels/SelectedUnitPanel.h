#pragma once

#include "Engine/UI/GameUi/Frames/Forward.h"
#include "Engine/UI/UiState/UiFrames.h"

#include <span>
#include <string>

namespace ZEVO::Platform {
class Label;
}

namespace ZEVO::Engine::Data {
class AbilityData;
class WaypointsData;
class WeaponData;
} // namespace ZEVO::Engine::Data

namespace ZEVO::Engine::Simulation {
struct SimContext;
}

namespace ZEVO::Engine::UI {

/// The developer's page on one unit: who it is and whose, what its AI does, its vitals, state flags, tags, passive
/// behaviours, weapons, abilities, movement, route, value, damage dealt and selection priority, as rich text. Every
/// block reads the simulation as it stands; names of definitions come from the level's tables.
namespace SelectedUnitText {

/// The colour of the headings.
inline constexpr std::string_view HeadingColor = "#8900FF";

/// "No selection", "Selected 3 units." or the page on the one unit. `sim` is the frame's game.
std::string Describe(UnitStatusFrame& frame, const Simulation::SimContext& sim);

/// A line for each AI that steers the unit; "Invalid behavior type." for none.
std::string FormatUnitBehavior(const TdBehaviorComponent& td, const WanderBehavior& wander,
                               const GenericControllableUnitBehavior& generic);
/// The state flags that are set, then the counted states above zero with their two counts.
std::string FormatUnitStats(const UnitStatsComponent& stats);
/// The unit's tags but the engine's own, in their order.
std::string FormatUnitTags(const Simulation::SimContext& sim, std::span<const UnitTagBufferElement> tags);
/// A line for each passive behaviour, with the stacks' own clocks for those whose stacks run out one by one.
std::string FormatBehaviors(const Simulation::SimContext& sim, std::span<const PassiveBehaviorBufferElement> passives);
std::string FormatWeapons(const Data::WeaponData& data, std::span<const WeaponBufferElement> weapons);
std::string FormatAbilities(const Data::AbilityData& data, std::span<const AbilityBufferElement> abilities);
/// `position` is where the unit is drawn.
std::string FormatMovement(const Presentation::InterpolatedPosition& position, const MovementComponent& movement);
std::string FormatWaypoint(const Data::WaypointsData& routes, const WaypointsMoveComponent& progress);

} // namespace SelectedUnitText

/// The HUD's view of the unit status frame of the local selection, for developers: while their switch to show unit
/// information is on, it shows its object and writes the page on the unit into the first label below it, every frame;
/// otherwise it hides the object and builds nothing.
class SelectedUnitPanel {
public:
    /// `status` is the panel's object; a HUD without one shows nothing. The panel keeps the pointer.
    explicit SelectedUnitPanel(SceneObject* status);

    void Update(UnitStatusFrame& frame, bool show, const Simulation::SimContext& sim);
    /// When the frame goes: no page stays up with what it last said.
    void Hide();

private:
    SceneObject* m_status;
    Platform::Label* m_text = nullptr;
};

} // namespace ZEVO::Engine::UI
