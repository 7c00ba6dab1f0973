// Uploads meshes and textures to GL when they are first drawn or have changed, and keeps the compiled programs.

#include "Platform/Graphics/Devices/GlResources.h"

#include "Platform/Core/Log.h"

#include <GLES3/gl3.h>

#include <algorithm>

namespace ZEVO::Platform {

namespace {

/// Calls `visit(input name, channel)` for each channel that has a value for every vertex.
template <typename Visit>
void ForEachFullChannel(const Mesh& mesh, Visit visit)
{
    // With 4 positions, a channel of 3 values is skipped and one of 6 is cut to its first 4, so no
    // vertex can read past the end of a channel.
    const auto offer = [&](PropertyId id, const auto& channel) {
        if (channel.size() >= mesh.Positions.size())
            visit(id, std::span(channel).first(mesh.Positions.size()));
    };
    offer("Position", mesh.Positions);
    offer("Normal", mesh.Normals);
    offer("VertexColor", mesh.Colors);
    offer("Uv0", mesh.Uv0);
    offer("Uv1", mesh.Uv1);
    offer("Uv2", mesh.Uv2);
    offer("Uv3", mesh.Uv3);
    offer("BoneIndices", mesh.BoneIndices);
    offer("BoneWeights", mesh.BoneWeights);
}

// Expects both of the mesh's buffers to be bound already, as `GlResources::Bind` does.
void UploadMesh(const Mesh& mesh, GlMesh& gl)
{
    // Version 0 means that nothing was uploaded yet. A mesh that comes here again has changed, and
    // may well do so again, so it gets the dynamic hint. This must be read before the next line
    // overwrites the version.
    const GLenum usage = gl.Version == 0 ? GL_STATIC_DRAW : GL_DYNAMIC_DRAW;
    // Recorded before the indices are checked, so a bad mesh is logged once per version and not at
    // every draw.
    gl.Version = mesh.Version();
    gl.Channels.clear();
    gl.IndexCount = 0;
    // `Bytes` is left alone on this path, because the buffers still hold what was uploaded before.
    if (std::ranges::any_of(mesh.Indices, [&](std::uint32_t index) { return index >= mesh.Positions.size(); })) {
        Log::Error("The mesh \"{}\" has an index that names no vertex.", mesh.Name);
        return;
    }
    // The first walk only adds up the sizes, so that the buffer can be allocated in one piece. The
    // second fills it, and must visit the same channels in the same order.
    std::size_t size = 0;
    ForEachFullChannel(mesh, [&](PropertyId, auto channel) { size += channel.size_bytes(); });
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(size), nullptr, usage);
    std::size_t offset = 0;
    ForEachFullChannel(mesh, [&]<typename T>(PropertyId id, std::span<T> channel) {
        glBufferSubData(GL_ARRAY_BUFFER, offset, channel.size_bytes(), channel.data());
        // The width is counted in floats: an element of 12 bytes has the width 3. If the first
        // channel takes 48 bytes, the second starts at offset 48.
        gl.Channels.push_back({id, sizeof(T) / sizeof(float), offset});
        offset += channel.size_bytes();
    });
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, std::span(mesh.Indices).size_bytes(), mesh.Indices.data(), usage);
    gl.IndexCount = mesh.Indices.size();
    gl.Bytes = size + std::span(mesh.Indices).size_bytes();
}

void UploadTexture(const Texture& texture, GlTexture& gl)
{
    struct Format {
        GLint Internal;
        GLenum Layout, Type;
        bool Filters, HasMipmaps;
    };
    // Indexed by the value of the texture's format, so the rows must keep the order of that enum.
    constexpr Format Formats[] = {{GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE, true, true},
                                  {GL_R8, GL_RED, GL_UNSIGNED_BYTE, true, true},
                                  {GL_RGBA16F, GL_RGBA, GL_HALF_FLOAT, true, false},
                                  {GL_RGBA32F, GL_RGBA, GL_FLOAT, false, false},
                                  {GL_DEPTH24_STENCIL8, GL_DEPTH_STENCIL, GL_UNSIGNED_INT_24_8, false, false}};
    const Format& format = Formats[static_cast<int>(texture.Format())];
    // A texture without pixels starts out as zeros instead of undefined contents. Further down, a
    // non-empty `zeros` also stands for "has no pixels of its own", which rules out mipmaps.
    const Bytes zeros(texture.Pixels().empty() ? BytesPerPixel(texture.Format()) * texture.Width() * texture.Height()
                                               : 0);
    // By default GL expects each row to start at a multiple of 4 bytes, and would read a one-byte
    // format 5 pixels wide as rows of 8 bytes. The rows here are tightly packed.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, format.Internal, texture.Width(), texture.Height(), 0, format.Layout, format.Type,
                 zeros.empty() ? texture.Pixels().data() : zeros.data());

    const bool smooth = format.Filters && texture.Filter == TextureFilter::Bilinear;
    const bool mipmaps = smooth && format.HasMipmaps && texture.Mipmaps && zeros.empty();
    const GLint filter = smooth ? GL_LINEAR : GL_NEAREST;
    const GLint wrap = texture.Wrap == TextureWrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    // With mipmaps, 16384 bytes count as 21845.
    const std::size_t pixels = BytesPerPixel(texture.Format()) * texture.Width() * texture.Height();
    // The smaller copies add a third.
    gl.Bytes = mipmaps ? pixels + pixels / 3 : pixels;
    if (mipmaps)
        glGenerateMipmap(GL_TEXTURE_2D);
    // GL's default filter for shrinking needs mipmaps. Left in place on a texture without them, it
    // would make the texture incomplete, and sampling it would give black.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, mipmaps ? GL_LINEAR_MIPMAP_NEAREST : filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
}

} // namespace

