// Decides a frame's drawing: every camera, then the overlays in their sorting order (`Graphics::RenderFrame`); one
// camera's passes are in CameraRendering.cpp.

#include "Platform/Graphics/Graphics.h"

#include "Platform/Core/Log.h"
#include "Platform/Graphics/Components/Camera.h"
#include "Platform/Graphics/Components/Renderer.h"
#include "Platform/Graphics/Files/ShaderFile.h"
#include "Platform/Scene/Assets/AssetCatalogue.h"
#include "Platform/Scene/Scene.h"

#include <algorithm>

namespace ZEVO::Platform {

namespace {

/// A stable sort of a few items that allocates nothing.
template <typename T, typename Key>
void CopyInOrder(const std::vector<T*>& items, std::vector<T*>& ordered, Key key)
{
    // Clearing keeps the capacity, so memory is needed only when the list outgrows its earlier
    // size. `upper_bound` puts an item after those with an equal key: keys 2, 1, 2 come out as 1,
    // 2, 2 with the two 2s in their old order.
    ordered.clear();
    for (T* item : items)
        ordered.insert(std::ranges::upper_bound(ordered, std::invoke(key, item), {}, key), item);
}

} // namespace

Graphics::Graphics(std::unique_ptr<GraphicsDevice> device, AssetCatalogue& assets)
    : m_device(std::move(device)), m_assets(assets), m_black(MakeSolidTexture(Color::Clear)),
      m_screenQuad(std::make_shared<Mesh>()),
      m_screen(std::make_shared<RenderTexture>(1, 1, DepthBuffer::DepthAndStencil))
{
    // The corners span clip space from -1 to 1, so under the identity matrix that `Blit` sets, the
    // quad covers the whole target.
    m_screenQuad->AddQuad({-1, -1, 0}, {-1, 1, 0}, {1, 1, 0}, {1, -1, 0});
    AddGraphicsAssetTypes(assets);
}

Graphics::~Graphics() = default;

std::shared_ptr<Shader> Graphics::FindShader(std::string_view name)
{
    auto known = m_shaders.find(name);
    // Whatever `Load` returns is kept, null included, so a missing shader is not looked up again.
    if (known == m_shaders.end())
        known = m_shaders.emplace(name, m_assets.Load<Shader>(ShaderAddress(name))).first;
    return known->second;
}

std::shared_ptr<Material> Graphics::CreateMaterial(std::string_view shaderName)
{
    auto material = std::make_shared<Material>(FindShader(shaderName));
    material->Name = shaderName;
    if (!material->GetShader())
        Log::Error("There is no shader at {}.", ShaderAddress(shaderName));
    return material;
}

// Every caller gets the same material, so a change to it shows wherever it is used.
// `CreateMaterial` makes a separate one.
const std::shared_ptr<Material>& Graphics::SharedMaterial(std::string_view shaderName)
{
    auto known = m_sharedMaterials.find(shaderName);
    if (known == m_sharedMaterials.end())
        known = m_sharedMaterials.emplace(shaderName, CreateMaterial(shaderName)).first;
    return known->second;
}

void Graphics::Execute(RenderPass pass, std::span<const DrawCommand* const> commands)
{
    pass.Globals = &m_globals;
    // Set for each pass, since targets differ in size. It holds the size and its inverse: 800 x
    // 600 gives (800, 600, 1/800, 1/600).
    m_globals.SetVector("TargetSize", Vec4(pass.Target->Size(), 1.0f / pass.Target->Size()));
    if (DrawObserver) {
        for (const DrawCommand* command : commands)
            DrawObserver(*command);
    }
    m_device->Execute(pass, commands);
}

void Graphics::ExecuteOne(const DrawCall& call, std::shared_ptr<RenderTexture> target)
{
    m_immediate.Add(call, {&call.Transform, 1});
    // If `Add` put nothing in the list, nothing is drawn. `command` points into the list, so
    // `Truncate` must wait until the pass has run.
    if (m_immediate.size() > 0) {
        const DrawCommand* const command = &m_immediate[m_immediate.size() - 1];
        Execute({target ? std::move(target) : m_screen}, {&command, 1});
    }
    m_immediate.Truncate();
}

void Graphics::DrawNow(const DrawCall& call)
{
    ExecuteOne(call, m_currentTarget);
}

void Graphics::Blit(std::shared_ptr<Texture> source, std::shared_ptr<RenderTexture> destination,
                    std::shared_ptr<const Material> material, int pass)
{
    // A null destination means the screen. The nested call cannot come back here: `source` is
    // still held, so `Temporary` does not hand out that same texture.
    if (source == (destination ? destination : m_screen)) {
        // A texture cannot be read while it is drawn into.
        const std::shared_ptr<RenderTexture> copy = Temporary(source->Width(), source->Height());
        Blit(source, copy);
        source = copy;
    }
    if (!material || !material->GetShader())
        material = SharedMaterial("Blit");
    m_blitProperties.SetTexture(Property::MainTexture, std::move(source));
    m_blitProperties.SetMatrix("ViewProjection", IdentityMatrix);
    m_blitProperties.SetDepth(Comparison::Off, false);
    m_blitProperties.SetCull(CullMode::Off);
    ExecuteOne({.Mesh = m_screenQuad, .Material = std::move(material), .Properties = &m_blitProperties, .Pass = pass},
               std::move(destination));
    // The block serves every `Blit`, so it is emptied for the next one, but only after the draw
    // that points to it.
    m_blitProperties.Clear();
}

Image Graphics::ReadPixels(const std::shared_ptr<RenderTexture>& target)
{
    Image image = m_device->ReadPixels(target ? target : m_screen);
    // The screen is returned opaque, whatever alpha was drawn: bytes 3, 7, 11 and so on become
    // 255. A target passed by the caller keeps its alpha.
    for (std::size_t alpha = 3; !target && alpha < image.Rgba.size(); alpha += 4)
        image.Rgba[alpha] = 255;
    return image;
}

std::shared_ptr<RenderTexture> Graphics::Temporary(int width, int height, DepthBuffer depth)
{
    width = std::max(width, 1);
    height = std::max(height, 1);
    const auto fits = [&](const std::shared_ptr<RenderTexture>& texture) {
        // A count of 1 means that only the list holds the texture, so a caller keeps one reserved
        // by holding its pointer. The count must be tested first: an entry moved out of
        // `m_idleTemporaries` is null, with a count of 0, and must not be dereferenced.
        return texture.use_count() == 1 && texture->Width() == width && texture->Height() == height &&
               !texture->Depth() == (depth == DepthBuffer::None);
    };
    if (const auto used = std::ranges::find_if(m_temporaries, fits); used != m_temporaries.end())
        return *used;
    if (const auto idle = std::ranges::find_if(m_idleTemporaries, fits); idle != m_idleTemporaries.end())
        return m_temporaries.emplace_back(std::move(*idle));
    return m_temporaries.emplace_back(std::make_shared<RenderTexture>(width, height, depth));
}

void Graphics::FitScreen(Scene& scene)
{
    const int width = std::max(1, scene.Screen().Width), height = std::max(1, scene.Screen().Height);
    // The texture is replaced only when the size changes. A window of no size still gets 1 x 1.
    if (m_screen->Width() != width || m_screen->Height() != height)
        m_screen = std::make_shared<RenderTexture>(width, height, DepthBuffer::DepthAndStencil);
}

void Graphics::RenderFrame(Scene& scene)
{
    // This comes first, because a replaced screen must be in place before anything is drawn into
    // it.
    FitScreen(scene);
    m_globals.SetFloat("Time", static_cast<float>(scene.Time().Now));
    // When every camera has a target of its own, or there are no cameras, the screen is cleared to
    // black here instead of keeping the last frame.
    if (std::ranges::all_of(m_cameras, [](const Camera* camera) { return camera->Target != nullptr; }))
        Execute({.Target = m_screen, .ClearColor = Color::Black});

    CopyInOrder(m_cameras, m_cameraOrder, &Camera::Depth);
    for (Camera* camera : m_cameraOrder) {
        if (camera->IsRunning())
            Render(*camera);
    }
    m_queue.Truncate();
    RenderOverlays();
    m_device->Present(m_screen);

    // A temporary texture that goes unused for a whole frame is freed.
    m_idleTemporaries.clear();
    // This frame's textures become the idle ones, which `Temporary` may take back during the next
    // frame. Those not taken are freed at its end.
    m_idleTemporaries.swap(m_temporaries);
}

// Overlays are placed in pixels of the screen: at a width of 800, x = 0 maps to -1, 400 to 0 and
// 800 to 1.
void Graphics::RenderOverlays()
{
    // Pixels to clip space. Depth is dropped, so that a tilted widget is not clipped.
    const Mat4 projection = Compose({-1, -1, 0}, NoRotation, Vec3(2.0f / m_screen->Size(), 0));
    CopyInOrder(m_overlays, m_overlayOrder, &Overlay::SortingOrder);
    // One pass without commands clears the depth that the cameras left and keeps their colours.
    if (!m_overlays.empty())
        Execute({.Target = m_screen, .ClearDepth = true});
    for (Overlay* overlay : m_overlayOrder) {
        // The view is published anew for each overlay, so one that an earlier overlay set does not
        // carry over.
        PublishView(IdentityMatrix, projection, {});
        if (overlay->IsRunning())
            RunGuarded(*overlay, [&] { overlay->DrawOverlay(*this); });
    }
}

} // namespace ZEVO::Platform
