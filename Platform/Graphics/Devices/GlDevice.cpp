// Decides how a draw reaches GL: its inputs looked up in the draw, the material, then the globals (`PropertyChain`),
// and the render state that the properties set (`ApplyBlend`, `ApplyDepthAndStencil`).

#include "Platform/Graphics/Devices/GlResources.h"
#include "Platform/Graphics/Devices/GraphicsDevice.h"

#include <GLES3/gl3.h>

#include <algorithm>

namespace ZEVO::Platform {

namespace {

// Runs render passes on GL: `Execute` binds the target, clears it and hands each command to
// `Draw`. `Draw` looks up program and mesh, sets the render state, feeds uniforms and attributes,
// then issues one instanced call. GL keeps its state from draw to draw, so every draw sets the
// state it depends on, and `Clear` and `Present` undo what would limit them. Per-instance values
// are gathered in one array and uploaded together. `CatchUp` holds the caller back when the driver
// lags, by a fence that `Present` drops.
constexpr PropertyId TransformRows[] = {"TransformRow0", "TransformRow1", "TransformRow2"};
constexpr PropertyId VertexColor = "VertexColor", ReceiveShadows = "ReceiveShadows";

/// Blocks that are asked in turn; any may be null.
struct PropertyChain {
    // A chain made with fewer blocks leaves the rest null, as the one for a replacement's state
    // does.
    const PropertyBlock* Blocks[4];

    // The first block with any values wins whole; values are not merged between blocks. Empty
    // numbers come back when none has the property.
    PropertyBlock::Numbers Find(PropertyId id) const
    {
        for (const PropertyBlock* block : Blocks) {
            if (const auto found = block ? block->Find(id) : PropertyBlock::Numbers{}; !found.Values.empty())
                return found;
        }
        return {};
    }

    const std::shared_ptr<Texture>* FindTexture(PropertyId id) const
    {
        for (const PropertyBlock* block : Blocks) {
            // An entry that holds a null texture counts as unset, so a later block can still
            // supply one.
            if (const auto* found = block ? block->FindTexture(id) : nullptr; found && *found)
                return found;
        }
        return nullptr;
    }

