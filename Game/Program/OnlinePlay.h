#pragma once

// `--play-online` (`OnlinePlay`): one online match played as a player who pressed "Play online" would.

#include <optional>
#include <string>

namespace ZEVO::Platform {
class Scene;
}

namespace ZEVO::Tolvane {

/// Plays one online match for `--play-online`, as a player would who pressed "Play online" and left the duel to
/// itself: it presses the home screen's button once the button can be pressed, saves the match's replay in the frame in
/// which its game ends, and is over once the game's ending has been shown and the home screen is back, or once the
/// home screen is back from a match that was left before its end. Call `Step` after every rendered frame.
class OnlinePlay {
public:
    explicit OnlinePlay(Platform::Scene& scene) : m_scene(scene) {}

    /// True once the match is over. Throws when no match could be made, with the home screen's reason.
    bool Step();

    /// Simulation frames of the match's game, this player's place in it, from 1, and how it ended for this player; none
    /// until it has ended.
    int Frames() const { return m_frames; }
    int Player() const { return m_player; }
    const std::optional<std::string>& Result() const { return m_result; }

private:
    enum class Stage { WaitingForHome, Searching, Playing, Ending };

    bool PressPlayOnline();
    void CheckSearch() const;
    void WatchGame();

    Platform::Scene& m_scene;
    Stage m_stage = Stage::WaitingForHome;
    int m_frames = 0;
    int m_player = 0;
    std::optional<std::string> m_result;
};

} // namespace ZEVO::Tolvane
