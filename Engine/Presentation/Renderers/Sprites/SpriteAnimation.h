#pragma once

#include "Engine/Presentation/Renderers/Framework/RenderTypes.h"

namespace ZEVO::Engine::Presentation {

/// Flips the sprite of its object's `SpriteRenderer` through the frames of one of several named states.
class SpriteAnimation : public Platform::Component {
public:
    struct State {
        std::string Name;
        std::vector<SpritePtr> Frames;
        float FramesPerSecond = 12;
        bool Loop = true;

        void Describe(Platform::Fields& fields);
    };

    /// The first one runs until another is played.
    std::vector<State> States;
    float Speed = 1;

    /// The state that already runs goes on unless told to `restart`. An unknown name changes nothing.
    void Play(std::string_view stateName, bool restart);
    void Describe(Platform::Fields& fields) override;

protected:
    void OnUpdate() override;

private:
    std::size_t m_state = 0;
    float m_frame = 0;
};

} // namespace ZEVO::Engine::Presentation
