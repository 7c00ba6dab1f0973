#include "Game/Shell/Home/HomeScene.h"

#include "Game/Shell/Home/DeveloperOverlays.h"
#include "Game/Shell/Home/HomepageInputController.h"
#include "Game/Shell/Home/UiSound.h"
#include "Game/Shell/Home/WorldObjectButton.h"
#include "Platform/Core/Log.h"
#include "Platform/Scene/Assets/AssetCatalogue.h"
#include "Platform/Scene/Assets/ObjectTemplate.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Ui/Events/EventSystem.h"

namespace ZEVO::Tolvane {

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
}

void BuildHomeScene(Platform::Scene& scene)
{
    scene.Create("EventSystem").Add<Platform::EventSystem>();
    const std::shared_ptr<Platform::ObjectTemplate> home = scene.Assets().Load<Platform::ObjectTemplate>(HomeTemplate);
    if (!home) {
        Platform::Log::Error("Cannot load the home screen {}.", HomeTemplate);
        return;
    }
    scene.Instantiate(*home);
}

} // namespace ZEVO::Tolvane
