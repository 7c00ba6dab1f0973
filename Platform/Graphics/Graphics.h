#pragma once

// The scene's drawing service: shaders, materials, temporary targets and the frame's passes. Graphics.cpp runs the
// frame, CameraRendering.cpp one camera.

#include "Platform/Graphics/Components/Light.h"
#include "Platform/Graphics/Devices/GraphicsDevice.h"

#include <functional>
#include <map>

namespace ZEVO::Platform {

class AssetCatalogue;
class Overlay;
class Renderer;

/// Teaches a catalogue the files and components of this library. A `Graphics` does so itself; this is for code that
/// reads meshes and templates without drawing.
void AddGraphicsAssetTypes(AssetCatalogue& assets);

/// Draws a scene: its cameras in order of depth, then its overlays. Provide it to the scene before making objects;
/// components find it with `GetScene().Service<Graphics>()`. Renderers in a scene without one simply stay unseen.
class Graphics {
public:
    Graphics(std::unique_ptr<GraphicsDevice> device, AssetCatalogue& assets);
    ~Graphics();

    GraphicsDevice& Device() const { return *m_device; }

    /// Null when there is no such shader.
    std::shared_ptr<Shader> FindShader(std::string_view name);
    /// A missing shader is logged, and gives a material that draws nothing.
    std::shared_ptr<Material> CreateMaterial(std::string_view shaderName);
    /// The same material for all who ask.
    const std::shared_ptr<Material>& SharedMaterial(std::string_view shaderName);
    const std::shared_ptr<Texture>& BlackTexture() const { return m_black; }

    /// What every shader sees, unless a draw or its material sets the same name.
    PropertyBlock& Globals() { return m_globals; }
    Color AmbientLight{0.45f, 0.45f, 0.45f, 1};
    /// The size of the shadow map of a light that leaves it to the quality setting.
    LightShadowResolution ShadowQuality = LightShadowResolution::High;
    /// Off, no light draws a shadow map, whatever its own setting.
    bool RealTimeShadows = true;

    // Queued for the cameras of this frame; from `Renderer::Submit`, for the camera that asks.

    void Draw(const DrawCall& call) { DrawInstanced(call, {&call.Transform, 1}); }
    /// One draw call, however many instances there are.
    void DrawInstanced(const DrawCall& call, std::span<const Mat4> transforms) { m_queue.Add(call, transforms); }

    // Carried out at once.

    /// Draws into the target and with the view of the overlay or the `CameraEffect::OnPostRender` that calls it.
    void DrawNow(const DrawCall& call);
    /// Lets the device catch up with what was drawn before the last call: for an overlay that draws in many pieces.
    void CatchUp() { m_device->CatchUp(); }
    /// Fills `destination`, or the screen if that is null, with `source`. A material gets `source` as "_MainTex".
    void Blit(std::shared_ptr<Texture> source, std::shared_ptr<RenderTexture> destination,
              std::shared_ptr<const Material> material = nullptr, int pass = 0);
    /// Renders one camera, enabled or not.
    void Render(Camera& camera);
    /// Reads a texture, or the screen if that is null. The screen is opaque.
    Image ReadPixels(const std::shared_ptr<RenderTexture>& target = nullptr);

    /// What the window shows. It keeps the last frame until a camera draws over it, and is replaced on a resize.
    const std::shared_ptr<RenderTexture>& Screen() const { return m_screen; }
    /// A texture with any old content, which returns to a pool when the last reference is dropped.
    std::shared_ptr<RenderTexture> Temporary(int width, int height, DepthBuffer depth = DepthBuffer::None);

    /// The draw step of the scene's frame.
    void RenderFrame(Scene& scene);

    /// Sees every command as it goes to the device: for statistics and tests.
    std::function<void(const DrawCommand&)> DrawObserver;

private:
    friend class Camera;
    friend class Light;
    friend class Overlay;
    friend class Renderer;

    struct SortedCommand {
        int Queue, Order;
        float Nearness;
        std::size_t Index;

        auto operator<=>(const SortedCommand&) const = default;
    };

    void FitScreen(Scene& scene);
    void RenderObjects(Camera& camera, std::shared_ptr<RenderTexture> target);
    void GatherCommands(const Camera& camera);
    void RenderShadows();
    void RenderOverlays();
    void PublishView(const Mat4& view, const Mat4& projection, Vec3 position);
    void PublishLights();
    void Execute(RenderPass pass, std::span<const DrawCommand* const> commands = {});
    void ExecuteOne(const DrawCall& call, std::shared_ptr<RenderTexture> target);

    std::unique_ptr<GraphicsDevice> m_device;
    AssetCatalogue& m_assets;
    std::map<std::string, std::shared_ptr<Shader>, std::less<>> m_shaders;
    std::map<std::string, std::shared_ptr<Material>, std::less<>> m_sharedMaterials;
    std::shared_ptr<Texture> m_black;
    std::shared_ptr<Mesh> m_screenQuad;
    std::shared_ptr<RenderTexture> m_screen, m_currentTarget, m_shadowMap;
    std::vector<std::shared_ptr<RenderTexture>> m_temporaries, m_idleTemporaries;
    PropertyBlock m_globals;

    // The enabled components, in the order in which they were enabled.
    std::vector<Camera*> m_cameras;
    std::vector<Light*> m_lights;
    std::vector<Renderer*> m_renderers;
    std::vector<Overlay*> m_overlays;

    DrawList m_queue, m_immediate;
    // Working memory.
    std::vector<Camera*> m_cameraOrder;
    std::vector<Overlay*> m_overlayOrder;
    std::vector<SortedCommand> m_sorted;
    std::vector<const DrawCommand*> m_visible, m_casters;
    PropertyBlock m_blitProperties;
};

} // namespace ZEVO::Platform
