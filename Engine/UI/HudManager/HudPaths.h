#pragma once

#include <string_view>

/// The paths of the HUD's own objects under the HUD object (Content/Assets/Ui/Hud.prefab), which the HUD manager's
/// parts and the panels find with `HudManager::Require` or `Find`. A required one that is missing is an error naming
/// it when the HUD is made. The pools' templates stand beside the pools, in `HudManager::PoolTemplates`.
namespace ZEVO::Engine::UI::HudPaths {

// The pages: the manager shows them when the level has loaded, `MatchEnd` folds them.
inline constexpr std::string_view InGamePage = "InGamePage";
inline constexpr std::string_view WorldUi = "WorldUi";

// The top bar: the counters (`GoldCounter`, `HudNews`, `WaveIndicatorController`, `ScreenElements`) and the buttons
// (`HudPauseMenu`, `ScreenElements`, the panels' `SystemMenuController`).
inline constexpr std::string_view GoldTextPath = "InGamePage/Top/Gold/Text";
inline constexpr std::string_view WaveTextPath = "InGamePage/Top/Wave/Text";
inline constexpr std::string_view WaveRewardGoldPath = "InGamePage/Top/Wave/RewardGold";
inline constexpr std::string_view WaveRewardManaPath = "InGamePage/Top/Wave/RewardMana";
inline constexpr std::string_view PauseButtonPath = "InGamePage/Top/btn_pause";
inline constexpr std::string_view SpeedButtonPath = "InGamePage/Top/btn_speed";
inline constexpr std::string_view QuestionButtonPath = "InGamePage/Top/btn_question";

// What scripts show over the screen (`ScreenElements`).
inline constexpr std::string_view SlowMotionEffectPath = "InGamePage/SlowMotionEffect";
inline constexpr std::string_view ScreenMaskPath = "ScreenMask";

// The call-wave buttons (`WaveIndicatorController`).
inline constexpr std::string_view WaveButtonPath = "WorldUi/WaveBtnContainer/WaveButton";
inline constexpr std::string_view WaveHelperPath = "WorldUi/WaveBtnContainer/WaveHelper";
/// The hero panels' group: its width bounds where wave buttons sit at the bottom.
inline constexpr std::string_view HeroGroupPath = "InGamePage/Bottom/Heroes";

// The templates of what rises and fades over the world: rewards (`HudNews`), damage figures (`UnitViews`'
// widgets), numbers and texts (`HudMarkers`), the markers of orders and their sound (`ShortLivedMarks`).
inline constexpr std::string_view RewardMessagePath = "WorldUi/RewardLayer/RewardMessage";
inline constexpr std::string_view DamageStatsPath = "WorldUi/InGameObjectsLayer/DamageStats";
inline constexpr std::string_view DamageNumberPath = "WorldUi/DamageLayer/DamageNumber";
inline constexpr std::string_view FloatingTextPath = "WorldUi/DamageLayer/FloatingText";
inline constexpr std::string_view CommandMarkerPaths[3] = {"WorldUi/Markers/Move", "WorldUi/Markers/Fail",
                                                           "WorldUi/Markers/Rally"};
inline constexpr std::string_view RallySoundPath = "Assets/Bundles/Sound/UI/version2/in_game/rally_point_placed.wav";

// The joysticks (`HudJoysticks`).
/// The area of an on-screen joystick, with the stick inside; scripts make copies of it. Optional.
inline constexpr std::string_view JoystickTemplatePath = "InGamePage/Joystick";
/// The stick's image is its background, its child "Handle" the knob.
inline constexpr std::string_view JoystickStickPath = "InGamePage/Joystick/Stick";
/// The joystick buttons are its children with an image, numbered in order; each may show an icon at "mask/Image".
/// Optional.
inline constexpr std::string_view JoystickButtonsPath = "InGamePage/JoystickButtons";

// The developer's widgets (`DeveloperWidgets`, and the manager's card figures).
inline constexpr std::string_view PlayerStatusPath = "DebugUi/PlayerStatus";
inline constexpr std::string_view CardStatisticsPath = "InGamePage/CardStatistics";
/// The developer's text command field, whose lines go to the level's triggers; optional.
inline constexpr std::string_view TextCommandInputPath = "InGamePage/TextCommandInput";
/// A developer's drop-down list and text field, hidden until something fills them; optional.
inline constexpr std::string_view DropDownMenuPath = "DebugUi/DropDownMenu";
inline constexpr std::string_view InputFieldPath = "DebugUi/InputField";

} // namespace ZEVO::Engine::UI::HudPaths