    /// A render-state value, held between 0 and `last`.
    template <typename T>
    int State(PropertyId id, T fallback, T last) const
    {
        const std::span<const float> values = Find(id).Values;
        // Put as a negation so that NaN takes the fallback too, as negative numbers do. Neither
        // could serve as an index into the tables below.
        if (values.empty() || !(values[0] >= 0))
            return static_cast<int>(fallback);
        // The limit comes before the cast, so that a huge float cannot overflow the int. Fractions
        // are cut off: 2.9 counts as 2.
        return static_cast<int>(std::min(values[0], static_cast<float>(last)));
    }
};

void Enable(GLenum capability, bool on)
{
    (on ? glEnable : glDisable)(capability);
}

GLenum ReadComparison(const PropertyChain& state, PropertyId id, Comparison fallback)
{
    // Indexed by the number of a `Comparison`, so the order here must follow that enum: 4 gives
    // GL_LEQUAL.
    constexpr GLenum Comparisons[] = {GL_ALWAYS,  GL_NEVER,    GL_LESS,   GL_EQUAL, GL_LEQUAL,
                                      GL_GREATER, GL_NOTEQUAL, GL_GEQUAL, GL_ALWAYS};
    return Comparisons[state.State(id, fallback, Comparison::Always)];
}

void ApplyBlend(const PropertyChain& state)
{
    // Indexed by the number of a `BlendFactor`; like the comparisons, the entries must keep the
    // enum's order.
    constexpr GLenum Factors[] = {GL_ZERO,
                                  GL_ONE,
                                  GL_DST_COLOR,
                                  GL_SRC_COLOR,
                                  GL_ONE_MINUS_DST_COLOR,
                                  GL_SRC_ALPHA,
                                  GL_ONE_MINUS_SRC_COLOR,
                                  GL_DST_ALPHA,
                                  GL_ONE_MINUS_DST_ALPHA,
                                  GL_SRC_ALPHA_SATURATE,
                                  GL_ONE_MINUS_SRC_ALPHA};
    const GLenum source = Factors[state.State(Property::SourceBlend, BlendFactor::One, BlendFactor::OneMinusSrcAlpha)];
    const GLenum destination =
        Factors[state.State(Property::DestinationBlend, BlendFactor::Zero, BlendFactor::OneMinusSrcAlpha)];
    // One and zero merely overwrite the target, which needs no blending.
    Enable(GL_BLEND, source != GL_ONE || destination != GL_ZERO);
    // Whatever the colours do, coverage adds up, so that an opaque target stays opaque.
    glBlendFuncSeparate(source, destination, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    const bool write = state.State(Property::ColorWrite, 1, 1);
    glColorMask(write, write, write, write);
}

void ApplyDepthAndStencil(const PropertyChain& state)
{
    constexpr GLenum Operations[] = {GL_KEEP, GL_ZERO, GL_REPLACE, GL_INCR, GL_DECR, GL_INVERT};
    glDepthFunc(ReadComparison(state, Property::DepthTest, Comparison::LessEqual));
    // GL writes depth only while its depth test is enabled, which the constructor sees to. A draw
    // that should ignore depth sets its comparison instead.
    glDepthMask(state.State(Property::DepthWrite, 1, 1));
    // One property serves twice: any value from 1 up switches the test on, and the same value
    // picks the comparison below. A 4 is held to 1 here and read as GL_LEQUAL there; unset, the
    // test is off.
    Enable(GL_STENCIL_TEST, state.State(Property::StencilTest, 0, 1));
    glStencilFunc(ReadComparison(state, Property::StencilTest, Comparison::Off),
                  state.State(Property::StencilReference, 0, 255), state.State(Property::StencilReadMask, 255, 255));
    // Only a pixel that passes both the stencil and the depth test changes the stencil.
    glStencilOp(GL_KEEP, GL_KEEP, Operations[state.State(Property::StencilPass, StencilOp::Keep, StencilOp::Invert)]);
    glStencilMask(state.State(Property::StencilWriteMask, 255, 255));
}

// The command must hold at least one transform, as the winding is read from the first.
void ApplyCullAndScissor(const PropertyChain& state, const DrawCommand& command)
{
    const auto cull = static_cast<CullMode>(state.State(Property::Cull, CullMode::Back, CullMode::Back));
    Enable(GL_CULL_FACE, cull != CullMode::Off);
    glCullFace(cull == CullMode::Front ? GL_FRONT : GL_BACK);
    // A mirror turns triangles round. Instances go by the first.
    glFrontFace(IsMirroring(command.Transforms[0]) ? GL_CCW : GL_CW);

    const std::optional<Rect>& scissor = command.Call.Scissor;
    Enable(GL_SCISSOR_TEST, scissor.has_value());
    if (scissor) {
        // `high` is held to at least `low`, since GL refuses a negative size and would keep the
        // previous rectangle. A scissor from x = -10.4 to x = -3 becomes 0 to 0, which lets
        // nothing through.
        const glm::ivec2 low = glm::clamp(glm::round(scissor->Min()), 0.0f, 65536.0f);
        const glm::ivec2 high = glm::clamp(glm::round(scissor->Max()), Vec2(low), Vec2(65536));
        glScissor(low.x, low.y, high.x - low.x, high.y - low.y);
    }
}

void Clear(const RenderPass& pass)
{
    if (!pass.ClearColor && !pass.ClearDepth)
        return;
    // A GL clear obeys the scissor and the write masks that the last draw left, so they are opened
    // first. The next draw sets its own again.
    glDisable(GL_SCISSOR_TEST);
    glColorMask(true, true, true, true);
    glDepthMask(true);
    glStencilMask(255);
    const Color color = pass.ClearColor.value_or(Color::Clear);
    glClearColor(color.R, color.G, color.B, color.A);
    // Stencil goes with depth; a pass that clears only colour keeps both.
    glClear((pass.ClearColor ? GL_COLOR_BUFFER_BIT : 0) |
            (pass.ClearDepth ? GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT : 0));
}

// Points into whichever buffer is bound to GL_ARRAY_BUFFER, so the caller binds it first. The
// stride of 0 means tightly packed values. The divisor is set each time, because the location may
// have been per instance in an earlier draw.
void PointAttribute(GLuint location, int width, std::size_t offset, bool perInstance)
{
    glEnableVertexAttribArray(location);
    glVertexAttribPointer(location, width, GL_FLOAT, GL_FALSE, 0, reinterpret_cast<const void*>(offset));
    glVertexAttribDivisor(location, perInstance);
}

Vec4 RowOf(const Mat4& matrix, int row)
{
    // glm stores columns, so a row is gathered across all four.
    return {matrix[0][row], matrix[1][row], matrix[2][row], matrix[3][row]};
}

// Owns the context and makes it current at the start of each method that calls GL from outside, so
// that callers need not. The private methods rely on that.
class GlDevice final : public GraphicsDevice {
public:
    explicit GlDevice(std::unique_ptr<GlContext> context) : m_context(std::move(context))
    {
        m_context->MakeCurrent();
        glGenBuffers(1, &m_instanceBuffer);
        glEnable(GL_DEPTH_TEST);
        // Read once, so that `Name` needs no current context.
        m_name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    }

    // For the sake of the resources' destructors. What is left goes with the context.
    ~GlDevice() override
    {
        m_context->MakeCurrent();
        // GL ignores a null fence here, so it does not matter whether one is pending.
        glDeleteSync(m_pending);
    }

    std::string Name() const override { return m_name; }

    void Execute(const RenderPass& pass, std::span<const DrawCommand* const> commands) override
    {
        m_context->MakeCurrent();
        // The target must be bound before the clear and the draws, which write to whatever is
        // bound.
        m_resources.BindTarget(pass.Target);
        glViewport(0, 0, pass.Target->Width(), pass.Target->Height());
        Clear(pass);
        for (const DrawCommand* command : commands)
            Draw(pass, *command);
    }

    Image ReadPixels(const std::shared_ptr<RenderTexture>& target) override
    {
        m_context->MakeCurrent();
        m_resources.BindTarget(target);
        Image image(target->Width(), target->Height());
        glReadPixels(0, 0, image.Width, image.Height, GL_RGBA, GL_UNSIGNED_BYTE, image.Rgba.data());
        // GL delivers the bottom row first; the flip puts the top row first.
        image.FlipRows();
        return image;
    }

    void Present(const std::shared_ptr<RenderTexture>& screen) override
    {
        m_context->MakeCurrent();
        if (m_context->HasWindow()) {
            const int width = screen->Width(), height = screen->Height();
            m_resources.BindTarget(screen);
            // Only the drawing side moves to the window, so that the blit still reads from
            // `screen`.
            glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
            // A blit is clipped by the scissor, which the last draw may have left on.
            glDisable(GL_SCISSOR_TEST);
            glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
            m_context->SwapBuffers();
        } else {
            // Without a window no swap sends the queued commands off, so they are flushed here.
            glFlush();
        }
        // The first `CatchUp` after this finds no fence and does not wait. The exchange leaves
        // null behind, so that the deleted fence is neither waited for nor deleted again.
        glDeleteSync(std::exchange(m_pending, nullptr));
        m_resources.Sweep();
    }

    // A software driver bins every triangle of the queued work, some hundreds of bytes each, and keeps queuing while
    // its threads fall behind: a screen of overlapping text took it 0.7 GB.
    void CatchUp() override
    {
        m_context->MakeCurrent();
        // Waits for the work queued before the previous call, not for the latest, so the driver
        // keeps something to do while the queue stays bounded. Of three calls in one frame, the
        // first only sets a fence, and the third waits for what came before the second.
        if (m_pending) {
            constexpr GLuint64 Second = 1'000'000'000;
            GLenum state = GL_TIMEOUT_EXPIRED;
            // Only a timeout repeats the wait. A failed wait ends the loop as a finished one does,
            // so an error cannot hang it.
            while (state == GL_TIMEOUT_EXPIRED)
                state = glClientWaitSync(m_pending, GL_SYNC_FLUSH_COMMANDS_BIT, Second);
            glDeleteSync(m_pending);
        }
        m_pending = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
        // Sends the new fence off with the work before it, so that the driver starts on both now.
        glFlush();
    }

    std::int64_t AllocatedBytes() const override
    {
        // The instance buffer is made by this class rather than by `m_resources`, so its size is
        // added here.
        return static_cast<std::int64_t>(m_resources.Bytes() + m_instanceBytes);
    }

private:
    /// A vertex input whose values lie in `m_instanceData`.
    struct InstanceInput {
        GLuint Location;
        int Width;
        // Counted in floats from the start of `m_instanceData`; it becomes a byte offset only when
        // the attribute is pointed.
        std::size_t First;
    };

    // The call must have its material, mesh and range set. The material is needed even under a
    // replacement, which swaps the shader but keeps the material's keywords.
    void Draw(const RenderPass& pass, const DrawCommand& command)
    {
        const DrawCall& call = command.Call;
        const Material& material = *call.Material;
        const GlProgram& program = m_resources.Program((pass.Replacement ? *pass.Replacement : material).GetShader(),
                                                       material.Keywords(), call.Pass);
        const GlMesh& mesh = m_resources.Bind(call.Mesh);
        // Skips a draw without a usable program, or whose range runs past the mesh: with 36
        // indices, 6 from 30 are drawn and 6 from 33 are not.
        if (!program.Id() || std::size_t{call.Range->First} + call.Range->Count > mesh.IndexCount)
            return;

        // The replacement comes last, so a draw's own values and textures still reach the
        // replacing shader.
        const PropertyChain inputs{{&command.Properties, &material, pass.Globals, pass.Replacement}};
        // Render state, by contrast, comes from the replacement alone. What it leaves unset takes
        // the defaults, not the material's settings, so a blended material does not blend in such
        // a pass unless the replacement says so.
        const PropertyChain state = pass.Replacement ? PropertyChain{{pass.Replacement}} : inputs;
        ApplyBlend(state);
        ApplyDepthAndStencil(state);
        ApplyCullAndScissor(state, command);
        // Must come before the uniforms are fed, as GL sets them on the program in use.
        glUseProgram(program.Id());
        FeedUniforms(program, inputs, pass, call);
        FeedAttributes(program, inputs, mesh, command.Transforms);

        // A single object is drawn as one instance. The offset is in bytes, so a range that begins
        // at index 30 starts at byte 120.
        glDrawElementsInstanced(call.Mesh->Primitives == Topology::Lines ? GL_LINES : GL_TRIANGLES, call.Range->Count,
                                GL_UNSIGNED_INT, reinterpret_cast<const void*>(call.Range->First * sizeof(GLuint)),
                                static_cast<GLsizei>(command.Transforms.size()));
        // GL uses an attribute's constant value only while its array is off, so an array left on
        // would hide the constants of a later draw.
        for (const GlProgram::Input& attribute : program.Attributes())
            glDisableVertexAttribArray(attribute.Location);
    }

    void FeedUniforms(const GlProgram& program, const PropertyChain& inputs, const RenderPass& pass,
                      const DrawCall& call)
    {
        // Gives white where no block has the texture, so that a shader which multiplies by it
        // keeps its colour.
        const auto textureNamed = [&](PropertyId id) -> const std::shared_ptr<Texture>& {
            const std::shared_ptr<Texture>* const texture = inputs.FindTexture(id);
            // What is being drawn into cannot be read.
            return texture && *texture != pass.Target && *texture != pass.Target->Depth() ? *texture : m_white;
        };
        // Samplers take texture units in the order they are met, and other uniforms use none.
        GLint unit = 0;
        for (const GlProgram::Input& uniform : program.Uniforms()) {
            if (uniform.Type == GL_SAMPLER_2D) {
                glActiveTexture(GL_TEXTURE0 + unit);
                m_resources.Bind(textureNamed(uniform.Id));
                glUniform1i(uniform.Location, unit++);
            } else if (uniform.MeasuredTexture) {
                // Measures the texture that would be bound, the white one included, so that size
                // and picture agree. One of 256 by 128 gives 1/256, 1/128, 256, 128.
                const Vec2 size = textureNamed(*uniform.MeasuredTexture)->Size();
                const float values[] = {1 / size.x, 1 / size.y, size.x, size.y};
                // Asked of the call before any block, so a property of this name in a block has no
                // effect on the uniform.
                GlProgram::Upload(uniform, {values, 4});
            } else if (uniform.Id == ReceiveShadows) {
                glUniform1f(uniform.Location, call.ReceiveShadows);
            } else {
                GlProgram::Upload(uniform, inputs.Find(uniform.Id));
            }
        }
    }

    void FeedAttributes(const GlProgram& program, const PropertyChain& inputs, const GlMesh& mesh,
                        const std::vector<Mat4>& transforms)
    {
        // Clearing keeps the vectors' memory, so that later draws can fill them without
        // allocating.
        m_instanceData.clear();
        m_instanceInputs.clear();
        for (const GlProgram::Input& attribute : program.Attributes()) {
            const auto channel = std::ranges::find(mesh.Channels, attribute.Id, &GlMesh::Channel::Id);
            const PropertyId* const row = std::ranges::find(TransformRows, attribute.Id);
            // The mesh's own channel goes first, so white stands in for `VertexColor` only where
            // the mesh has no colours. What is neither a channel nor a transform row is sought in
            // the property blocks.
            if (channel != mesh.Channels.end())
                PointAttribute(attribute.Location, channel->Width, channel->Offset, false);
            else if (row != std::end(TransformRows))
                FeedTransformRow(attribute.Location, transforms, static_cast<int>(row - TransformRows));
            else if (attribute.Id == VertexColor)
                glVertexAttrib4f(attribute.Location, 1, 1, 1, 1);
            else
                FeedProperty(attribute.Location, inputs.Find(attribute.Id), transforms.size());
        }
        // With one instance every value went out as a constant, and there is nothing to upload.
        if (m_instanceInputs.empty())
            return;
        // Bound only after the loop, since the mesh's channels had to be pointed while the mesh's
        // buffer was bound.
        glBindBuffer(GL_ARRAY_BUFFER, m_instanceBuffer);
        m_instanceBytes = std::span(m_instanceData).size_bytes();
        // Gives the buffer a new store each time, so that draws still queued keep the values they
        // were issued with.
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m_instanceBytes), m_instanceData.data(), GL_STREAM_DRAW);
        for (const InstanceInput& input : m_instanceInputs)
            PointAttribute(input.Location, input.Width, input.First * sizeof(float), true);
    }

