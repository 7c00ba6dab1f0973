// Compiles one variant of a shader, with the device's defines, and finds the inputs it reads.

#include "Platform/Graphics/Devices/GlProgram.h"

#include "Platform/Core/Log.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <utility>

namespace ZEVO::Platform {

namespace {

// Both stages are compiled from the same text, and the first macro tells the source which half to
// keep. GLSL ES accepts `#version` only at the very start, so a shader's own text must not contain
// one. For pass 2 with the keyword FOG, the vertex stage sees VERTEX, then PASS as 2, then FOG as
// 1, and then the source.
void AttachStage(GLuint program, GLenum stage, const std::string& macros, const Shader& shader)
{
    const std::string source = fmt::format("#version 300 es\nprecision highp float;\nprecision highp int;\n"
                                           "precision highp sampler2D;\n#define {}\n{}{}",
                                           stage == GL_VERTEX_SHADER ? "VERTEX" : "FRAGMENT", macros, shader.Source);
    const char* const text = source.c_str();
    const GLuint object = glCreateShader(stage);
    glShaderSource(object, 1, &text, nullptr);
    glCompileShader(object);
    GLint compiled = GL_FALSE;
    char log[2048] = "";
    glGetShaderiv(object, GL_COMPILE_STATUS, &compiled);
    glGetShaderInfoLog(object, sizeof log, nullptr, log);
    // The program now keeps the shader object alive. The delete below only marks it, and GL frees
    // it together with the program. Both calls come before the check, so a failed stage leaves
    // nothing behind once the constructor deletes the program.
    glAttachShader(program, object);
    glDeleteShader(object);
    if (!compiled)
        throw std::runtime_error(log);
}

void Link(GLuint program)
{
    glLinkProgram(program);
    GLint linked = GL_FALSE;
    char log[2048] = "";
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    glGetProgramInfoLog(program, sizeof log, nullptr, log);
    if (!linked)
        throw std::runtime_error(log);
}

// Serves uniforms and attributes alike, since the GL functions that describe and locate them have
// the same signatures. `counter` must be of the same kind as the two functions.
std::vector<GlProgram::Input> ListInputs(GLuint program, GLenum counter, decltype(&glGetActiveUniform) describe,
                                         decltype(&glGetUniformLocation) locate)
{
    constexpr std::string_view TexelSize = "_TexelSize";
    GLint count = 0;
    glGetProgramiv(program, counter, &count);
    std::vector<GlProgram::Input> inputs;
    for (GLint i = 0; i < count; ++i) {
        char text[256] = "";
        GLint size = 0;
        GLenum type = 0;
        describe(program, i, sizeof text, nullptr, &size, &type, text);
        std::string_view name = text;
        // GL reports an array by its first element: "_Bones[0]" becomes "_Bones". Without a
        // bracket `find` gives `npos`, and the whole name stays. The location is still asked for
        // with the full text.
        name = name.substr(0, name.find('['));
        // Built-in inputs such as gl_VertexID, and members of uniform blocks, have the location -1
        // and cannot be set one by one, so they are left out.
        if (const GLint location = locate(program, text); location >= 0) {
            inputs.push_back({name, location, type, size});
            // "_MainTex_TexelSize" has 18 characters, of which the suffix takes 10, so the first 8
            // remain: "_MainTex".
            if (name.ends_with(TexelSize))
                inputs.back().MeasuredTexture = name.substr(0, name.size() - TexelSize.size());
        }
    }
    return inputs;
}

} // namespace

GlProgram::GlProgram(const Shader& shader, std::vector<std::string> keywords, int pass)
    : m_keywords(std::move(keywords)), m_pass(pass), m_id(glCreateProgram())
{
    std::string macros = fmt::format("#define PASS {}\n", pass);
    // Reads the member, because the parameter was moved from in the initializer list.
    for (const std::string& keyword : m_keywords)
        macros += fmt::format("#define {} 1\n", keyword);
    try {
        AttachStage(m_id, GL_VERTEX_SHADER, macros, shader);
        AttachStage(m_id, GL_FRAGMENT_SHADER, macros, shader);
        Link(m_id);
    } catch (const std::runtime_error& error) {
        Log::Error("The shader {} does not compile: {}", shader.Name, error.what());
        // An id of 0 marks the failure, and the destructor may still run, since GL ignores the
        // deletion of program 0. The input lists stay empty.
        glDeleteProgram(std::exchange(m_id, 0));
        return;
    }
    // Inputs and their locations are known only once the program is linked.
    m_uniforms = ListInputs(m_id, GL_ACTIVE_UNIFORMS, glGetActiveUniform, glGetUniformLocation);
    m_attributes = ListInputs(m_id, GL_ACTIVE_ATTRIBUTES, glGetActiveAttrib, glGetAttribLocation);
}

GlProgram::~GlProgram()
{
    glDeleteProgram(m_id);
}

// Whole arrays are sent at once when the type and width match. Everything else takes the last
// part, which sets a single element from the first value.
void GlProgram::Upload(const Input& uniform, PropertyBlock::Numbers numbers)
{
    // Takes the smaller of what the uniform can hold and what was given: 12 floats of width 4 for
    // an array of 8 give 3 elements. `Width` is a divisor, so it must not be zero even when there
    // are no values.
    const int elements = std::min(uniform.ArraySize, static_cast<int>(numbers.Values.size()) / numbers.Width);
    const float* const values = numbers.Values.data();
    if (elements > 0 && uniform.Type == GL_FLOAT && numbers.Width == 1)
        return glUniform1fv(uniform.Location, elements, values);
    if (elements > 0 && uniform.Type == GL_FLOAT_VEC4 && numbers.Width == 4)
        return glUniform4fv(uniform.Location, elements, values);
    // An array of matrices may come as their columns, four vectors a matrix.
    if (const int matrices = std::min(uniform.ArraySize, static_cast<int>(numbers.Values.size()) / 16);
        matrices > 0 && uniform.Type == GL_FLOAT_MAT4 && (numbers.Width == 16 || numbers.Width == 4))
        return glUniformMatrix4fv(uniform.Location, matrices, GL_FALSE, values);

    // The zeros fill up what the value is too narrow for: a single 5 reaches a vec4 as 5, 0, 0, 0.
    // A wider value is cut instead, so a vec2 takes the first two of four numbers.
    float first[16] = {};
    std::copy_n(values, elements > 0 ? numbers.Width : 0, first);
    // Other types, samplers among them, match no case and are left as they are.
    switch (uniform.Type) {
    case GL_FLOAT:
    case GL_BOOL:
        return glUniform1fv(uniform.Location, 1, first);
    case GL_INT:
        // GL refuses float calls for an int uniform, hence the cast, which drops the fraction: 2.9
        // becomes 2.
        return glUniform1i(uniform.Location, static_cast<GLint>(first[0]));
    case GL_FLOAT_VEC2:
        return glUniform2fv(uniform.Location, 1, first);
    case GL_FLOAT_VEC3:
        return glUniform3fv(uniform.Location, 1, first);
    case GL_FLOAT_VEC4:
        return glUniform4fv(uniform.Location, 1, first);
    case GL_FLOAT_MAT4:
        return glUniformMatrix4fv(uniform.Location, 1, GL_FALSE, first);
    }
}

} // namespace ZEVO::Platform
