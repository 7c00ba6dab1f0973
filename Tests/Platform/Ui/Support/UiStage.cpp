/*
 * Builds UI objects from JSON and plays the user's mouse and keyboard against them. Input is
 * injected into the scene first, and frames run afterwards so that the event system takes it in. A
 * test can therefore check the outcome as soon as a call returns.
 */
#include "Tests/Platform/Ui/Support/UiStage.h"

#include "Platform/Scene/Assets/ObjectTemplate.h"
#include "Platform/Ui/Events/EventSystem.h"
#include "Platform/Ui/UiAssetTypes.h"

namespace ZEVO::Testing {

using namespace Platform;

UiStage::UiStage(Backend backend, int width, int height) : TestStage(backend, width, height)
{
    AddUiAssetTypes(Assets);
    Scene.Create("EventSystem").Add<EventSystem>();
}

SceneObject& UiStage::Build(std::string_view json)
{
    // The counter gives each template an address of its own, so a second Build in one test does
    // not overwrite the first.
    const std::string address = "Test/" + std::to_string(++m_templateCount) + ".prefab";
    WriteAsset(address, json);
    return Scene.Instantiate(*Assets.Require<ObjectTemplate>(address));
}

SceneObject& UiStage::BuildCanvas(std::string_view children)
{
    return Build(R"({"components": [{"type": "Canvas"}], "children": [)" + std::string(children) + "]}");
}

void UiStage::Hover(Vec2 position)
{
    Scene.Input().InjectMouseMove(position);
    RunFrames();
}

void UiStage::Click(Vec2 position)
{
    Scene.Input().InjectClick(position);
    RunFrames(2);
}

void UiStage::Drag(Vec2 from, Vec2 to)
{
    Hover(from);
    Scene.Input().InjectKey(Key::MouseLeft, true);
    RunFrames();
    // Step 10 lands exactly on the end point, and the release follows with no idle frame between.
    for (int step = 1; step <= 10; ++step)
        Hover(glm::mix(from, to, static_cast<float>(step) / 10));
    Scene.Input().InjectKey(Key::MouseLeft, false);
    RunFrames();
}

void UiStage::Type(Key key)
{
    Scene.Input().InjectKey(key, true);
    Scene.Input().InjectKey(key, false);
    RunFrames(2);
}

void UiStage::Type(std::string_view text)
{
    Scene.Input().InjectText(text);
    RunFrames();
}

} // namespace ZEVO::Testing
