// Hands out and takes back copies of a template for frequent widgets. A fixed-size pool hands its copies out in turn,
// so the one after the last takes over the oldest (`GameObjectPoolFixedSize::GetOne`).

#include "Engine/UI/HudManager/ObjectPools.h"

#include "Platform/Scene/Scene.h"

namespace ZEVO::Engine::UI {

using namespace Platform;

GameObjectPool::GameObjectPool(SceneObject& prototype, int initialSize) : m_prototype(&prototype)
{
    prototype.SetActive(false);
    for (int i = 0; i < initialSize; ++i)
        m_objects.push_back(&prototype.GetScene().Instantiate(prototype, prototype.Parent()));
}

SceneObject& GameObjectPool::Allocate(SceneObject* parent)
{
    if (!m_objects.empty()) {
        SceneObject& reused = *m_objects.back();
        m_objects.pop_back();
        return reused;
    }
    return m_prototype->GetScene().Instantiate(*m_prototype, parent ? parent : m_prototype->Parent());
}

void GameObjectPool::Deallocate(SceneObject& object)
{
    object.SetActive(false);
    m_objects.push_back(&object);
}

GameObjectPoolFixedSize::GameObjectPoolFixedSize(SceneObject& prototype, int size)
{
    prototype.SetActive(false);
    for (int i = 0; i < size; ++i)
        m_objects.push_back(&prototype.GetScene().Instantiate(prototype, prototype.Parent()));
}

SceneObject& GameObjectPoolFixedSize::GetOne()
{
    SceneObject& one = *m_objects[m_next];
    m_next = (m_next + 1) % m_objects.size();
    one.SetActive(true);
    return one;
}

} // namespace ZEVO::Engine::UI
