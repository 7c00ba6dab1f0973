#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace ZEVO::Engine::UI {

/// Callbacks that an event calls in the order they were added. `Add` returns the number that `Remove` takes.
template <typename... Arguments>
class Listeners {
public:
    using Listener = std::function<void(Arguments...)>;

    int Add(Listener listener)
    {
        m_listeners.emplace_back(++m_lastId, std::move(listener));
        return m_lastId;
    }

    void Remove(int id)
    {
        std::erase_if(m_listeners, [id](const auto& entry) { return entry.first == id; });
    }

    /// Calls a copy of the list, since a listener may add or remove listeners.
    void Raise(Arguments... arguments) const
    {
        for (const auto& [id, listener] : std::vector(m_listeners))
            listener(arguments...);
    }

private:
    std::vector<std::pair<int, Listener>> m_listeners;
    int m_lastId = 0;
};

} // namespace ZEVO::Engine::UI
