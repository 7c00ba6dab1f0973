// Decides which frame of its sheet a flip book shows, and when it loops or stops.

#include "Engine/Presentation/Renderers/Effects/SequenceImageAnimator.h"

#include "Platform/Core/Truncate.h"

#include <cmath>

namespace ZEVO::Engine::Presentation {

using namespace Platform;

SequenceImageAnimator::SequenceImageAnimator(const Material* sheet)
{
    if (!sheet)
        return;
    // Rows and columns are each cut to whole numbers before they are multiplied, so 4.9 by 4 gives
    // 16 frames, not 19.
    const float frames = std::trunc(sheet->GetFloat("_RowCount")) * std::trunc(sheet->GetFloat("_ColCount"));
    FrameCount = TruncateToInt32(frames);
    // 16 frames over 2 seconds play at 8 a second. The lower bound keeps a duration of 0 from
    // dividing by zero.
    BasicFrameRate = frames / std::max(sheet->GetFloat("_Duration"), 1e-6f);
    IsStatic = sheet->GetFloat("_Animated") == 0;
    LoopStatus = sheet->GetFloat("_Looping") > 0;
}

void SequenceImageAnimator::PlayPart(float start, float end, bool isLooping)
{
    if (IsStatic)
        return;
    m_loops = isLooping;
    // The end frame is exclusive: of 16 frames, the shares 0.25 and 0.75 give 4 and 12, so frames
    // 4 to 11 are shown.
    m_currentFrame = m_startFrame = std::trunc(static_cast<float>(FrameCount) * start);
    m_endFrame = std::trunc(static_cast<float>(FrameCount) * end);
    CurrentFrameIndex = TruncateToInt32(m_startFrame);
    m_isPlaying = true;
}

void SequenceImageAnimator::Stop()
{
    m_isPlaying = false;
    // `CurrentFrameIndex` is left alone, which is why the picture does not jump back to the first
    // frame.
    m_currentFrame = 0;
}

void SequenceImageAnimator::Pause()
{
    m_isPlaying = false;
    m_cachedSpeed = std::exchange(Speed, 0);
}

void SequenceImageAnimator::Resume()
{
    m_isPlaying = true;
    Speed = m_cachedSpeed;
}

void SequenceImageAnimator::UpdateAnimation(float seconds)
{
    if (IsStatic || !m_isPlaying)
        return;
    m_currentFrame += seconds * BasicFrameRate * Speed;
    if (m_currentFrame >= m_endFrame) {
        // A loop restarts exactly at its first frame and drops any overshoot. A single run rests
        // on its last frame, 11 when the end is 12, with a transition of 0.
        m_currentFrame = m_loops ? m_startFrame : m_endFrame - 1;
        m_isPlaying = m_loops;
    }
    CurrentFrameIndex = TruncateToInt32(std::floor(m_currentFrame));
    // At 5.25 the index is 5 and the transition 0.25.
    TransitionValue = m_currentFrame - std::floor(m_currentFrame);
}

} // namespace ZEVO::Engine::Presentation
