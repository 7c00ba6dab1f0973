// Lists this library's components for templates and scenes.

#include "Engine/Presentation/Renderers/RendererAssetTypes.h"

#include "Engine/Presentation/Renderers/Map/DotRenderingManager.h"
#include "Engine/Presentation/Renderers/Screen/BackgroundQuad.h"
#include "Engine/Presentation/Renderers/Screen/BlurScreen.h"
#include "Engine/Presentation/Renderers/Shadows/ShadowCamera.h"
#include "Engine/Presentation/Renderers/SimpleRotation.h"
#include "Engine/Presentation/Renderers/Splines/SplineManager.h"
#include "Engine/Presentation/Renderers/Sprites/SpriteAnimation.h"
#include "Engine/Presentation/Renderers/Weather/WeatherManager.h"
#include "Platform/Scene/Assets/AssetCatalogue.h"

namespace ZEVO::Engine::Presentation {

// Registers each component type of this library with the asset catalogue under a fixed name,
// through which templates and scenes can refer to it.
void AddRendererAssetTypes(Platform::AssetCatalogue& assets)
{
    // The name is a string apart from the C++ type, so renaming a class does not change it.
    // Changing the string would cut off the assets that use the old name.
    assets.AddComponentType<BackgroundQuad>("BackgroundQuad");
    assets.AddComponentType<BlurScreen>("BlurScreen");
    // This type has no include of its own here; its declaration comes in with the screen headers,
    // which use its `Picture`.
    assets.AddComponentType<PostEffects>("PostEffects");
    assets.AddComponentType<ShadowCamera>("ShadowCamera");
    assets.AddComponentType<SimpleRotation>("SimpleRotation");
    assets.AddComponentType<SplineManager>("SplineManager");
    assets.AddComponentType<DotRenderingManager>("DotRenderingManager");
    assets.AddComponentType<SpriteAnimation>("SpriteAnimation");
    assets.AddComponentType<WeatherManager>("WeatherManager");
    assets.AddComponentType<WeatherParticleMeshGenerator>("WeatherParticleMeshGenerator");
}

} // namespace ZEVO::Engine::Presentation
