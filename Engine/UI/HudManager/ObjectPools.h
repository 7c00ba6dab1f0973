#pragma once

#include "Platform/Scene/SceneObject.h"

#include <vector>

namespace ZEVO::Engine::UI {

/// Copies of one template object, handed out and taken back so that frequent widgets make no objects per unit.
/// A freed copy keeps the parent that it had. Nothing checks that a copy given back came from this pool.
class GameObjectPool {
public:
    /// Switches the template off: copies are made inactive, and their users switch them on.
    GameObjectPool(Platform::SceneObject& prototype, int initialSize = 0);

    /// The last copy given back, or a new one under `parent`, or under the template's parent without one.
    Platform::SceneObject& Allocate(Platform::SceneObject* parent = nullptr);
    /// Switches the copy off and keeps it for the next `Allocate`.
    void Deallocate(Platform::SceneObject& object);

    Platform::SceneObject& Prototype() const { return *m_prototype; }

private:
    Platform::SceneObject* m_prototype;
    std::vector<Platform::SceneObject*> m_objects;
};

/// A fixed number of copies of a template under its parent, handed out in turn: the oldest is taken over once all are
/// in use.
class GameObjectPoolFixedSize {
public:
    GameObjectPoolFixedSize(Platform::SceneObject& prototype, int size);

    /// Switched on.
    Platform::SceneObject& GetOne();
    int Size() const { return static_cast<int>(m_objects.size()); }

private:
    std::vector<Platform::SceneObject*> m_objects;
    std::size_t m_next = 0;
};

} // namespace ZEVO::Engine::UI
