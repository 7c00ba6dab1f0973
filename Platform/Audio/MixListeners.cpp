// Hands each mixed block to the listeners, none of which is called once removed.

#include "Platform/Audio/MixListeners.h"

#include <algorithm>

namespace ZEVO::Platform {

int MixListeners::AddListener(Listener listener)
{
    const std::scoped_lock lock(m_mutex);
    m_listeners.emplace_back(m_nextId, std::move(listener));
    return m_nextId++;
}

void MixListeners::RemoveListener(int id)
{
    const std::scoped_lock lock(m_mutex);
    std::erase_if(m_listeners, [id](const auto& entry) { return entry.first == id; });
}

void MixListeners::Publish(std::span<const float> block)
{
    // Held while the listeners run, so that none is called once it has been removed.
    const std::scoped_lock lock(m_mutex);
    for (const auto& [id, listener] : m_listeners)
        listener(block);
}

} // namespace ZEVO::Platform
