#pragma once

#include "Engine/Presentation/Renderers/Framework/RenderTypes.h"

namespace ZEVO::Platform {
class Graphics;
}

namespace ZEVO::Engine::Presentation {

/// A component that draws many things of one kind. In a scene without `Graphics` it keeps its state and draws nothing.
class RenderManager : public Platform::Component {
public:
    /// Forgets all that was loaded. The component's start does this unless its owner has.
    void Init();

protected:
    virtual void OnInit() = 0;
    void OnStart() override;
    /// After those who move what it draws.
    int UpdateOrder() const override { return 100; }

    bool IsInitialised() const { return m_initialised; }
    float DeltaTime() const;
    Platform::Graphics* FindGraphics() const;
    MaterialPtr CreateMaterial(std::string_view shaderName) const;
    /// With the texture of `sprite`, which may be null, as "_MainTex" and its rectangle there as "_UV_Offset".
    MaterialPtr CreateSpriteMaterial(std::string_view shaderName, const Platform::Sprite* sprite) const;

private:
    bool m_initialised = false;
};

/// What the actor system asks of an animator, whichever manager holds it.
class IAnimationManager {
public:
    /// The place of a name among those loaded, or -1.
    virtual int GetAnimationTypeId(std::string_view unitTypeName) const = 0;
    /// Returns the new animator's id. Throws for an unknown type id.
    virtual int SpawnAnimator(int unitTypeId, const Placement& placement, bool hideShadow) = 0;
    /// The id may then be given to another animator.
    virtual void RemoveAnimator(int id) = 0;

    /// Records the colour under a label, and shows the winning one: at once, or after a fade of `duration` seconds.
    virtual void SetTintColor(int id, Color tintColor, float duration, Ease easeType, float intensity, int labelId,
                              int priority) = 0;
    /// A negative label clears all.
    virtual void ClearTintColor(int id, int labelId) = 0;
    virtual void SetVisible(int id, bool visibility) = 0;

    virtual void Play(int id) = 0;
    /// Only baked models heed `useRealTimer`, which makes them ignore the time scale.
    virtual void PlayClip(int id, int clipId, bool useRealTimer) = 0;
    virtual void Stop(int id) = 0;
    virtual void SetAnimationSpeed(int id, float speed) = 0;
    virtual bool IsFinishPlaying(int id) const = 0;

protected:
    ~IAnimationManager() = default;
};

/// -1 when the name is absent.
int IndexOf(const NameList& names, std::string_view name);
void SetLayerRecursively(SceneObject& object, int layer);
/// A unit quad about the origin that faces up. Its corners run from -x -z to +x +z, x first, with the texture the same
/// way; shaders that place instances by vertex rely on that order.
MeshPtr MakeGroundQuad();
/// The same in the x y plane, facing -z: what flip books and beams are drawn on.
MeshPtr MakeUprightQuad();

} // namespace ZEVO::Engine::Presentation
