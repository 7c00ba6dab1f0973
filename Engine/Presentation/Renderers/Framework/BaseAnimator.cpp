// Decides an animator's tint: the labelled tint of highest priority, and its fade.

#include "Engine/Presentation/Renderers/Framework/BaseAnimator.h"

#include <algorithm>

namespace ZEVO::Engine::Presentation {

using namespace Platform;

void BaseAnimator::SetTintColor(Color color)
{
    TintColor = color;
    // A duration of 0 marks that no fade is running. Without this, the next `UpdateTintColor`
    // would overwrite the colour just set.
    m_fade.Duration = 0;
    SetTintColorInternal();
}

void BaseAnimator::SetTintColorWithDuration(Color targetColor, float duration, Ease easeType, float intensity)
{
    // The fade starts from the tint shown now, so one that interrupts another goes on without a
    // jump. `Elapsed` is not named and so starts at 0.
    m_fade = {
        .Start = TintColor, .Target = targetColor, .Duration = duration, .Intensity = intensity, .Curve = easeType};
    SetTintColorInternal();
}

void BaseAnimator::UpdateTintColor(float step)
{
    if (!(m_fade.Duration > 0))
        return;
    m_fade.Elapsed = std::clamp(m_fade.Elapsed + step, 0.0f, m_fade.Duration);
    // The end goes through `SetTintColor`, which lands exactly on the target whatever the curve
    // yields, and marks the fade as over.
    if (m_fade.Elapsed >= m_fade.Duration)
        return SetTintColor(m_fade.Target);
    TintColor =
        Lerp(m_fade.Start, m_fade.Target, Evaluate(m_fade.Curve, m_fade.Elapsed, m_fade.Duration, m_fade.Intensity));
    SetTintColorInternal();
}

Color BaseAnimator::SetTintColorWithLabel(int labelId, int priority, Color color)
{
    const Label label{labelId, priority, color};
    if (std::optional<Label>* old = FindLabel(labelId)) {
        // If label 0 holds priority 5, a call with 3 is dropped and one with 5 replaces it. Other
        // labels are replaced whatever the priority.
        if (labelId != 0 || priority >= (*old)->Priority)
            *old = label;
    } else if (m_freePlaces.empty()) {
        m_labels.emplace_back(label);
    } else {
        m_labels[m_freePlaces.back()] = label;
        m_freePlaces.pop_back();
    }
    return GetHighestPriorityTintColor();
}

Color BaseAnimator::RemoveTintColorWithLabel(int labelId)
{
    if (labelId < 0) {
        // Both lists are emptied together, or the free places would point past the end of
        // `m_labels`.
        m_labels.clear();
        m_freePlaces.clear();
    } else if (std::optional<Label>* label = FindLabel(labelId)) {
        // The place is emptied, not erased, so the indexes kept in `m_freePlaces` stay valid.
        label->reset();
        m_freePlaces.push_back(static_cast<std::size_t>(label - m_labels.data()));
    }
    return GetHighestPriorityTintColor();
}

// The pointer leads into `m_labels`, so it must not be kept across an insertion or a clear.
std::optional<BaseAnimator::Label>* BaseAnimator::FindLabel(int labelId)
{
    const auto found = std::ranges::find_if(m_labels, [=](const auto& label) { return label && label->Id == labelId; });
    return found == m_labels.end() ? nullptr : &*found;
}

Color BaseAnimator::GetHighestPriorityTintColor() const
{
    // White stands in at priority -1. A label at -1 still replaces it, but one at -2 is never
    // shown.
    Label best{0, -1, Color::White};
    for (const std::optional<Label>& label : m_labels) {
        if (label && label->Priority >= best.Priority)
            best = *label;
    }
    return best.Tint;
}

} // namespace ZEVO::Engine::Presentation
