#pragma once

// Shaders and materials, and the queues that order drawing; ShaderFile.cpp reads both from files.

#include "Platform/Graphics/Resources/PropertyBlock.h"
#include "Platform/Scene/Assets/Asset.h"

namespace ZEVO::Platform {

/// Cameras draw lower queues first. Above `LastOpaque` they draw from back to front.
namespace RenderQueue {
inline constexpr int Background = 1000;
inline constexpr int Geometry = 2000;
inline constexpr int AlphaTest = 2450;
inline constexpr int LastOpaque = 2500;
inline constexpr int Transparent = 3000;
inline constexpr int Overlay = 4000;
} // namespace RenderQueue

/// A ".glsl" file. Its name is its path under "Assets/Shaders/" without the extension, such as "Effect/Depth".
class Shader : public Asset {
public:
    static constexpr AssetType Type{"Shader", &Asset::Type};

    /// Both stages, with includes expanded. A device compiles it once for each set of keywords and pass.
    std::string Source;
    PropertyBlock Defaults;
    int Queue = RenderQueue::Geometry;
    std::vector<std::pair<std::string, std::string>> Tags;

    /// Empty when the shader has no such tag.
    std::string_view Tag(std::string_view name) const;
};

/// A shader with its inputs, render state and keywords: a ".mat" file. Copy it to change it for one user. A queued
/// draw uses the material as it is when the frame is drawn.
class Material : public Asset, public PropertyBlock {
public:
    static constexpr AssetType Type{"Material", &Asset::Type};

    /// Starts with the shader's defaults. Without a shader it draws nothing.
    explicit Material(std::shared_ptr<const Shader> shader);

    const std::shared_ptr<const Shader>& GetShader() const { return m_shader; }
    std::shared_ptr<Material> Clone() const { return std::make_shared<Material>(*this); }

    int Queue = RenderQueue::Geometry;

    /// Each keyword is a macro that the shader can test with `#ifdef`. A name that is no identifier throws.
    void SetKeyword(std::string_view keyword, bool enabled = true);
    bool HasKeyword(std::string_view keyword) const;
    /// Sorted.
    const std::vector<std::string>& Keywords() const { return m_keywords; }

private:
    std::shared_ptr<const Shader> m_shader;
    std::vector<std::string> m_keywords;
};

} // namespace ZEVO::Platform
