// Decides the size the camera renders at from the resolution level, and the picture effects applied before it is shown.
// The level's default is worked out here too; the shell's settings hold a stored level to that same bound
// (`PlayerSettings::MaximumResolutionLevel`, Game/Shell/Kernel/PlayerSettings.cpp).

#include "Engine/Presentation/Renderers/Screen/PostEffects.h"

#include "Engine/Assets/AssetLoader.h"
#include "Engine/Assets/DeviceProfile.h"
#include "Engine/Presentation/Renderers/Framework/MasterMesh.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/Preferences.h"
#include "Platform/Graphics/Graphics.h"
#include "Platform/Scene/Assets/Fields.h"
#include "Platform/Scene/Scene.h"

#include <algorithm>

namespace ZEVO::Engine::Presentation {

using namespace Platform;

namespace {

/// The smallest picture with the screen's shape that has the level's pixels both ways, but no larger than the screen.
glm::ivec2 TextureSizeFor(glm::ivec2 screen, int level)
{
    constexpr glm::ivec2 TargetResolution[] = {{800, 480}, {960, 540}, {1280, 720}};
    if (level < 0 || level >= std::ssize(TargetResolution)) {
        Log::Error("There is no resolution level {}.", level);
        return screen;
    }
    const glm::ivec2 landscape = TargetResolution[level];
    const glm::ivec2 target = screen.x < screen.y ? glm::ivec2(landscape.y, landscape.x) : landscape;
    const int axis = target.x * screen.y >= target.y * screen.x ? 0 : 1;
    return target[axis] >= screen[axis] || screen[axis] < 1 ? screen : screen * target[axis] / screen[axis];
}

} // namespace

void PostEffects::Describe(Fields& fields)
{
    fields.Add("PostEffectMat", PostEffectMat);
}

void PostEffects::OnStart()
{
    Scene& scene = GetScene();
    // A material that the level has chosen goes before the default.
    StartRoutine(Assets::AssetLoader::Of(scene).LoadAsset<Material>(
        "Assets/Bundles/Terrain/Materials/PostEffect.mat",
        [this](std::shared_ptr<Material> loaded) { PostEffectMat = PostEffectMat ? PostEffectMat : loaded; }));

    UseTempRt = !Assets::DeviceProfile::Of(scene).IsLowMemoryMachine();
    // Without instancing the device is taken for a weak one.
    const int defaultLevel = UseTempRt && UseInstancing(scene) ? 2 : 1;
    CurrentResolutionLevel = scene.Service<Preferences>().GetInt("settings_resolution_level", defaultLevel);
    MakeTexture(TextureSizeFor(scene.Screen().Size(), CurrentResolutionLevel));
}

Routine PostEffects::LoadPostEffectMaterial(std::string path)
{
    return Assets::AssetLoader::Of(GetScene())
        .LoadAsset<Material>(std::move(path), [self = Handle(*this)](std::shared_ptr<Material> loaded) {
            self->PostEffectMat = std::move(loaded);
        });
}

void PostEffects::MakeTexture(glm::ivec2 size)
{
    if (!UseTempRt || size.x < 1 || size.y < 1)
        return;
    m_customRenderTexture = std::make_shared<RenderTexture>(size.x, size.y, DepthBuffer::DepthAndStencil);
    m_screenSize = GetScene().Screen().Size();
}

void PostEffects::OnLateUpdate()
{
    if (const glm::ivec2 screen = GetScene().Screen().Size(); screen != m_screenSize || !m_customRenderTexture)
        MakeTexture(screen);
}

std::function<void()> PostEffects::UpdateCamTexture(std::function<void(const Picture&)> callback)
{
    return [this, callback = std::move(callback)] {
        Graphics& graphics = GetScene().Service<Graphics>();
        const Picture& target = Object().Get<Camera>()->Target;
        if (const Picture& screen = graphics.Screen(); !m_screenTarget || m_screenTarget->Size() != screen->Size())
            m_screenTarget = std::make_shared<RenderTexture>(screen->Width(), screen->Height());
        graphics.Blit(target ? target : graphics.Screen(), m_screenTarget);
        callback(m_screenTarget);
    };
}

void PostEffects::OnPreRender(Graphics&)
{
    static const Perfetto::NameId cameraRender = Perfetto::RegisterName("Camera.Render");
    static const Perfetto::PerfettoPresentationMarker marker("PostEffects.OnPreRender");
    Perfetto::EventBegin(Perfetto::Stream::Presentation, 0, cameraRender,
                         {{Perfetto::Constants::Frame, GetScene().Time().FrameCount}});
    const auto slice = marker.Auto();
    if (!m_customRenderTexture)
        return;
    for (const std::function<void()>& callback : std::exchange(OnPreRenderCalled, {}))
        callback();
    Object().Get<Camera>()->Target = m_customRenderTexture;
}

/// Behind other image effects the picture is not ready after the objects are drawn, so this joins their chain.
bool PostEffects::ProcessesImage() const
{
    return std::ranges::any_of(Object().Components(), [](const Component* component) {
        const auto* effect = dynamic_cast<const CameraEffect*>(component);
        return effect && !dynamic_cast<const PostEffects*>(effect) && effect->IsRunning() && effect->ProcessesImage();
    });
}

void PostEffects::OnPostRender(Graphics& graphics)
{
    if (!ProcessesImage())
        Present(graphics);
}

void PostEffects::ProcessImage(Graphics& graphics, const Picture& source, const Picture& destination)
{
    graphics.Blit(source, destination);
    Present(graphics);
}

void PostEffects::Present(Graphics& graphics)
{
    static const Perfetto::PerfettoPresentationMarker marker("PostEffects.OnPostRender");
    if (const auto slice = marker.Auto(); m_customRenderTexture) {
        Object().Get<Camera>()->Target = nullptr;
        graphics.Blit(m_customRenderTexture, nullptr, PostEffectMat);
    }
    Perfetto::EventEnd(Perfetto::Stream::Presentation, 0);
}

} // namespace ZEVO::Engine::Presentation
