#pragma once

namespace ZEVO::Platform {
class AssetCatalogue;
class Scene;
} // namespace ZEVO::Platform

namespace ZEVO::Tolvane {

/// Lets templates name the homepage's components: "HomepageInputController", "HomepageCameraController",
/// "WorldObjectButton", "SelectableAnimator", "TutorialButton", "UISoundPlayer", "LogViewer" and "ScreenStats".
void AddShellHomeTypes(Platform::AssetCatalogue& assets);

/// The template of the home screen. Its Lua page lists the levels, starts them and shows how the last one ended.
inline constexpr const char* HomeTemplate = "Assets/Ui/Home/Home.prefab";

/// Makes the scene "Home": an event system and the home screen.
void BuildHomeScene(Platform::Scene& scene);

} // namespace ZEVO::Tolvane
