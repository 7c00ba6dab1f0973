#pragma once

// The camera and camera-effect components; what they draw is gathered in CameraRendering.cpp.

#include "Platform/Graphics/Resources/Material.h"
#include "Platform/Graphics/Resources/Texture.h"
#include "Platform/Scene/Component.h"
#include "Platform/Scene/Layers.h"

#include <array>

namespace ZEVO::Platform {

class Graphics;

enum class CameraClear { SolidColor, DepthOnly, Nothing };

std::span<const std::string_view> EnumNames(CameraClear);

/// Looks along its object's z axis, and renders every frame while it is enabled. Its geometry needs no `Graphics`.
class Camera : public Component {
public:
    /// The first enabled camera that is marked `IsMain`, or null.
    static Camera* Main(const Scene& scene);

    bool IsMain = false;
    /// Cameras of lower depth render first.
    float Depth = 0;
    CameraClear Clear = CameraClear::SolidColor;
    Color BackgroundColor = Color::Black;
    LayerMask CullingMask = AllLayers;
    /// Null for the screen.
    std::shared_ptr<RenderTexture> Target;

    bool Orthographic = false;
    /// Half the height that an orthographic camera sees.
    float OrthographicSize = 5;
    /// Vertical, in degrees.
    float FieldOfView = 60;
    float NearClip = 0.3f;
    float FarClip = 1000;

    /// Draws everything with `shader`, or as usual again if that is null. With a `tag`, only those objects are drawn
    /// whose own shader has the same value for it as `shader`.
    void SetReplacementShader(std::shared_ptr<const Shader> shader, std::string tag = {});
    const Material* Replacement() const { return m_replacement.get(); }
    const std::string& ReplacementTag() const { return m_replacementTag; }

    /// The size of the target, which is what "screen" means below.
    Vec2 PixelSize() const;
    float Aspect() const;
    /// From the world to the camera's own left-handed space, in which z is the distance ahead.
    Mat4 ViewMatrix() const;
    /// From there to GL's clip space.
    Mat4 ProjectionMatrix() const;

    /// x and y run from 0 to 1 across the view, and z is the distance ahead.
    Vec3 WorldToViewport(Vec3 point) const;
    Vec3 ViewportToWorld(Vec3 point) const;
    /// The same in pixels.
    Vec3 WorldToScreen(Vec3 point) const { return WorldToViewport(point) * Vec3(PixelSize(), 1); }
    Vec3 ScreenToWorld(Vec3 point) const { return ViewportToWorld(point / Vec3(PixelSize(), 1)); }
    /// Starts on the near plane.
    Ray ViewportRay(Vec2 point) const;
    Ray ScreenRay(Vec2 pixel) const { return ViewportRay(pixel / PixelSize()); }
    /// In the camera's space: bottom left, top left, top right, bottom right.
    std::array<Vec3, 4> FrustumCorners(float distance) const;
    /// False only if a box in the world is certainly out of view.
    bool MaySee(const Bounds& bounds) const;

    void Describe(Fields& fields) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Vec2 HalfExtent(float distance) const;

    Graphics* m_graphics = nullptr;
    std::shared_ptr<Material> m_replacement;
    std::string m_replacementTag;
};

/// Takes part in the rendering of the camera on the same object, in component order.
class CameraEffect : public Component {
public:
    /// May still change the camera's target.
    virtual void OnPreRender(Graphics&) {}
    /// The objects are drawn; `Graphics::DrawNow` adds to the picture.
    virtual void OnPostRender(Graphics&) {}

    /// When true, the camera renders into a texture and `ProcessImage` has to fill `destination` from it. Shaders find
    /// the depth in "CameraDepthTexture".
    virtual bool ProcessesImage() const { return false; }
    virtual void ProcessImage(Graphics&, const std::shared_ptr<RenderTexture>& /*source*/,
                              const std::shared_ptr<RenderTexture>& /*destination*/)
    {}
};

} // namespace ZEVO::Platform
