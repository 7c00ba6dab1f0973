/*
 * Sets up a lit scene for renderer tests and lets them drive it: load routines are stepped between
 * frames, and the draws of the last frame are read back by shader name.
 */
#include "Tests/Engine/Presentation/Renderers/Support/RendererStage.h"

#include "Engine/Presentation/Renderers/AssetCollectionLoader.h"
#include "Engine/Presentation/Renderers/RendererAssetTypes.h"
#include "Platform/Graphics/Components/Light.h"

namespace ZEVO::Testing {

using namespace Platform;
using namespace Engine::Presentation;

RendererStage::RendererStage(Backend backend, int width, int height)
    : TestStage(backend, width, height), MainCamera(AddMainCamera({0, 6, -8}, {0, 0, 0}))
{
    AddRendererAssetTypes(Assets);
    MainCamera.FieldOfView = 35;
    MainCamera.BackgroundColor = {0.45f, 0.62f, 0.35f, 1};
    Light& sun = Scene.Create("Sun").Add<Light>();
    sun.Object().SetRotation(FromEuler({50, 30, 0}));
    sun.Intensity = 0.65f;
}

void RendererStage::Finish(Routine routine)
{
    // The step comes first, so a routine that ends at once costs no frame.
    while (routine.Step())
        RunFrames();
}

void RendererStage::WriteCollection(const std::string& lists) const
{
    // `lists` follows a comma, so it must hold at least one member, or the JSON is malformed.
    WriteAsset(AnimationModelCollection::AssetPath, R"({"type": "AnimationModelCollection", )" + lists + "}");
}

std::vector<int> RendererStage::BatchSizes(std::string_view shaderName) const
{
    std::vector<int> sizes;
    for (const DrawCommand& command : Drawn) {
        if (command.Call.Material->GetShader()->Name == shaderName)
            sizes.push_back(static_cast<int>(command.Transforms.size()));
    }
    return sizes;
}

} // namespace ZEVO::Testing
