#pragma once

// Checked handles to scene objects and components, which turn null when their target is destroyed.

#include <concepts>
#include <memory>
#include <stdexcept>

namespace ZEVO::Platform {

/// The base of everything that a `Handle` can watch.
class Tracked {
public:
    Tracked(const Tracked&) = delete;
    Tracked& operator=(const Tracked&) = delete;

    /// A destroyed thing's memory stays valid to the end of the frame, so that its own code can finish.
    bool IsDestroyed() const { return !m_life; }

protected:
    Tracked() = default;
    ~Tracked() = default;
    void ExpireHandles() { m_life.reset(); }

private:
    template <typename>
    friend class Handle;

    std::shared_ptr<char> m_life = std::make_shared<char>();
};

/// A reference to a scene object or component that turns null when its target is destroyed. Keep one of these,
/// not a pointer, from one frame to the next.
template <typename T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T& target) : Handle(&target) {}
    Handle(T* target) : m_target(target)
    {
        if (target)
            m_life = static_cast<const Tracked*>(target)->m_life;
    }
    template <typename Derived>
    requires(!std::same_as<Derived, T> && std::convertible_to<Derived*, T*>) Handle(const Handle<Derived>& other)
        : Handle(other.Get())
    {}

    T* Get() const { return m_life.expired() ? nullptr : m_target; }
    explicit operator bool() const { return Get() != nullptr; }
    /// Throws when the target is gone.
    T& operator*() const
    {
        if (m_life.expired())
            throw std::logic_error("The scene object or component does not exist, or has been destroyed.");
        return *m_target;
    }
    T* operator->() const { return &**this; }
    friend bool operator==(const Handle& a, const Handle& b) { return a.Get() == b.Get(); }

private:
    T* m_target = nullptr;
    std::weak_ptr<char> m_life;
};

} // namespace ZEVO::Platform
