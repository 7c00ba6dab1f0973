/*
 * Plays the same sample twice, first without and then with the drawing of area searches, and
 * compares the frame hashes of the two runs. Equal hashes show that the drawing leaves the
 * simulation as it was, and the counted shapes show that something was drawn at all.
 */
#include "Engine/Common/DebugToggle.h"
#include "Engine/Player/Developer/DebugTogglePanel.h"
#include "Engine/Player/Stage/ScenePresentation.h"
#include "Engine/Simulation/CheckPoints/CheckPointSystem.h"
#include "Engine/Simulation/SimContext.h"
#include "Tests/Engine/Player/Support/PlayerStage.h"

#include <gmock/gmock.h>

#include <map>

namespace ZEVO::Testing {
namespace {

using DrawType = Engine::Components::DebugDrawCommand::DrawType;

/// Counts the wire frames that the game asks for, and draws them as the game would.
struct CountingPresentation : Engine::Player::ScenePresentation {
    void Draw(const Engine::Components::DebugDrawCommand& command) override
    {
        ++Shapes[command.Type];
        ScenePresentation::Draw(command);
    }

    std::map<DrawType, int> Shapes;
};

class AreaSearchDrawing : public testing::Test, public PlayerStage {
protected:
    /// Plays the sample for 600 ticks and gives the hash of every frame.
    std::vector<std::int32_t> Play(bool drawAllAreaSearch)
    {
        Engine::DebugToggle& toggles = Engine::Player::DebugToggleOf(Scene);
        toggles.Stored.DrawAllAreaSearch = drawAllAreaSearch;
        toggles.IsPanelActive = drawAllAreaSearch;
        Engine::Player::ZEVOPlayer& player = NewPlayer(Sample("SampleAutoplay"));
        // Both runs share the seed, so that a difference in the hashes points to the drawing and
        // not to chance.
        player.RandomSeed = 7;
        player.CheckPoints = true;
        // A new counter for each run keeps the first run's shapes out of the second's.
        player.Presentation = Shown = std::make_shared<CountingPresentation>();
        EXPECT_EQ(FinishLoading(), "");
        std::vector<std::int32_t> hashes;
        for (int tick = 0; tick < 600; ++tick) {
            Tick();
            // A tick may complete no frame or several. The loop adds one entry per new frame, and
            // frames finished in the same tick share the last hash.
            for (auto frame = static_cast<int>(hashes.size()); frame < Frame(); ++frame)
                hashes.push_back(Sim().CheckPoint->LastHash());
        }
        return hashes;
    }

    std::shared_ptr<CountingPresentation> Shown;
};

TEST_F(AreaSearchDrawing, ShowsTheSamplesSearchesWithoutChangingAFrame)
{
    const std::vector<std::int32_t> plain = Play(false);
    EXPECT_THAT(Shown->Shapes, testing::IsEmpty());
    const std::vector<std::int32_t> drawn = Play(true);
    EXPECT_GT(Shown->Shapes[DrawType::DrawCircleWireFrame], 0) << "the sample's area searches show";
    // Two empty lists would also be equal, so the comparison needs a fair number of frames to mean
    // anything.
    ASSERT_GT(plain.size(), 100u);
    EXPECT_EQ(drawn, plain);
}

} // namespace
} // namespace ZEVO::Testing
