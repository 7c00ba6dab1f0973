#pragma once

#include "Engine/Presentation/Renderers/Framework/BaseAnimator.h"

namespace ZEVO::Engine::Presentation {

/// Plays a flip book: a material whose texture is a sheet of frames. It starts stopped.
class SequenceImageAnimator : public BaseAnimator {
public:
    /// Reads "_RowCount", "_ColCount", "_Duration", "_Looping" and "_Animated". Without a material it has no frames.
    explicit SequenceImageAnimator(const Platform::Material* sheet);

    int FrameCount = 0;
    /// Frames a second at speed 1.
    float BasicFrameRate = 30;
    /// A single picture, which never plays.
    bool IsStatic = false;
    bool LoopStatus = true;

    int CurrentFrameIndex = 0;
    /// How far it is on the way to the next frame.
    float TransitionValue = 0;

    void Play() override { PlayPart(0, 1, LoopStatus); }
    /// `start` and `end` are shares of the whole sheet.
    void PlayPart(float start, float end, bool isLooping);
    /// The frame shown stays.
    void Stop() override;
    void Pause() override;
    /// Brings back the speed that `Pause` found.
    void Resume() override;
    void UpdateAnimation(float seconds);

private:
    float m_currentFrame = 0, m_startFrame = 0, m_endFrame = 0;
    float m_cachedSpeed = 0;
    bool m_loops = false;
};

} // namespace ZEVO::Engine::Presentation
