#pragma once

// Shader inputs by name, and the words of render state that materials and shaders use.

#include "Platform/Scene/Math.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace ZEVO::Platform {

class Texture;

/// The name of a shader input, reduced to its FNV-1a hash. Make it `constexpr` where it is used every frame.
struct PropertyId {
    constexpr PropertyId(std::string_view name)
    {
        for (const char character : name)
            Hash = (Hash ^ static_cast<unsigned char>(character)) * 0x100000001B3;
    }
    constexpr PropertyId(const char* name) : PropertyId(std::string_view(name)) {}
    PropertyId(const std::string& name) : PropertyId(std::string_view(name)) {}

    std::uint64_t Hash = 0xCBF29CE484222325;

    bool operator==(const PropertyId&) const = default;
};

// Render state travels as properties too, so a material or a single draw can override its shader's. Game data holds
// the numbers of these enumerators.

enum class CullMode { Off, Front, Back };
enum class Comparison { Off, Never, Less, Equal, LessEqual, Greater, NotEqual, GreaterEqual, Always };
enum class BlendFactor {
    Zero,
    One,
    DstColor,
    SrcColor,
    OneMinusDstColor,
    SrcAlpha,
    OneMinusSrcColor,
    DstAlpha,
    OneMinusDstAlpha,
    SrcAlphaSaturate,
    OneMinusSrcAlpha,
};
enum class StencilOp { Keep, Zero, Replace, Increment, Decrement, Invert };

struct StencilState {
    /// Holds where `Reference` compares so with the stored value.
    Comparison Test = Comparison::Off;
    int Reference = 0;
    /// Applied where the stencil and depth tests hold.
    StencilOp Pass = StencilOp::Keep;
    int ReadMask = 255;
    int WriteMask = 255;
};

namespace Property {
inline constexpr PropertyId MainTexture = "_MainTex", Color = "_Color";
inline constexpr PropertyId Cull = "_Cull", DepthTest = "_ZTest", DepthWrite = "_ZWrite", ColorWrite = "_ColorWrite";
inline constexpr PropertyId SourceBlend = "_Src", DestinationBlend = "_Dst";
inline constexpr PropertyId StencilTest = "_StencilComp", StencilReference = "_Ref", StencilPass = "_StencilOp";
inline constexpr PropertyId StencilReadMask = "_StencilReadMask", StencilWriteMask = "_StencilWriteMask";
} // namespace Property

/// Shader inputs by name. Numbers of every type are kept as floats. An array feeds a uniform array, or, one element to
/// each instance of a draw, a vertex input. Setting, clearing and copying reuse the block's memory.
class PropertyBlock {
public:
    void SetFloat(PropertyId id, float value) { SetFloats(id, {&value, 1}); }
    void SetInt(PropertyId id, int value) { SetFloat(id, static_cast<float>(value)); }
    void SetVector(PropertyId id, Vec4 value) { SetVectors(id, {&value, 1}); }
    void SetColor(PropertyId id, Color value) { SetColors(id, {&value, 1}); }
    void SetMatrix(PropertyId id, const Mat4& value) { Set(id, &value, 1, 16); }
    void SetFloats(PropertyId id, std::span<const float> values) { Set(id, values.data(), values.size(), 1); }
    void SetVectors(PropertyId id, std::span<const Vec4> values) { Set(id, values.data(), values.size(), 4); }
    void SetColors(PropertyId id, std::span<const Color> values) { Set(id, values.data(), values.size(), 4); }
    /// A sampler without a texture reads white.
    void SetTexture(PropertyId id, std::shared_ptr<Texture> texture);

    void SetCull(CullMode mode) { SetInt(Property::Cull, static_cast<int>(mode)); }
    void SetDepth(Comparison test, bool write);
    void SetBlend(BlendFactor source, BlendFactor destination);
    void SetColorWrite(bool write) { SetInt(Property::ColorWrite, write); }
    void SetStencil(const StencilState& stencil);

    /// An absent property reads as zero or null.
    float GetFloat(PropertyId id) const;
    Vec4 GetVector(PropertyId id) const;
    Color GetColor(PropertyId id) const { return Color::FromVector(GetVector(id)); }
    std::shared_ptr<Texture> GetTexture(PropertyId id) const;
    bool Has(PropertyId id) const { return !Find(id).Values.empty() || FindTexture(id); }

    struct Numbers {
        /// Empty when the property is absent.
        std::span<const float> Values;
        /// The floats of one element: 1, 4 or 16.
        int Width = 1;
    };
    Numbers Find(PropertyId id) const;
    /// Null when the property is absent.
    const std::shared_ptr<Texture>* FindTexture(PropertyId id) const;

    void Clear();

private:
    struct Entry {
        PropertyId Id;
        std::size_t Offset, Size, Capacity;
        int Width;
    };

    void Set(PropertyId id, const void* elements, std::size_t count, int width);

    std::vector<Entry> m_entries;
    std::vector<float> m_floats;
    std::vector<std::pair<PropertyId, std::shared_ptr<Texture>>> m_textures;
};

} // namespace ZEVO::Platform