    void FeedTransformRow(GLuint location, const std::vector<Mat4>& transforms, int row)
    {
        // One transform goes as a constant attribute, which spares the upload.
        if (transforms.size() == 1) {
            const Vec4 value = RowOf(transforms[0], row);
            return glVertexAttrib4fv(location, &value.x);
        }
        // Noted before the values are appended, so it marks where they begin. With three
        // transforms a row takes 12 floats, and rows fed one after another begin at 0, 12 and 24.
        m_instanceInputs.push_back({location, 4, m_instanceData.size()});
        for (const Mat4& transform : transforms) {
            const Vec4 value = RowOf(transform, row);
            m_instanceData.insert(m_instanceData.end(), {value.x, value.y, value.z, value.w});
        }
    }

    void FeedProperty(GLuint location, PropertyBlock::Numbers numbers, std::size_t instances)
    {
        const std::size_t width = std::min(numbers.Width, 4);
        // A single element is shared by all instances, and a lone instance takes the first
        // element. A property that no block sets has no values and ends here as four zeros.
        if (instances == 1 || numbers.Values.size() <= width) {
            float value[4] = {};
            std::copy_n(numbers.Values.begin(), std::min(width, numbers.Values.size()), value);
            return glVertexAttrib4fv(location, value);
        }
        // Instances beyond the end of the array get zeros.
        const std::size_t first = m_instanceData.size();
        m_instanceInputs.push_back({location, static_cast<int>(width), first});
        m_instanceData.insert(m_instanceData.end(), numbers.Values.begin(), numbers.Values.end());
        // Also cuts off values beyond the last instance. With width 4 and three instances, 8
        // floats grow to 12 and 20 shrink to 12, so the next input starts where expected.
        m_instanceData.resize(first + instances * width);
    }

    // Declared first and so destroyed last: `m_resources` goes while the context still exists.
    std::unique_ptr<GlContext> m_context;
    std::string m_name;
    GlResources m_resources;
    std::shared_ptr<Texture> m_white = MakeSolidTexture(Color::White);
    GLuint m_instanceBuffer = 0;
    std::vector<float> m_instanceData;
    /// What the instance buffer holds since it was last filled.
    std::size_t m_instanceBytes = 0;
    std::vector<InstanceInput> m_instanceInputs;
    /// Passed once the work before the last `CatchUp` is done.
    GLsync m_pending = nullptr;
};

} // namespace

// The device owns the context from here on and makes it current at once.
std::unique_ptr<GraphicsDevice> CreateGlDevice(std::unique_ptr<GlContext> context)
{
    return std::make_unique<GlDevice>(std::move(context));
}

} // namespace ZEVO::Platform
