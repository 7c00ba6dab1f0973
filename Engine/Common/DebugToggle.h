#pragma once

// The switches of the developer's panel, which simulation, presentation and HUD consult.

#include <string>

namespace ZEVO::Engine {

/// The switches of the developer's panel, which simulation, presentation and HUD consult. A service of the scene; the
/// level player adds it.
struct DebugToggle {
    struct Switches {
        bool DrawWaypoints = false;
        bool DrawWeaponScanRange = false;
        bool DrawWeaponRange = false;
        bool DrawEngageRange = false;
        bool DrawAllAreaSearch = false;
        bool DrawDefenseRadius = false;
        bool DrawResetRadius = false;
        bool DrawUnitRadius = false;
        bool DrawMissileRadius = false;
        bool DrawBoundingSphere = false;
        bool DrawHitRay = false;

        /// Every change of one of these counts as a press of its button.
        bool DebugPauseFlag = false;
        bool DebugStepFlag = false;
        int DevCounter = 0;
        /// Requests. Their readers act once, and do not clear them.
        bool WinFlag = false;
        bool LoseFlag = false;
        bool RestartFlag = false;

        bool ShowDamageStats = false;
        bool ShowDamageNumber = false;
        bool GodMode = false;
        bool ShowUnitInfo = false;
        bool ShowPropLayerInfo = false;
        bool CustomUiInspector = false;

        /// Whether anything is to be drawn.
        bool Any() const
        {
            return DrawWaypoints || DrawWeaponScanRange || DrawWeaponRange || DrawEngageRange || DrawAllAreaSearch ||
                   DrawDefenseRadius || DrawResetRadius || DrawUnitRadius || DrawMissileRadius || DrawBoundingSphere ||
                   DrawHitRay;
        }
    };

    /// What the developer's HUD text lists.
    struct HudOptions {
        bool ShowFps = false;
        bool ShowMemoryUsage = false;
        bool ShowSceneObjectStatus = false;
        bool ShowSceneBehaviorStatus = false;
        bool ShowSceneActorStatus = false;

        bool HudEnabled() const
        {
            return ShowFps || ShowMemoryUsage || ShowSceneObjectStatus || ShowSceneBehaviorStatus ||
                   ShowSceneActorStatus;
        }
    };

    /// What readers go by: everything is off unless the panel shows or an editor plays.
    Switches Current() const { return IsActive() ? Stored : Switches(); }
    HudOptions CurrentHud() const { return IsActive() ? StoredHud : HudOptions(); }
    bool IsActive() const { return IsEditorMode || IsPanelActive; }
    void ResetAllValues() { Stored = {}; }

    Switches Stored;
    HudOptions StoredHud;
    bool IsEditorMode = false;
    bool IsPanelActive = false;

    /// The panel shows it. Whoever writes it clears `HudNeedUpdate`, which a change of the options sets.
    std::string HudText;
    bool HudNeedUpdate = false;
};

} // namespace ZEVO::Engine
