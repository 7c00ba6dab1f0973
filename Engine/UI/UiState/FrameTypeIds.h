#pragma once

/// The numbers that a frame's `TypeId` takes, by the kind of frame: what the scripts, the UI state and the HUD agree
/// on. The UI state makes frames of some of them itself, scripts ask for the others by number, and the HUD manager's
/// `UnitViews` and the panels (`HudPanelSet`) pick the view of each.
namespace ZEVO::Engine::UI {

// Abilities frames.
inline constexpr int AbilityFrameTowerMenu = 0;
inline constexpr int AbilityFrameShipSpell = 1;
inline constexpr int AbilityFrameHero = 2;
inline constexpr int AbilityFrameUpgradable = 3;
inline constexpr int AbilityJoystickButtons = 4;

// Unit status frames.
inline constexpr int UnitStatusTypeGeneral = 0;
inline constexpr int UnitStatusTypeSelected = 1;
inline constexpr int UnitStatusTypeShip = 2;
inline constexpr int UnitStatusTypeHero = 3;
inline constexpr int UnitStatusTypeClickHelper = 4;
inline constexpr int UnitStatusTypeBoss = 5;
inline constexpr int UnitStatusTypeSpeechBubble = 6;
inline constexpr int UnitStatusTypeDamageStats = 7;
inline constexpr int UnitStatusTypeDotManaBar = 8;
inline constexpr int UnitStatusTypeDotHealthBar = 9;
inline constexpr int UnitStatusTypeUnitLabel = 10;
inline constexpr int UnitStatusTypeBossBig = 11;
inline constexpr int UnitStatusTypeUiBinding = 12;
inline constexpr int UnitStatusTypeHealthWithMana = 13;

} // namespace ZEVO::Engine::UI
