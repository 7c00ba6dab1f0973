// Decides which frame of its state an animated sprite shows.

#include "Engine/Presentation/Renderers/Sprites/SpriteAnimation.h"

#include "Platform/Core/Truncate.h"
#include "Platform/Graphics/Components/Renderer.h"
#include "Platform/Scene/Assets/Fields.h"
#include "Platform/Scene/Scene.h"

#include <algorithm>

namespace ZEVO::Engine::Presentation {

using namespace Platform;

// Advances a fractional frame counter by scaled time and shows the frame at its whole part. Play
// selects the state by name and sets the counter back, while OnUpdate moves it on and writes the
// sprite to the renderer. Without a renderer or frames, the counter stands still.
void SpriteAnimation::State::Describe(Fields& fields)
{
    fields.Add("Name", Name);
    fields.Add("Frames", Frames);
    fields.Add("FramesPerSecond", FramesPerSecond);
    fields.Add("Loop", Loop);
}

void SpriteAnimation::Describe(Fields& fields)
{
    fields.Add("States", States);
    fields.Add("Speed", Speed);
}

void SpriteAnimation::Play(std::string_view stateName, bool restart)
{
    // An unknown name gives an index equal to the number of states, which the check below rejects
    // before m_state is touched.
    const auto state = static_cast<std::size_t>(std::ranges::find(States, stateName, &State::Name) - States.begin());
    if (state < States.size() && (std::exchange(m_state, state) != state || restart))
        m_frame = 0;
}

void SpriteAnimation::OnUpdate()
{
    SpriteRenderer* renderer = Object().GetInChildren<SpriteRenderer>();
    if (!renderer || m_state >= States.size() || States[m_state].Frames.empty())
        return;
    const State& state = States[m_state];
    const int count = static_cast<int>(state.Frames.size());
    // At 12 frames per second and speed 1, an update of 0.05 seconds adds 0.6 of a frame.
    m_frame += GetScene().Time().Delta * Speed * state.FramesPerSecond;
    if (state.Loop)
        m_frame = glm::mod(m_frame, static_cast<float>(count));
    // Without looping, the clamp holds the last frame, or the first when running backwards.
    renderer->Sprite = state.Frames[std::clamp(TruncateToInt32(m_frame), 0, count - 1)];
}

} // namespace ZEVO::Engine::Presentation
