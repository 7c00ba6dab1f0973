#pragma once

// The GL device's buffers, textures and programs.

#include "Platform/Graphics/Devices/GlProgram.h"
#include "Platform/Graphics/Resources/Mesh.h"
#include "Platform/Graphics/Resources/Texture.h"

#include <list>
#include <unordered_map>

namespace ZEVO::Platform {

/// A mesh in GL buffers: its channels one after the other, and its indices.
struct GlMesh {
    struct Channel {
        PropertyId Id;
        int Width;
        std::size_t Offset;
    };

    ~GlMesh();

    unsigned Vertices = 0, Indices = 0;
    std::uint32_t Version = 0;
    /// 0 when the mesh cannot be drawn.
    std::size_t IndexCount = 0;
    std::vector<Channel> Channels;
    /// What its two buffers hold.
    std::size_t Bytes = 0;
};

struct GlTexture {
    ~GlTexture();

    unsigned Id = 0;
    /// Made when the texture is first drawn into.
    unsigned Framebuffer = 0;
    std::uint32_t Version = 0;
    /// What its pixels take, with their smaller copies.
    std::size_t Bytes = 0;
};

/// The GL objects of assets, made and refreshed on demand. Needs its context current whenever it is used or destroyed.
class GlResources {
public:
    /// Binds its two buffers.
    const GlMesh& Bind(const std::shared_ptr<const Mesh>& mesh);
    /// Binds it to the active texture unit.
    GlTexture& Bind(const std::shared_ptr<const Texture>& texture);
    /// Binds its framebuffer, for drawing and reading.
    void BindTarget(const std::shared_ptr<RenderTexture>& target);
    const GlProgram& Program(const std::shared_ptr<const Shader>& shader, const std::vector<std::string>& keywords,
                             int pass);

    /// Frees the objects of assets that are gone, and of released render textures.
    void Sweep();
    /// What the meshes' buffers and the textures hold.
    std::size_t Bytes() const;

private:
    template <typename T>
    class Cache {
    public:
        struct Entry {
            std::weak_ptr<const Asset> Owner;
            T Value;
        };

        template <typename AssetClass>
        T& For(const std::shared_ptr<AssetClass>& asset)
        {
            auto entry = Entries.find(asset.get());
            // A new asset may lie where a dead one did.
            if (entry == Entries.end() || entry->second.Owner.expired()) {
                Entries.erase(asset.get());
                entry = Entries.try_emplace(asset.get()).first;
                entry->second.Owner = asset;
            }
            return entry->second.Value;
        }

        std::unordered_map<const Asset*, Entry> Entries;
    };

    Cache<GlMesh> m_meshes;
    Cache<GlTexture> m_textures;
    Cache<std::list<GlProgram>> m_programs;
};

} // namespace ZEVO::Platform
