/*
 * Sets up a game interface in a test scene and turns laid-out frames into text that tests can
 * compare. The constructor loads the level, instantiates the manager from its template, takes the
 * host from it and only then hands the level over. BuildXml adds frames under the host's root, and
 * ById and DescribeChildren read the result.
 */
#include "Tests/Engine/UI/GameUi/Support/HudStage.h"

#include "Platform/Scene/Assets/ObjectTemplate.h"
#include "Platform/Ui/Canvas/Canvas.h"
#include "Platform/Ui/Canvas/RectTransform.h"

#include <fmt/core.h>

namespace ZEVO::Testing {

using namespace Engine::UI;
using namespace Platform;

namespace {

UiManager& CreateManager(Scene& scene)
{
    // The template can be required only once its asset types are registered.
    AddGameUiAssetTypes(scene.Assets());
    SceneObject& hud = scene.Instantiate(*scene.Assets().Require<ObjectTemplate>(UiManager::TemplateAddress));
    hud.Get<Canvas>()->SetScaler({});
    return *hud.Get<UiManager>();
}

} // namespace

HudStage::HudStage(Backend backend, int width, int height, std::string_view definitions)
    : UiStage(backend, width, height), Level(LoadSharedData(definitions)), Manager(CreateManager(Scene)),
      Host(Manager.GetInGameUi(false))
{
    Manager.SetLevel(Level.get());
}

Frame& HudStage::BuildXml(std::string_view xml)
{
    std::string error;
    const FramePtr root = Host.Xml.BuildRaw(Host.GetRoot(), "Test", xml, error);
    if (!error.empty())
        throw std::runtime_error(error);
    RunFrames();
    return *root;
}

Frame& ById(const Frame& root, std::string_view id)
{
    // Throws if the frame was not built with a table of ids.
    return *root.XmlChildren.value().At(id);
}

std::string DescribeChildren(const Frame& parent)
{
    const Rect outer = RectOf(*parent.Object()).ScreenRect();
    std::string text;
    for (const FramePtr& child : parent.Children()) {
        if (!child->ActiveSelf())
            continue;
        const Rect rect = RectOf(*child->Object()).ScreenRect();
        // Screen y grows upwards, so the distance from the top is the difference of the upper
        // edges. Adding 0.0f turns a rounded -0 into 0, which would otherwise print as "-0".
        const Vec4 box =
            glm::round(100.0f * Vec4(rect.X - outer.X, outer.Max().y - rect.Max().y, rect.Size())) / 100.0f + 0.0f;
        text += fmt::format("[{:g},{:g} {:g}x{:g}]", box.x, box.y, box.z, box.w);
    }
    return text;
}

} // namespace ZEVO::Testing
