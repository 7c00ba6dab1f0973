// Builds the developer's multiplayer scene and opens the developer's scenes; see MultiplayerTest.h.
#include "Game/Shell/Home/MultiplayerTest.h"

#include "Game/Online/Multiplayer/MultiplayerFacade.h"
#include "Game/Shell/Home/DeveloperOverlays.h"
#include "Game/Shell/Kernel/ShellScenes.h"
#include "Platform/Scene/Assets/Fields.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Ui/Canvas/Canvas.h"
#include "Platform/Ui/Canvas/RectTransform.h"
#include "Platform/Ui/Events/EventSystem.h"
#include "Platform/Ui/Widgets/InputField.h"

#include <imgui.h>

namespace ZEVO::Tolvane {

using namespace Platform;

namespace {

/// The scenes that the developer's switches lead to.
constexpr std::string_view DeveloperSceneNames[] = {MultiplayerTest::SceneName};

} // namespace

// Puts together a canvas with one centred text field and stores that field in the component's
// handle, which is also listed as a field under the name "Input". Scene switching is separate from
// this: a name is checked against the scene service both when its button is drawn and when the
// scene is opened, so one that the service lacks is neither offered nor loaded.
void MultiplayerTest::Describe(Fields& fields)
{
    fields.Add("Input", Input);
}

void BuildMultiplayerTestScene(Scene& scene)
{
    scene.Create("EventSystem").Add<EventSystem>();
    SceneObject& root = scene.Create(std::string(MultiplayerTest::SceneName));
    root.Add<Canvas>();
    auto& test = root.Add<MultiplayerTest>();

    SceneObject& field = root.CreateChild(std::string(MultiplayerManagerX::PlayerIdInputField));
    RectTransform& fieldRect = RectOf(field);
    // Equal anchors at the parent's middle leave the size to the delta, 320 by 48, while the
    // label's anchors run from 0 to 1 and span the field.
    fieldRect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    fieldRect.SetSizeDelta({320, 48});
    auto& input = field.Add<InputField>();
    SceneObject& text = field.CreateChild("Text");
    RectOf(text).SetAnchors({0, 0}, {1, 1});
    input.TextLabel = text.Add<Label>();
    test.Input = input;
    AddDeveloperTools(scene);
}

bool DeveloperScenes::Open(Scene& scene, std::string_view name)
{
    const ShellScenes* const scenes = scene.FindService<ShellScenes>();
    // A missing service counts as an unknown name.
    if (!scenes || !scenes->Has(name))
        return false;
    scene.Load(std::string(name));
    return true;
}

void DeveloperScenes::DrawButtons(Scene& scene)
{
    const ShellScenes* const scenes = scene.FindService<ShellScenes>();
    if (!scenes)
        return;
    ImGui::TextUnformatted("Developer scenes:");
    for (const std::string_view name : DeveloperSceneNames) {
        ImGui::SameLine();
        // The copy gives ImGui the null-terminated label that a string_view does not promise.
        if (scenes->Has(name) && ImGui::Button(std::string(name).c_str()))
            Open(scene, name);
    }
}

} // namespace ZEVO::Tolvane
