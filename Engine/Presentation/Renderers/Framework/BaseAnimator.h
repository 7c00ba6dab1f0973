#pragma once

#include "Engine/Presentation/Renderers/Framework/RenderTypes.h"

#include <optional>

namespace ZEVO::Engine::Presentation {

/// One shown thing: a model, sprite, effect or beam. The base holds its tint; a kind without clips or without playback
/// leaves those operations as they are.
class BaseAnimator {
public:
    virtual ~BaseAnimator() = default;

    /// The model or effect that it shows.
    std::string Name;
    float Speed = 1;
    /// The tint shown now.
    Color TintColor;
    bool HideShadow = false;
    bool IsVisible = true;

    virtual bool IsPlaying() const { return m_isPlaying; }
    /// Gives back what it borrowed, just before its id is freed.
    virtual void Destroy() {}
    virtual void Play() {}
    virtual void PlayClip(int /*clipId*/) { Play(); }
    virtual void PlayClip(std::string_view /*clipName*/) { Play(); }
    virtual void Stop() {}
    virtual void Pause() { Stop(); }
    virtual void Resume() { Play(); }
    virtual void SetAnimationSpeed(float speed) { Speed = speed; }
    virtual void SetVisibility(bool visible) { IsVisible = visible; }

    /// Ends a running fade.
    void SetTintColor(Color color);
    void SetTintColorWithDuration(Color targetColor, float duration, Ease easeType, float intensity);
    /// Advances a running fade by `step` seconds.
    void UpdateTintColor(float step);

    // Several sources may tint at once, each under a label of its own. These two return the colour that should show:
    // that of the highest priority, the later label among equals, and white when there is none.

    /// Label 0 is shared, so there a lower priority does not replace a higher one.
    Color SetTintColorWithLabel(int labelId, int priority, Color color);
    /// A negative label removes all.
    Color RemoveTintColorWithLabel(int labelId);

protected:
    /// Passes `TintColor` on to the renderer.
    virtual void SetTintColorInternal() {}

    bool m_isPlaying = false;

private:
    struct Fade {
        Color Start, Target;
        float Duration = 0, Elapsed = 0, Intensity = 1;
        Ease Curve = Ease::Unset;
    };
    struct Label {
        int Id, Priority;
        Color Tint;
    };

    std::optional<Label>* FindLabel(int labelId);
    Color GetHighestPriorityTintColor() const;

    Fade m_fade;
    /// A new label takes the place of the one removed last.
    std::vector<std::optional<Label>> m_labels;
    std::vector<std::size_t> m_freePlaces;
};

} // namespace ZEVO::Engine::Presentation
