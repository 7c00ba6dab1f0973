#pragma once

// Effects that a scene can put on a camera. One that lacks its shader or materials passes the picture on unchanged.

#include "Platform/Graphics/Components/Camera.h"

namespace ZEVO::Engine::Terrain {

class ImageEffect : public Platform::CameraEffect {
public:
    using Picture = std::shared_ptr<Platform::RenderTexture>;

    bool ProcessesImage() const final { return true; }
};

/// Distance fog, worked out from the depth buffer by a shader such as "Effect/DeferredFog".
class DeferredFogEffect : public ImageEffect {
public:
    std::shared_ptr<Platform::Shader> DeferredFog;

    void ProcessImage(Platform::Graphics& graphics, const Picture& source, const Picture& destination) override;
    void Describe(Platform::Fields& fields) override;

private:
    std::shared_ptr<Platform::Material> m_fogMaterial;
};

/// Adds a blurred, smaller copy to the picture. "Effect/GlowBlur" and "Effect/GlowAdd" fit its materials.
class QuickGlow : public ImageEffect {
public:
    std::shared_ptr<Platform::Material> BlurMaterial;
    std::shared_ptr<Platform::Material> AddMaterial;
    int Iterations = 0;
    int DownRes = 0; ///< How often the resolution is halved.
    float Size = 0;
    float Intensity = 0;

    /// Hands `Size` and `Intensity` to the materials.
    void OnSettingsEdited();

    void ProcessImage(Platform::Graphics& graphics, const Picture& source, const Picture& destination) override;
    void Describe(Platform::Fields& fields) override;
};

/// One pass of a material over the picture.
class SimpleBlur : public ImageEffect {
public:
    std::shared_ptr<Platform::Material> Background;

    void ProcessImage(Platform::Graphics& graphics, const Picture& source, const Picture& destination) override;
    void Describe(Platform::Fields& fields) override;
};

/// While enabled, its camera draws everything with one shader, such as "Effect/Overdraw".
class ReplacementShaderEffect : public Platform::Component {
public:
    std::shared_ptr<Platform::Shader> ReplacementShader;
    Platform::Color OverDrawColor;

    /// Publishes the colour as "_OverDrawColor".
    void OnSettingsEdited();

    void Describe(Platform::Fields& fields) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace ZEVO::Engine::Terrain
