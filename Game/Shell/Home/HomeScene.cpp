// Builds the home screen's scene: its world first, then its menus; see HomeScene.h.
#include "Game/Shell/Home/HomeScene.h"

#include "Game/Shell/Home/DeveloperOverlays.h"
#include "Game/Shell/Home/HomepageInputController.h"
#include "Game/Shell/Home/MultiplayerTest.h"
#include "Game/Shell/Home/UiSound.h"
#include "Game/Shell/Home/WorldObjectButton.h"
#include "Platform/Core/Log.h"
#include "Platform/Scene/Assets/AssetCatalogue.h"
#include "Platform/Scene/Assets/ObjectTemplate.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Ui/Events/EventSystem.h"

namespace ZEVO::Tolvane {

// Registers the home components under the names that templates use, and assembles the home scene
// from an event system, two templates and the developer tools. AddShellHomeTypes has to run before
// templates with these names are built, and a name changed here has to change in the templates
// too. A template that cannot be loaded is logged, not thrown.
void AddShellHomeTypes(Platform::AssetCatalogue& assets)
{
    assets.AddComponentType<HomepageInputController>("HomepageInputController");
    assets.AddComponentType<HomepageCameraController>("HomepageCameraController");
    assets.AddComponentType<WorldObjectButton>("WorldObjectButton");
    assets.AddComponentType<SelectableAnimator>("SelectableAnimator");
    assets.AddComponentType<TutorialButton>("TutorialButton");
    assets.AddComponentType<UISoundPlayer>("UISoundPlayer");
    assets.AddComponentType<LogViewer>("LogViewer");
    assets.AddComponentType<ScreenStats>("ScreenStats");
    assets.AddComponentType<PropLayerInfo>("PropLayerInfo");
    assets.AddComponentType<DeveloperOverlays>("DeveloperOverlays");
    assets.AddComponentType<MultiplayerTest>("MultiplayerTest");
}

void BuildHomeScene(Platform::Scene& scene)
{
    // HomepageInputController and HomepageCameraController do nothing in a scene without an event
    // system, so the world would not react to input.
    scene.Create("EventSystem").Add<Platform::EventSystem>();
    // The world first, so that the menus find its input controller when they start. Without it the menus still work.
    if (const auto world = scene.Assets().Load<Platform::ObjectTemplate>(HomeWorldTemplate))
        scene.Instantiate(*world);
    else
        Platform::Log::Error("Cannot load the home screen's world {}.", HomeWorldTemplate);
    const auto home = scene.Assets().Load<Platform::ObjectTemplate>(HomeTemplate);
    if (!home) {
        // Ends the build here: the event system and any world stay in the scene, but the developer
        // tools are not added.
        Platform::Log::Error("Cannot load the home screen {}.", HomeTemplate);
        return;
    }
    scene.Instantiate(*home);
    AddDeveloperTools(scene);
}

} // namespace ZEVO::Tolvane
