#pragma once

// The base of managers whose animators show copies of an object template, reused from a stack.

#include "Engine/Presentation/Renderers/Framework/AnimatorManager.h"
#include "Platform/Core/OrderedMap.h"
#include "Platform/Scene/Assets/ObjectTemplate.h"
#include "Platform/Scene/Scene.h"

namespace ZEVO::Engine::Presentation {

using TemplatePtr = std::shared_ptr<Platform::ObjectTemplate>;

/// A manager whose animators each show a copy of an object template. Removed copies wait on a stack for the next spawn.
/// `Info` is what the manager knows of a template besides.
template <typename Animator, typename Info, UnknownId Rule>
class PooledManager : public AnimatorManager<Animator, Handle<SceneObject>, Rule> {
public:
    /// Removes, each frame, the animators that have ended by themselves.
    bool AutomaticRemove = false;

    void RemoveAnimator(int id) override { RecycleInstance(id); }

    /// Also forgets the templates, and destroys every copy.
    void Clear()
    {
        this->ClearAnimators();
        this->m_typeNames.clear();
        m_templateCaches.Clear();
        for (const Handle<SceneObject>& instance : std::exchange(m_allInstances, {})) {
            if (instance)
                instance->Destroy();
        }
    }

protected:
    struct TemplateCache : Info {
        /// The object to copy. It keeps its whole template alive.
        std::shared_ptr<const SceneObject> Source;
        std::vector<Handle<SceneObject>> InActiveInstances;
    };

    void OnInit() override { Clear(); }
    void OnDestroy() override { Clear(); }
    /// Whether removed copies are kept rather than destroyed.
    virtual bool KeepsInstances() const { return true; }

    /// `source` lies in `owner`.
    void AddTemplateCache(const std::string& name, const TemplatePtr& owner, const SceneObject& source, Info info)
    {
        m_templateCaches.Set(name, {std::move(info), {owner, &source}, {}});
        this->AddTypeName(name);
    }

    /// An active copy: the one removed last, or a new one. Throws for a name that is not loaded.
    SceneObject& TakeInstance(const std::string& name, SceneObject* parent)
    {
        TemplateCache* cache = m_templateCaches.Find(name);
        if (!cache)
            throw std::invalid_argument("Cannot spawn \"" + name + "\", which is not loaded.");
        SceneObject* instance = nullptr;
        for (auto& stack = cache->InActiveInstances; !instance && !stack.empty(); stack.pop_back())
            instance = stack.back().Get();
        if (!instance) {
            if (m_allInstances.size() == m_allInstances.capacity())
                std::erase(m_allInstances, Handle<SceneObject>());
            instance = &this->GetScene().Instantiate(*cache->Source, parent);
            m_allInstances.emplace_back(instance);
        }
        instance->SetActive(true);
        return *instance;
    }

    void RecycleInstance(int id)
    {
        const Animator* animator = this->Animators.Get(id);
        if (!animator)
            return;
        if (SceneObject* instance = this->Animators.Transforms[id].Get()) {
            if (TemplateCache* cache = m_templateCaches.Find(animator->Name); cache && KeepsInstances())
                cache->InActiveInstances.emplace_back(instance);
            else
                instance->Destroy();
        }
        this->Animators.Remove(id);
    }

    void OnUpdate() override
    {
        this->UpdateAllAnimatorTintColor();
        if (!AutomaticRemove)
            return;
        this->Animators.ForEach([this](int id, const BaseAnimator& animator) {
            if (!animator.IsPlaying())
                this->RemoveAnimator(id);
        });
    }

    Platform::OrderedMap<std::string, TemplateCache> m_templateCaches;

private:
    std::vector<Handle<SceneObject>> m_allInstances;
};

} // namespace ZEVO::Engine::Presentation
