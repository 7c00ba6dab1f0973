#pragma once

// One compiled variant of a shader for the GL device.

#include "Platform/Graphics/Resources/Material.h"

namespace ZEVO::Platform {

/// One compiled variant of a shader, and the inputs that it reads. Needs its context current while it lives.
class GlProgram {
public:
    struct Input {
        PropertyId Id;
        int Location;
        unsigned Type;
        int ArraySize;
        /// For "<name>_TexelSize", the texture that it measures.
        std::optional<PropertyId> MeasuredTexture;
    };

    /// A shader that does not compile is logged, and gives a program whose id is 0.
    GlProgram(const Shader& shader, std::vector<std::string> keywords, int pass);
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    bool IsVariant(const std::vector<std::string>& keywords, int pass) const
    {
        return m_pass == pass && m_keywords == keywords;
    }
    unsigned Id() const { return m_id; }
    const std::vector<Input>& Uniforms() const { return m_uniforms; }
    const std::vector<Input>& Attributes() const { return m_attributes; }

    /// Sets a uniform of the program in use, converting to its type. What `numbers` lacks is zero.
    static void Upload(const Input& uniform, PropertyBlock::Numbers numbers);

private:
    std::vector<std::string> m_keywords;
    int m_pass;
    unsigned m_id = 0;
    std::vector<Input> m_uniforms, m_attributes;
};

} // namespace ZEVO::Platform
