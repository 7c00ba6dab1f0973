// Decides an object's place in the hierarchy, whether it is active there, and its position in the world.

#include "Platform/Scene/SceneObject.h"

#include "Platform/Core/ScopeExit.h"
#include "Platform/Scene/Scene.h"

#include <algorithm>

namespace ZEVO::Platform {

SceneObject::SceneObject(std::string name, Scene* scene) : Name(std::move(name)), m_scene(scene) {}

SceneObject::~SceneObject()
{
    // Only a template's objects still own something here; a scene's have been torn down.
    for (Component* component : m_components)
        delete component;
    for (SceneObject* child : m_children)
        delete child;
}

Scene& SceneObject::GetScene() const
{
    if (!m_scene)
        throw std::logic_error("\"" + Name + "\" belongs to a template, not to a scene.");
    return *m_scene;
}

void SceneObject::Destroy()
{
    // In a scene the end waits for `RunDestroys`, so the object stays usable for the rest of the
    // frame. A template has no frames, and its objects end at once.
    if (m_scene)
        m_scene->m_doomedObjects.emplace_back(this);
    else
        DestroyNow();
}

void SceneObject::DestroyNow()
{
    if (m_dying)
        return;
    if (!m_scene && !m_parent)
        throw std::logic_error("The root of a template ends with the template.");
    // The whole subtree is marked first, which makes the refresh find every object in it inactive.
    // Components are thus switched off while the hierarchy is still whole, and only then is it
    // taken apart.
    MarkDying();
    RefreshActive();
    TearDown();
}

void SceneObject::MarkDying()
{
    m_dying = true;
    for (SceneObject* child : m_children)
        child->MarkDying();
}

void SceneObject::TearDown()
{
    if (IsDestroyed())
        return;
    m_dying = true;
    // The lists are walked as they shrink, not copied, so that ending an object needs no memory. Each destroy takes its
    // own out, nothing can be added to what is dying, and one that is already ending further up is passed over.
    const auto firstComponent = [this] {
        const auto found = std::ranges::find_if(m_components, [](const Component* c) { return !c->m_dying; });
        return found == m_components.end() ? nullptr : *found;
    };
    while (Component* component = firstComponent())
        component->DestroyNow();
    // A callback above may have destroyed an ancestor, and this object with it.
    if (IsDestroyed())
        return;
    // Handles to the object last until its components have ended, so their final callbacks can
    // still reach it through one. From here on another `TearDown` of it returns at once.
    ExpireHandles();
    std::vector<SceneObject*>& siblings = Siblings();
    const auto firstChild = [this] {
        const auto found = std::ranges::find_if(m_children, [](const SceneObject* c) { return !c->IsDestroyed(); });
        return found == m_children.end() ? nullptr : *found;
    };
    while (SceneObject* child = firstChild())
        child->TearDown();
    std::erase(siblings, this);
    // The object owns itself no longer than this. In a scene it moves to the dead list and stays
    // in memory until `RunDestroys`; in a template it is deleted when this function returns.
    std::unique_ptr<SceneObject> remains(this);
    if (m_scene) {
        // The room was kept when the object was made.
        m_scene->m_deadObjects.push_back(std::move(remains));
        --m_scene->m_objectCount;
    }
}

void SceneObject::SetActive(bool active)
{
    m_activeSelf = active;
    RefreshActive();
}

void SceneObject::RefreshActive()
{
    // Into the scene's kept room, as a stack: a callback below may refresh again, above this call's share.
    std::vector<Handle<Component>> none;
    std::vector<Handle<Component>>& affected = m_scene ? m_scene->m_affected : none;
    // If an outer call has 3 entries, a nested one begins at 3, works on what it adds and cuts the
    // list back to 3. The outer loop goes by index because the nested call may have moved the
    // list's storage.
    const std::size_t start = affected.size();
    ScopeExit forget([&] { affected.erase(affected.begin() + static_cast<std::ptrdiff_t>(start), affected.end()); });
    UpdateActiveFlags(affected);
    for (std::size_t i = start; i < affected.size(); ++i) {
        if (Component* component = affected[i].Get())
            component->Reconcile();
    }
}

void SceneObject::UpdateActiveFlags(std::vector<Handle<Component>>& affected)
{
    // The parent's flag must already be up to date, which is why the update runs from the top
    // down.
    const bool active = m_scene && m_activeSelf && !m_dying && (!m_parent || m_parent->m_active);
    // An unchanged flag ends the descent, since nothing changes for the children either. A child
    // that is switched off itself stays inactive when its parent comes on.
    if (std::exchange(m_active, active) == active)
        return;
    affected.insert(affected.end(), m_components.begin(), m_components.end());
    for (SceneObject* child : m_children)
        child->UpdateActiveFlags(affected);
}

Component& SceneObject::Attach(std::unique_ptr<Component> component, ComponentFactory factory)
{
    if (m_dying)
        throw std::logic_error("Cannot add a component to the destroyed object \"" + Name + "\".");
    // Counting comes first because it may throw, and at this point the object has not been
    // touched.
    if (m_scene)
        m_scene->CountOneMore(m_scene->m_componentCount);
    component->m_object = this;
    component->m_factory = factory;
    // Released only once the list holds it, so that a list that cannot grow frees it.
    m_components.push_back(component.get());
    Component& attached = *component.release();
    // The component may wake in this call, so its object and its place in the list must be set
    // before.
    attached.Reconcile();
    return attached;
}

SceneObject& SceneObject::Root()
{
    return m_parent ? m_parent->Root() : *this;
}

std::vector<SceneObject*>& SceneObject::Siblings() const
{
    // A template's root has no siblings, and asking for them throws through `GetScene`.
    return m_parent ? m_parent->m_children : GetScene().m_roots;
}

SceneObject& SceneObject::CreateChild(std::string name)
{
    if (m_dying)
        throw std::logic_error("Cannot add a child to the destroyed object \"" + Name + "\".");
    if (m_scene)
        m_scene->CountOneMore(m_scene->m_objectCount);
    auto made = std::make_unique<SceneObject>(std::move(name), m_scene);
    m_children.push_back(made.get());
    SceneObject& child = *made.release();
    child.m_parent = this;
    // Nothing needs reconciling for this flag, as a new child has no components yet.
    child.m_active = m_active;
    return child;
}

void SceneObject::SetParent(SceneObject* parent, Keep keep)
{
    if (m_dying || parent == m_parent)
        return;
    // `IsWithin` also covers the object itself. A parent from below would close a circle, and the
    // walks up to the root would never end.
    if (parent && (parent->m_dying || parent->m_scene != m_scene || parent->IsWithin(*this)))
        throw std::invalid_argument("\"" + parent->Name + "\" cannot be the parent of \"" + Name + "\".");
    const Vec3 position = Position();
    const Quat rotation = Rotation();
    const Vec3 scale = WorldScale();

    // This throws for a template's object that is given no parent, and so must come before it is
    // taken out of its old list. `Siblings` goes by `m_parent`, which therefore changes last.
    std::vector<SceneObject*>& newSiblings = parent ? parent->m_children : GetScene().m_roots;
    std::erase(Siblings(), this);
    newSiblings.push_back(this);
    m_parent = parent;

    if (keep == Keep::WorldPose) {
        SetPosition(position);
        SetRotation(rotation);
        const Vec3 inherited = parent ? parent->WorldScale() : Vec3(1);
        // A world scale of 6 under a parent of 2 becomes a local 3. On an axis where the parent's
        // scale is 0 no local value can restore it, and 0 avoids the division.
        for (int axis = 0; axis < 3; ++axis)
            LocalScale[axis] = inherited[axis] != 0 ? scale[axis] / inherited[axis] : 0;
    }
    // The new parent may be active where the old one was not, or the reverse.
    RefreshActive();
}

int SceneObject::SiblingIndex() const
{
    const std::vector<SceneObject*>& siblings = Siblings();
    return static_cast<int>(std::ranges::find(siblings, this) - siblings.begin());
}

void SceneObject::SetSiblingIndex(int index)
{
    std::vector<SceneObject*>& siblings = Siblings();
    // The index counts places after the object is taken out. Moving A of A, B, C to 5 leaves B, C,
    // clamps to 2 and gives B, C, A.
    if (std::erase(siblings, this))
        siblings.insert(siblings.begin() + std::clamp(index, 0, static_cast<int>(siblings.size())), this);
}

bool SceneObject::IsWithin(const SceneObject& ancestor) const
{
    return this == &ancestor || (m_parent && m_parent->IsWithin(ancestor));
}

SceneObject* SceneObject::Find(std::string_view path)
{
    if (path.empty())
        return this;
    const std::size_t slash = path.find('/');
    const std::string_view rest = slash == path.npos ? "" : path.substr(slash + 1);
    // Of several children with the same name, the first under which the rest of the path resolves
    // is taken. Activity plays no part here; callers check it themselves.
    for (SceneObject* child : m_children) {
        if (SceneObject* found = child->Name == path.substr(0, slash) ? child->Find(rest) : nullptr)
            return found;
    }
    return nullptr;
}

std::string SceneObject::FullPath() const
{
    return m_parent ? m_parent->FullPath() + "/" + Name : Name;
}

Vec3 SceneObject::Position() const
{
    Vec3 position = LocalPosition;
    // Each step scales, then rotates, then shifts. A local x of 1 below an unrotated parent at 10
    // with scale 2 ends at 12.
    for (const SceneObject* above = m_parent; above; above = above->m_parent)
        position = above->LocalPosition + above->LocalRotation * (above->LocalScale * position);
    return position;
}

void SceneObject::SetPosition(Vec3 position)
{
    if (!m_parent) {
        LocalPosition = position;
        return;
    }
    // Flat things are often scaled to nothing in depth; that must not keep their children from being placed.
    Mat4 parentToWorld = m_parent->LocalToWorld();
    for (int axis = 0; axis < 3; ++axis) {
        // A zero column would leave the matrix without an inverse. The parent's rotated unit axis
        // takes its place, as if the scale on that axis were 1.
        if (parentToWorld[axis] == Vec4(0))
            parentToWorld[axis] = Vec4(m_parent->Rotation() * Vec3(IdentityMatrix[axis]), 0);
    }
    LocalPosition = TransformPoint(Inverse(parentToWorld), position);
}

Quat SceneObject::Rotation() const
{
    return m_parent ? m_parent->Rotation() * LocalRotation : LocalRotation;
}

void SceneObject::SetRotation(Quat rotation)
{
    // The conjugate undoes a rotation only if the quaternion has unit length, so all rotations
    // above must be kept normalized.
    LocalRotation = m_parent ? glm::conjugate(m_parent->Rotation()) * rotation : rotation;
}

Vec3 SceneObject::WorldScale() const
{
    // Scales are multiplied axis by axis and rotations between the levels are ignored, so under
    // uneven scale the result can differ from the stretch in `LocalToWorld`.
    return m_parent ? m_parent->WorldScale() * LocalScale : LocalScale;
}

Mat4 SceneObject::LocalToWorld() const
{
    const Mat4 local = Compose(LocalPosition, LocalRotation, LocalScale);
    // The matrix is built anew up to the root on each call, so a change to any local field above
    // shows at once.
    return m_parent ? m_parent->LocalToWorld() * local : local;
}

} // namespace ZEVO::Platform
