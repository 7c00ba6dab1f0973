#pragma once

#include <deque>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace ZEVO::Engine::Presentation {

/// The live animators of one manager. Ids are dense, and freed ones are reused oldest first.
template <typename Animator, typename Transform>
class AnimatorCollection {
public:
    /// By animator id. Whoever owns an id moves its animator by writing here.
    std::vector<Transform> Transforms;

    int Add(std::unique_ptr<Animator> animator, Transform transform)
    {
        const int id = GetNextId();
        m_animators[id] = std::move(animator);
        if (Transforms.size() < m_animators.size())
            Transforms.resize(m_animators.size());
        Transforms[id] = std::move(transform);
        return id;
    }

    /// Null for an id that is not live.
    Animator* Get(int id) const { return id >= 0 && id < std::ssize(m_animators) ? m_animators[id].get() : nullptr; }

    /// Throws for an id that is not live, as does `Remove`.
    Animator& At(int id) const
    {
        if (Animator* animator = Get(id))
            return *animator;
        throw std::out_of_range("There is no animator with the id " + std::to_string(id) + ".");
    }

    void Remove(int id)
    {
        At(id).Destroy();
        m_animators[id].reset();
        m_availableIds.push_back(id);
    }

    /// Ids start from 0 again.
    void Clear()
    {
        ForEach([](int, Animator& animator) { animator.Destroy(); });
        m_animators.clear();
        m_availableIds.clear();
    }

    std::size_t Count() const { return m_animators.size() - m_availableIds.size(); }

    /// Calls `visit(id, animator)` in the order of the ids. It may remove the animator that it is given.
    template <typename Visit>
    void ForEach(Visit visit) const
    {
        for (int id = 0; id < std::ssize(m_animators); ++id) {
            if (m_animators[id])
                visit(id, *m_animators[id]);
        }
    }

private:
    int GetNextId()
    {
        if (m_availableIds.empty()) {
            m_animators.emplace_back();
            return static_cast<int>(m_animators.size()) - 1;
        }
        const int id = m_availableIds.front();
        m_availableIds.pop_front();
        return id;
    }

    std::vector<std::unique_ptr<Animator>> m_animators;
    std::deque<int> m_availableIds;
};

} // namespace ZEVO::Engine::Presentation
