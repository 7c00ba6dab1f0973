#pragma once

// Scene objects, which hold components and children.

#include "Platform/Scene/Component.h"
#include "Platform/Scene/Layers.h"
#include "Platform/Scene/Math.h"

#include <string>
#include <string_view>
#include <vector>

namespace ZEVO::Platform {

/// Which objects a search through a hierarchy enters.
enum class Search { ActiveOnly, All };

/// Which of an object's two placements stays as it is when its parent changes.
enum class Keep { LocalPose, WorldPose };

/// A named node with a transform and components. Its parent owns it, or else the scene. An object of a template lies in
/// no scene: it can be read, changed and cloned, but its components get no callbacks.
class SceneObject final : public Tracked {
public:
    /// Makes an object outside any scene; `Scene::Create` and `CreateChild` make live ones.
    explicit SceneObject(std::string name, Scene* scene = nullptr);
    ~SceneObject();

    std::string Name;
    int Layer = Layers::Default;

    bool IsInScene() const { return m_scene != nullptr; }
    /// Throws for an object of a template.
    Scene& GetScene() const;

    /// Destroys the object and all below it at the end of the frame.
    void Destroy();
    void DestroyNow();
    /// Lets a root object outlive `Scene::Load`.
    void KeepAcrossScenes() { m_persistent = true; }
    bool IsKeptAcrossScenes() const { return m_persistent; }

    bool IsActiveSelf() const { return m_activeSelf; }
    /// Whether the object is in a scene, and it and all its ancestors are switched on.
    bool IsActive() const { return m_active; }
    /// Switching off cancels the routines of all components below.
    void SetActive(bool active);

    // Hierarchy

    SceneObject* Parent() const { return m_parent; }
    SceneObject& Root();
    const std::vector<SceneObject*>& Children() const { return m_children; }
    SceneObject& CreateChild(std::string name);
    /// Makes this the last child of `parent`, or a root. Throws when `parent` lies below it or in another scene.
    void SetParent(SceneObject* parent, Keep keep = Keep::LocalPose);
    int SiblingIndex() const;
    /// An index out of range means the nearest end.
    void SetSiblingIndex(int index);
    /// Whether this is `ancestor` or lies below it.
    bool IsWithin(const SceneObject& ancestor) const;
    /// The descendant at "Child/Grandchild", active or not.
    SceneObject* Find(std::string_view path);
    /// The names from the root down, joined by slashes.
    std::string FullPath() const;

    // Placement relative to the parent

    Vec3 LocalPosition{};
    Quat LocalRotation = NoRotation;
    Vec3 LocalScale{1, 1, 1};

    // Placement in the world, worked out from the ancestors on each call

    Vec3 Position() const;
    void SetPosition(Vec3 position);
    Quat Rotation() const;
    void SetRotation(Quat rotation);
    /// The product of the scales from the root down: exact unless a stretched ancestor has a rotated child.
    Vec3 WorldScale() const;
    Vec3 Right() const { return Rotation() * Axis::Right; }
    Vec3 Up() const { return Rotation() * Axis::Up; }
    Vec3 Forward() const { return Rotation() * Axis::Forward; }
    void LookAt(Vec3 point, Vec3 up = Axis::Up) { SetRotation(LookRotation(point - Position(), up)); }
    Mat4 LocalToWorld() const;
    Mat4 WorldToLocal() const { return Inverse(LocalToWorld()); }

    // Components

    /// On an active object, `OnCreate` and `OnEnable` have run when this returns. A clone is default-constructed and
    /// then given the described fields; a component that has no default constructor is left out of clones.
    template <std::derived_from<Component> T, typename... Args>
    T& Add(Args&&... arguments)
    {
        return static_cast<T&>(Attach(std::make_unique<T>(std::forward<Args>(arguments)...), FactoryOf<T>()));
    }
    Component& Add(ComponentFactory factory) { return Attach(factory(), factory); }

    const std::vector<Component*>& Components() const { return m_components; }

    /// The first component that is a `T`, which may be any base class or interface; null when there is none.
    template <typename T>
    T* Get() const
    {
        for (Component* component : m_components) {
            if (T* found = dynamic_cast<T*>(component))
                return found;
        }
        return nullptr;
    }

    template <typename T>
    T& GetOrAdd()
    {
        T* found = Get<T>();
        return found ? *found : Add<T>();
    }

    /// Searches this object and then its ancestors.
    template <typename T>
    T* GetInParents() const
    {
        T* found = Get<T>();
        return found || !m_parent ? found : m_parent->GetInParents<T>();
    }

    /// Searches this object, active or not, and then its descendants, depth first.
    template <typename T>
    T* GetInChildren(Search search = Search::ActiveOnly) const
    {
        T* found = Get<T>();
        for (std::size_t i = 0; !found && i < m_children.size(); ++i) {
            if (m_children[i]->IsFoundBy(search))
                found = m_children[i]->GetInChildren<T>(search);
        }
        return found;
    }

    template <typename T>
    std::vector<T*> GetAllInChildren(Search search = Search::ActiveOnly) const
    {
        std::vector<T*> found;
        CollectInChildren(search, found);
        return found;
    }

private:
    friend class Component;
    friend class Scene;

    template <typename T>
    void CollectInChildren(Search search, std::vector<T*>& found) const
    {
        for (Component* component : m_components) {
            if (T* match = dynamic_cast<T*>(component))
                found.push_back(match);
        }
        for (const SceneObject* child : m_children) {
            if (child->IsFoundBy(search))
                child->CollectInChildren(search, found);
        }
    }

    bool IsFoundBy(Search search) const { return search == Search::All || m_activeSelf; }
    Component& Attach(std::unique_ptr<Component> component, ComponentFactory factory);
    std::vector<SceneObject*>& Siblings() const;
    /// Brings `m_active` up to date here and below, and then runs the callbacks that this calls for.
    void RefreshActive();
    void UpdateActiveFlags(std::vector<Handle<Component>>& affected);
    void MarkDying();
    void TearDown();

    Scene* m_scene;
    SceneObject* m_parent = nullptr;
    // Both lists own what they point to. They hold plain pointers so that callers can read them as they are.
    std::vector<SceneObject*> m_children;
    std::vector<Component*> m_components;
    bool m_activeSelf = true;
    bool m_active = false;
    bool m_persistent = false;
    bool m_dying = false;
};

} // namespace ZEVO::Platform
