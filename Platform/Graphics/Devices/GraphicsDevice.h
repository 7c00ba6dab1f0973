#pragma once

// The interface between `Graphics` and a device: GL (GlDevice.cpp) or none (`NullDevice`).

#include "Platform/Graphics/DrawList.h"
#include "Platform/Graphics/Resources/Texture.h"

namespace ZEVO::Platform {

/// A target, and what holds for all that is drawn into it in one go.
struct RenderPass {
    std::shared_ptr<RenderTexture> Target;
    std::optional<Color> ClearColor;
    /// Clears the stencil too.
    bool ClearDepth = false;
    /// Asked for the properties that neither a command nor its material has.
    const PropertyBlock* Globals = nullptr;
    /// When set, its shader and render state are used in place of each material's.
    const Material* Replacement = nullptr;
};

/// Carries out draw lists. It keeps its own copy of each mesh, texture and shader for as long as the asset lives.
class GraphicsDevice {
public:
    virtual ~GraphicsDevice() = default;

    virtual std::string Name() const = 0;
    virtual void Execute(const RenderPass& pass, std::span<const DrawCommand* const> commands) = 0;
    virtual Image ReadPixels(const std::shared_ptr<RenderTexture>& target) = 0;
    /// Ends a frame, and shows `screen` if there is a window.
    virtual void Present(const std::shared_ptr<RenderTexture>& screen) = 0;
    /// Waits until the driver has carried out what was submitted before the last call, so that a frame that submits
    /// far more than a screen's worth holds at most two such pieces of it in the driver's queue.
    virtual void CatchUp() {}
    /// The bytes of buffers and textures that the device has asked its driver for and still holds.
    virtual std::int64_t AllocatedBytes() const { return 0; }
};

/// Draws nothing, and reads back transparent black.
class NullDevice final : public GraphicsDevice {
public:
    std::string Name() const override { return "Null"; }
    void Execute(const RenderPass&, std::span<const DrawCommand* const>) override {}
    Image ReadPixels(const std::shared_ptr<RenderTexture>& target) override
    {
        return {target->Width(), target->Height()};
    }
    void Present(const std::shared_ptr<RenderTexture>&) override {}
};

/// An OpenGL ES 3 context, from whoever owns the window.
class GlContext {
public:
    virtual ~GlContext() = default;

    virtual void MakeCurrent() = 0;
    virtual bool HasWindow() const = 0;
    virtual void SwapBuffers() = 0;
};

std::unique_ptr<GraphicsDevice> CreateGlDevice(std::unique_ptr<GlContext> context);

} // namespace ZEVO::Platform
