#pragma once

#include "Engine/Components/UiCommand.h"
#include "Engine/UI/GameUi/Frames/Forward.h"

#include <array>
#include <memory>

namespace ZEVO::Engine::Components {
struct CommandFeedback;
}

namespace ZEVO::Engine::UI {

// The texts and the markers themselves are HudMarkers.h's.
class CommandIndicatorController;
class FloatingTextsController;
class HudManager;

/// The HUD's short-lived marks: damage numbers, the scripts' floating texts, and the answers to the local player's
/// orders, a marker of a move, failed or rally order copied into the world (under "CommandMarkers") or a notification.
/// Each mark lasts its own time and then goes.
class ShortLivedMarks {
public:
    explicit ShortLivedMarks(HudManager& hud);
    ~ShortLivedMarks();

    /// Makes the pools of texts and the markers, once, when the HUD is made.
    void OnCreate();
    /// Stops the texts' animations.
    void OnDestroy();
    /// In the late update: the markers run by the game's scaled time, the texts by the animations' time scale.
    void Update(float scaledDelta, float animationScale);

    /// The answer to an order of the local player, as the simulation sends it: a marker or a notification.
    void ShowFeedback(const Components::CommandFeedback& feedback);
    void ShowCommandMove(Vec3 position);
    void ShowCommandFail(Vec3 position);
    void ShowCommandRally(Vec3 position);
    void ShowNotification(const std::string& message);
    /// `player` 1's damage shows green, the others' red.
    void ShowDamageNumber(Vec3 position, float number, int player);
    /// `offset` is added to the position: right, up and front.
    void ShowFloatingText(Vec3 position, const std::string& content, Vec3 offset, float stayDuration, int animationType,
                          float animationDuration);
    /// At the unit as it is drawn, the offset turned with it. Nothing for a unit not drawn.
    void ShowFloatingTextAtUnit(Entity unit, const std::string& content, Components::UnitAttachmentPosition at,
                                Vec3 offset, float stayDuration, int animationType, float animationDuration);

private:
    HudManager& m_hud;
    std::unique_ptr<FloatingTextsController> m_damageNumbers;
    std::unique_ptr<FloatingTextsController> m_floatingTexts;
    std::array<std::unique_ptr<CommandIndicatorController>, 3> m_commandMarkers;
};

} // namespace ZEVO::Engine::UI
