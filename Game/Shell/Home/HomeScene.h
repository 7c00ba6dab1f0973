#pragma once

// The home screen's scene (`BuildHomeScene`) and the names by which templates reach its components.

namespace ZEVO::Platform {
class AssetCatalogue;
class Scene;
} // namespace ZEVO::Platform

namespace ZEVO::Tolvane {

/// Lets templates name the homepage's components: "HomepageInputController", "HomepageCameraController",
/// "WorldObjectButton", "SelectableAnimator", "TutorialButton", "UISoundPlayer", "LogViewer" and "ScreenStats".
void AddShellHomeTypes(Platform::AssetCatalogue& assets);

/// The template of the home screen. Its Lua page lists the levels, starts them and shows how the last one ended: that
/// is Content/Assets/Bundles/Lua/Home/HomePage.lua.txt, with the results kept by Game/DataManager.lua.txt. This library
/// holds only the scene.
inline constexpr const char* HomeTemplate = "Assets/Ui/Home/Home.prefab";

/// The 3D world behind the home screen: its camera rig, which the player drags and which springs back, and the beacon,
/// a world button that plays the next level.
inline constexpr const char* HomeWorldTemplate = "Assets/Ui/Home/World.prefab";

/// Makes the scene "Home": an event system, the world and the home screen over it.
void BuildHomeScene(Platform::Scene& scene);

} // namespace ZEVO::Tolvane
