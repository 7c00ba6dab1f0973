// Plays recorded changes back in the order they were written, passing over entities that are gone
// (`CommandBuffer::Playback`).

#include "Platform/Entities/CommandBuffer.h"

namespace ZEVO::Platform {

void CommandBuffer::Destroy(Entity entity)
{
    Run([=](World& world) { world.Destroy(entity); });
}

void CommandBuffer::Playback(World& world)
{
    try {
        for (std::size_t i = 0; i < m_commands.size(); ++i)
            m_commands[i].Play(m_storage.data() + m_commands[i].Offset, world);
    } catch (...) {
        Clear();
        throw;
    }
    Clear();
}

void CommandBuffer::Write(const void* change, std::size_t size, Player play)
{
    const auto* bytes = static_cast<const unsigned char*>(change);
    m_commands.push_back({play, m_storage.size()});
    m_storage.insert(m_storage.end(), bytes, bytes + size);
}

void CommandBuffer::Clear()
{
    m_commands.clear();
    m_storage.clear();
}

} // namespace ZEVO::Platform
