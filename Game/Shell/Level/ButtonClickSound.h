#pragma once

// `ButtonClickSound`: the click sound that the HUD chose for a button; `GameController::SetButtonClickSound`
// (GameController.cpp) hands it over.

#include <memory>

namespace ZEVO::Platform {
class AudioClip;
}

namespace ZEVO::Tolvane {

/// What a button's scene object carries when the game decides the sound of its clicks; the level's game controller
/// hands it the clip that the HUD chose for the button.
class ButtonClickSound {
public:
    /// A null clip silences the button.
    virtual void SetClickSound(std::shared_ptr<Platform::AudioClip> clip) = 0;

protected:
    ~ButtonClickSound() = default;
};

} // namespace ZEVO::Tolvane