GlMesh::~GlMesh()
{
    // Zero names are ignored by GL, so an entry that was never bound can be destroyed too.
    glDeleteBuffers(1, &Vertices);
    glDeleteBuffers(1, &Indices);
}

GlTexture::~GlTexture()
{
    glDeleteFramebuffers(1, &Framebuffer);
    glDeleteTextures(1, &Id);
}

const GlMesh& GlResources::Bind(const std::shared_ptr<const Mesh>& mesh)
{
    // The reference outlasts later additions to the map, since `unordered_map` does not move its
    // elements. It ends when `Sweep` erases the entry.
    GlMesh& gl = m_meshes.For(mesh);
    if (!gl.Vertices) {
        glGenBuffers(1, &gl.Vertices);
        glGenBuffers(1, &gl.Indices);
    }
    glBindBuffer(GL_ARRAY_BUFFER, gl.Vertices);
    // GL stores this binding in the vertex array object that is bound at the time, so the caller's
    // choice of one matters.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gl.Indices);
    // A fresh entry has version 0, so a mesh's own version must differ from 0 for its first upload
    // to happen.
    if (gl.Version != mesh->Version())
        UploadMesh(*mesh, gl);
    return gl;
}

GlTexture& GlResources::Bind(const std::shared_ptr<const Texture>& texture)
{
    GlTexture& gl = m_textures.For(texture);
    if (!gl.Id)
        glGenTextures(1, &gl.Id);
    glBindTexture(GL_TEXTURE_2D, gl.Id);
    // Stores the new version and compares the old one in a single step. Filter and wrap mode are
    // set only in the upload, so a change to them shows once the version changes as well.
    if (std::exchange(gl.Version, texture->Version()) != texture->Version())
        UploadTexture(*texture, gl);
    return gl;
}

void GlResources::BindTarget(const std::shared_ptr<RenderTexture>& target)
{
    // Only the id is kept. Binding the depth texture also allocates it, which must happen before
    // it can be attached.
    const GLuint depth = target->Depth() ? Bind(target->Depth()).Id : 0;
    GlTexture& color = Bind(target);
    // Leaves the target unbound on the active unit, so that a draw into it does not sample it
    // there by accident.
    glBindTexture(GL_TEXTURE_2D, 0);
    const bool isNew = color.Framebuffer == 0;
    if (isNew)
        glGenFramebuffers(1, &color.Framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, color.Framebuffer);
    // The attachments are part of the framebuffer and name the textures by id, so a later upload
    // into the same ids needs no new setup. The completeness check is thus made, and its error
    // logged, only the first time.
    if (!isNew)
        return;
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color.Id, 0);
    // A depth id of 0 attaches nothing, for targets without depth.
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_TEXTURE_2D, depth, 0);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        Log::Error("Cannot draw into a texture of {} by {} pixels.", target->Width(), target->Height());
}

const GlProgram& GlResources::Program(const std::shared_ptr<const Shader>& shader,
                                      const std::vector<std::string>& keywords, int pass)
{
    std::list<GlProgram>& variants = m_programs.For(shader);
    for (const GlProgram& variant : variants) {
        if (variant.IsVariant(keywords, pass))
            return variant;
    }
    // A program that failed to compile is kept as well, so its error is logged once instead of at
    // every draw. The list never moves its elements, so references handed out earlier stay valid
    // as variants are added.
    return variants.emplace_back(*shader, keywords, pass);
}

void GlResources::Sweep()
{
    // Asks the weak pointer and never follows the map's key, which may point to a dead asset.
    const auto isOrphan = [](const auto& entry) { return entry.second.Owner.expired(); };
    std::erase_if(m_meshes.Entries, isOrphan);
    std::erase_if(m_programs.Entries, isOrphan);
    // A texture with no pixels whose version has moved on since its upload is dropped, and its
    // framebuffer with it. The next `Bind` or `BindTarget` makes them anew. One that has pixels
    // stays, since `Bind` refreshes it in place.
    std::erase_if(m_textures.Entries, [](const auto& entry) {
        const auto texture = std::static_pointer_cast<const Texture>(entry.second.Owner.lock());
        return !texture || (texture->Pixels().empty() && texture->Version() != entry.second.Value.Version);
    });
}

// Entries of dead assets count until the next `Sweep`.
std::size_t GlResources::Bytes() const
{
    std::size_t bytes = 0;
    for (const auto& [asset, entry] : m_meshes.Entries)
        bytes += entry.Value.Bytes;
    for (const auto& [asset, entry] : m_textures.Entries)
        bytes += entry.Value.Bytes;
    return bytes;
}

} // namespace ZEVO::Platform
