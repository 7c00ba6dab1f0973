#pragma once

#include "Platform/Graphics/Components/Camera.h"

namespace ZEVO::Engine::Presentation {

/// Makes its camera render into a texture, smaller than the screen as the setting "settings_resolution_level" says, and
/// copies that to the screen through a material. A machine with little memory renders straight to the screen.
class PostEffects : public Platform::CameraEffect {
public:
    using Picture = std::shared_ptr<Platform::RenderTexture>;

    /// Without one, the default is loaded at the start.
    std::shared_ptr<Platform::Material> PostEffectMat;
    int CurrentResolutionLevel = 2;
    bool UseTempRt = true;
    /// Run once, before the camera next renders into its texture.
    std::vector<std::function<void()>> OnPreRenderCalled;

    /// What the camera last rendered.
    const Picture& OutputTexture() const { return m_customRenderTexture; }
    /// The last capture made through `UpdateCamTexture`.
    const Picture& OutputTextureWithUI() const { return m_screenTarget; }

    /// Gives a callback for `OnPreRenderCalled` that captures the screen as it was last shown, UI included.
    std::function<void()> UpdateCamTexture(std::function<void(const Picture&)> callback);
    Platform::Routine LoadPostEffectMaterial(std::string path);

    void OnPreRender(Platform::Graphics& graphics) override;
    void OnPostRender(Platform::Graphics& graphics) override;
    bool ProcessesImage() const override;
    void ProcessImage(Platform::Graphics& graphics, const Picture& source, const Picture& destination) override;
    void Describe(Platform::Fields& fields) override;

protected:
    void OnStart() override;
    void OnLateUpdate() override;

private:
    void MakeTexture(glm::ivec2 size);
    void Present(Platform::Graphics& graphics);

    Picture m_customRenderTexture;
    Picture m_screenTarget;
    glm::ivec2 m_screenSize{0};
};

} // namespace ZEVO::Engine::Presentation
