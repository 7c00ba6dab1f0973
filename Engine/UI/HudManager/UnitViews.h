#pragma once

#include "Engine/Components/UiCommand.h"
#include "Engine/UI/HudManager/HudWidgets.h"

#include <map>
#include <memory>

namespace ZEVO::Engine::UI {

class HudManager;

/// The HUD's views of units and their abilities: health bars of five looks, dotted bars, labels, damage counters, tap
/// hints and the tower-upgrade pip, each fed by one unit status or abilities frame of the `UiStateSystem` and dropped
/// in the first late update that its frame is gone. The frames that a panel shows go to the panels; a unit registered
/// for the scripts' bindings is passed to the `UiManager` as it is drawn.
class UnitViews {
public:
    explicit UnitViews(HudManager& hud);
    ~UnitViews();

    void ApplyAbilitiesFrame(AbilitiesFrame& frame);
    void ApplyUnitStatusFrame(UnitStatusFrame& frame);
    /// After the frames: removes each view whose frame did not come in this late update.
    void SweepStaleWidgets();

    void RegisterEntityForUiBinding(Entity unit);
    void UnregisterEntityForUiBinding(Entity unit);
    /// Hides the slot of the unit's hero status view, if it has one now.
    void HideHeroStatusOf(Entity unit);
    /// The countdown of the unit's hero status view, in seconds. False when the unit has no such view now.
    bool SetHeroRespawnDuration(Entity unit, float duration);

private:
    /// Shows or hides the unit status frame that the scripts bind to the unit.
    void EnqueueUiBinding(Entity unit, Components::UiCommandType type);
    std::unique_ptr<UnitStatusFrameUi> MakeUnitStatusUi(UnitStatusFrame& frame);

    HudManager& m_hud;
    std::map<int, std::unique_ptr<UnitStatusFrameUi>> m_unitStatusFrames;
    std::map<int, std::unique_ptr<AbilityFrameUi>> m_abilityFrameUis;
};

} // namespace ZEVO::Engine::UI
