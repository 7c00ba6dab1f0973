#pragma once

#include "Engine/Components/Transform.h"

namespace ZEVO::Engine::Data {
struct AbilityInfo;
}

namespace ZEVO::Engine::UI {

class HudJoysticks;
class HudManager;

/// The local player's input through the HUD: the presses of its buttons (spells, selection, the first wave, fast
/// forward) become inputs for a later simulation frame, and a tutorial's block holds the player's touches, so that
/// only whitelisted units, circles of the ground and frames take one. The frames' block and whitelist are
/// `UiManager::BlockUiInput` and `WhitelistUi` (Engine/UI/GameUi/UiManager.cpp).
class HudPlayerInput {
public:
    /// Blocking the game world blocks the joysticks too.
    HudPlayerInput(HudManager& hud, HudJoysticks& joysticks) : m_hud(hud), m_joysticks(joysticks) {}

    void OnSpellButtonClicked(Entity unit, const Data::AbilityInfo& ability);
    void OnUnitSelected(Entity unit);
    void OnUnitDeselected(Entity unit);
    void StartSpawningWaves();
    void SetFastForward(bool enable);

    /// Either way, both whitelists are emptied; blocking holds the hero, tower and spell buttons, the joysticks and
    /// both trees of script-built frames too.
    void BlockGameWorld(bool block);
    void WhitelistUnit(Entity unit);
    /// Within `radius` of the ground point, boundary included.
    void WhitelistWorldPosition(const FVector& position, FP radius);

private:
    HudManager& m_hud;
    HudJoysticks& m_joysticks;
};

} // namespace ZEVO::Engine::UI
