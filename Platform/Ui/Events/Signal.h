#pragma once

// Lists of listeners that widgets raise, such as a button's `OnClick`.

#include <functional>
#include <vector>

namespace ZEVO::Platform {

/// A list of listeners, called in the order they were added. They may change the list while it is raised.
template <typename... Args>
class Signal {
public:
    /// Returns a ticket for `Remove`, which is never 0.
    int Add(std::function<void(Args...)> listener)
    {
        m_listeners.emplace_back(++m_lastTicket, std::move(listener));
        return m_lastTicket;
    }

    void Remove(int ticket)
    {
        std::erase_if(m_listeners, [ticket](const auto& entry) { return entry.first == ticket; });
    }

    void Clear() { m_listeners.clear(); }
    bool IsEmpty() const { return m_listeners.empty(); }

    void operator()(Args... arguments) const
    {
        for (const auto listeners = m_listeners; const auto& entry : listeners)
            entry.second(arguments...);
    }

private:
    std::vector<std::pair<int, std::function<void(Args...)>>> m_listeners;
    int m_lastTicket = 0;
};

} // namespace ZEVO::Platform
