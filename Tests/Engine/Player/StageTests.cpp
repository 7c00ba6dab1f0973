/*
 * Plays whole levels in a test scene and checks what a player would see, hear or find on disk.
 * Most tests write or pick a level, load it with Play, advance it in ticks, and then read the
 * presentation, the loopback audio device or the log. Checks written in Lua raise an error when
 * they fail, so an empty error log is part of the result. Settings and files that loading reads
 * must be in place before Play. The last tests leave levels aside and examine the performance
 * overlay and its statistics by themselves.
 */
#include "Engine/Assets/AssetLoader.h"
#include "Engine/Components/Transform.h"
#include "Engine/Components/Unit.h"
#include "Engine/Data/Shared/SharedData.h"
#include "Engine/Data/Units/UnitTypeData.h"
#include "Engine/Player/Developer/DebugTogglePanel.h"
#include "Engine/Player/Developer/PerformanceStatsOverlay.h"
#include "Engine/Player/Stage/ScenePresentation.h"
#include "Engine/Presentation/Actors/ActorNode.h"
#include "Engine/Presentation/Actors/ActorScope.h"
#include "Engine/Presentation/Actors/ActorSystem.h"
#include "Engine/Presentation/Actors/ModelActorComponents.h"
#include "Engine/Presentation/DebugDraw/DebugDrawer.h"
#include "Engine/Presentation/Renderers/Effects/ParticleManager.h"
#include "Engine/Presentation/Renderers/Framework/MasterMesh.h"
#include "Engine/Presentation/Renderers/Lines/LineRenderingManager.h"
#include "Engine/Presentation/Renderers/Map/DotRenderingManager.h"
#include "Engine/Presentation/Renderers/Weather/WeatherManager.h"
#include "Engine/Presentation/Video/SnapshotsCapturer.h"
#include "Engine/Proto/settings.pb.h"
#include "Engine/Simulation/GameWorld.h"
#include "Engine/Simulation/Rules/MiniMapSystem.h"
#include "Engine/Simulation/SimContext.h"
#include "Engine/UI/GameUi/UiManager.h"
#include "Platform/Audio/AudioClip.h"
#include "Platform/Audio/AudioDevice.h"
#include "Platform/Core/Directories.h"
#include "Platform/Core/Preferences.h"
#include "Platform/Graphics/Resources/Sprite.h"
#include "Tests/Engine/Player/Support/PlayerStage.h"

namespace ZEVO::Testing {
namespace {

using namespace Engine;
using Engine::Player::PerformanceStats;
using Engine::Player::PerformanceStatsOverlay;
using Engine::Player::ScenePresentation;
using Platform::LoopbackAudioDevice;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

/// A level played in a scene that is drawn offscreen and heard through a loopback device.
class Stage : public testing::Test, public PlayerStage {
protected:
    explicit Stage(Backend backend = Backend::Gl) : PlayerStage(backend)
    {
        // Members are built before this body runs, so the device exists here, and it is in the
        // scene before Play makes a player.
        Scene.Provide<Platform::AudioDevice>(*Device);
    }

    std::string Play(Player::LevelSource source)
    {
        // The presentation is handed over before loading goes on, and the test keeps a share in it
        // to look inside later. The result is the loading error, which is empty when the level
        // loaded.
        NewPlayer(std::move(source)).Presentation = Presentation;
        return FinishLoading();
    }

    /// The loudest sample of the next `seconds` of the game, played in ticks.
    float Listen(float seconds)
    {
        // Samples are compared by their size without sign, so silence gives 0 and a swing to -0.5
        // counts as 0.5.
        float loudest = 0;
        // A part of a tick counts as a whole one: with a step of 0.02, 0.05 seconds would be 2.5
        // steps and play 3 ticks.
        for (int tick = 0; tick < seconds / Scene.Time().FixedStep; ++tick) {
            Tick();
            // Each tick takes from the device just the sound that belongs to its time, so that
            // sound and game stay in step. Samples taken here are used up, and the next call to
            // Listen goes on after them.
            for (const float sample : Device->Render(static_cast<int>(Scene.Time().FixedStep * Rate)))
                loudest = std::max(loudest, std::abs(sample));
        }
        return loudest;
    }

    static constexpr int Rate = LoopbackAudioDevice::SampleRate;
    std::unique_ptr<LoopbackAudioDevice> Device = Platform::OpenLoopbackAudioDevice();
    std::shared_ptr<ScenePresentation> Presentation = std::make_shared<ScenePresentation>();
};

/// The same, drawn by no device, for what is only heard or counted.
class Unseen : public Stage {
protected:
    // The null backend spares the drawing, while the audio device of the base class works as
    // before.
    Unseen() : Stage(Backend::Null) {}
};

TEST_F(Stage, TheSampleIsSeenAndItsMusicHeard)
{
    // An empty string means that loading succeeded. It is asserted, because nothing after it makes
    // sense without a level.
    ASSERT_EQ(Play(Sample("SampleAutoplay")), "");
    EXPECT_GT(Listen(1), 0.02f) << "Battle1";
    EXPECT_THAT(Log.Errors, IsEmpty());

    const Platform::Image picture = SavePicture("SampleAutoplay");
    // A pixel near the lower left corner, where the sample's view shows water, so blue must
    // outweigh green.
    const Platform::Color sea = picture.At(2, picture.Height - 2);
    EXPECT_GT(sea.B, sea.G);
    EXPECT_NE(Presentation->Capturer(), nullptr) << "the level's scene holds it";
    EXPECT_GT(Presentation->Actors()->ScopeCount(), 10u) << "every unit has its actors";
    EXPECT_THAT(Log.Warnings, testing::Not(testing::Contains(HasSubstr("doesn't have an actor"))));

    // The simulation's wire frames last a second, unless one asks for another time and fineness.
    Presentation->Draw(Components::DebugDrawCommand::Circle({}, {0, 0, 1}, 2));
    Presentation->Draw(Components::DebugDrawCommand::Rectangle({}, {0, 0, 1}, 2, 4));
    Presentation->Draw(Components::DebugDrawCommand::Circle({}, {0, 0, 1}, 2).Lasting(20, FP::Half));
    // This is a reference to the drawer's own list, so the later checks see shapes vanish without
    // fetching it again.
    const std::vector<Presentation::DebugMesh>& shapes = Presentation->Drawer()->Meshes();
    ASSERT_EQ(shapes.size(), 3u);
    // A circle's segments and its pointer.
    EXPECT_EQ(shapes[0].Mesh.size(), 41u);
    // Lasting asked for 20 segments and half a second. 20 segments and the pointer make 21, as 40
    // and the pointer make the 41 above.
    EXPECT_EQ(shapes[2].Mesh.size(), 21u);
    // A tick here is a sixteenth of a second of the game's time.
    Tick(9);
    // 9 ticks are 9/16, about 0.56 seconds: past the half second, but short of the full second of
    // the other two.
    EXPECT_EQ(shapes.size(), 2u) << "the half-second circle has gone";
    // With these there are 17 ticks, or 1.06 seconds, so the shapes with the usual time have ended
    // too.
    Tick(8);
    EXPECT_TRUE(shapes.empty());
}

/// The share of pixels in which some colour differs by more than a tenth, and the mean difference of all colours.
std::pair<double, double> Difference(const Platform::Image& a, const Platform::Image& b)
{
    int differing = 0;
    double total = 0;
    for (std::size_t i = 0; i + 3 < a.Rgba.size(); i += 4) {
        int largest = 0;
        // Only red, green and blue are compared. The fourth byte, alpha, is left out of both
        // results.
        for (std::size_t channel = i; channel < i + 3; ++channel) {
            const int difference = std::abs(int{a.Rgba[channel]} - int{b.Rgba[channel]});
            largest = std::max(largest, difference);
            total += difference / 255.0;
        }
        // A tenth of 255 is 25.5, so a difference of 26 counts and one of 25 does not. The pixel
        // counts once, however many of its colours differ.
        differing += largest > 25;
    }
    const double pixels = static_cast<double>(a.Rgba.size() / 4);
    // The total ran over three colours for each pixel. One pixel that differs by 51 in red alone
    // adds 0.2 to it, which makes a mean of about 0.067 for that pixel.
    return {differing / pixels, total / (pixels * 3)};
}

TEST(StageWithoutInstancing, TheSampleLooksAsItDoesInstanced)
{
    std::vector<Platform::Image> pictures;
    for (const bool instancing : {true, false}) {
        // Declared before the stage and so destroyed after it, because the scene holds a reference
        // to the device.
        const auto device = Platform::OpenLoopbackAudioDevice();
        PlayerStage stage(Backend::Gl);
        stage.Scene.Provide<Platform::AudioDevice>(*device);
        // Set before the player is made, so that the whole level is loaded and drawn in one way.
        Presentation::SetUseInstancing(stage.Scene, instancing);
        stage.NewPlayer(PlayerStage::Sample("SampleAutoplay")).Presentation = std::make_shared<ScenePresentation>();
        ASSERT_EQ(stage.FinishLoading(), "");
        // Both runs advance by the same number of ticks, so the pictures show the same moment of
        // the game.
        stage.Tick(120);
        pictures.push_back(stage.SavePicture(instancing ? "SampleAutoplay instanced" : "SampleAutoplay uninstanced"));
        EXPECT_THAT(stage.Log.Errors, IsEmpty());
    }
    // Without instancing the models' shadows are blots, so the two differ a little under the models.
    const auto [share, mean] = Difference(pictures[0], pictures[1]);
    // The figures go into the test report even when the test passes, which lets a slow drift
    // towards the limits be noticed.
    testing::Test::RecordProperty("DifferingShare", std::to_string(share));
    testing::Test::RecordProperty("MeanDifference", std::to_string(mean));
    // Two limits work together: the share catches a clear change in a small area, the mean a faint
    // one spread over the picture.
    EXPECT_LT(share, 0.03) << "mean difference " << mean;
    EXPECT_LT(mean, 0.01);
}

TEST_F(Unseen, AnArcherTowerIsHeardWhenItShoots)
{
    // Only the bow makes a sound here.
    Scene.Service<Platform::Preferences>().SetInt("PlayMusic", 0);
    Platform::AudioClip silence;
    // The other sounds are replaced by 1000 samples of silence rather than removed, so they still
    // load without an error. Whatever is heard after this must be the bow.
    silence.Samples.assign(1000, 0);
    for (const char* sound : {"Cannon", "Swing", "Hit", "Blast", "Fall"})
        WriteAsset(fmt::format("Assets/Sounds/{}.wav", sound), Platform::EncodeAudio(silence));
    ASSERT_EQ(Play(Sample("SampleAutoplay")), "");
    ASSERT_NE(Sim().Data.UsedSoundClips.Find("Assets/Sounds/Bow.wav"), nullptr) << "loaded for the archers' actor";
    // This quiet second proves that music and the other sounds are off. Without it the loudness
    // below could come from anything.
    EXPECT_LT(Listen(1), 1e-4f) << "the towers have nothing to shoot at yet";

    // The first wave reaches the towers in the first half minute.
    float loudest = 0;
    // Listens second by second and stops at the first loud one, so the test takes the full half
    // minute only when it fails.
    for (int second = 0; second < 30 && loudest < 0.05f; ++second)
        loudest = Listen(1);
    EXPECT_GT(loudest, 0.05f);
    EXPECT_THAT(Log.Errors, IsEmpty());
}

TEST_F(Unseen, TowersShootFromTheirWeapons)
{
    ASSERT_EQ(Play(Sample("SampleAutoplay")), "");
    const Presentation::ActorSystem& actors = *Presentation->Actors();
    // The actors' entities live in the presentation world, not in the simulation's world, so their
    // components are read from here.
    World& shown = Player->World()->PresentationWorld();

    // The towers' flashes, each with the tower's weapon site at the moment it was seen.
    int flashes = 0;
    for (int second = 0; second < 60 && flashes < 3; ++second) {
        // Advances about a second at a time and looks only between these steps, so it finds the
        // flashes that happen to be alive at that moment. That is why it may need many rounds for
        // three.
        Tick(static_cast<int>(1 / Scene.Time().FixedStep));
        for (const auto& [key, scope] : actors.Scopes()) {
            scope->VisitNodes([&](Presentation::ActorNode& node) {
                // A flash hangs under its tower, and the tower holds the site. For a node without
                // a parent the other end iterator merely gives the expression a value of the right
                // type.
                const auto site = node.Parent ? node.Parent->HostSites.find("Weapon") : node.HostSites.end();
                // The parent is tested before the iterators are compared. Without that order a
                // node with no parent would be dereferenced, as the comparison reads the parent's
                // map.
                if (node.Name != "MuzzleFlash" || !node.Parent || site == node.Parent->HostSites.end())
                    return false;
                const auto& sites = shown.Buffer<Presentation::ModelActorHostSiteComponent>(node.Parent->Actor);
                // The map gives the site's index, and the position itself stands at that index in
                // a buffer on the tower's actor.
                const auto& weapon = sites[static_cast<std::size_t>(site->second)];
                const auto& tower = shown.Get<Presentation::AnimatorTransformComponent>(node.Parent->Actor);
                const auto& flash = shown.Get<Presentation::AnimatorTransformComponent>(node.Actor);
                EXPECT_EQ(weapon.Site.Type, Data::HostSiteType::Attachment) << "a point of the tower's model";
                // More than one unit above the tower's own position, so a site that fell back to
                // the foot of the model would fail.
                EXPECT_GT((weapon.Position.y - tower.Position.y).AsFloat(), 1) << "up on the tower";
                // Compared by distance with a little room, since flash and site need not agree to
                // the last digit.
                EXPECT_LT(FVector::Distance(flash.Position, weapon.Position).AsFloat(), 0.01f) << node.Parent->Name;
                ++flashes;
                return false;
            });
        }
    }
    // The expectations above run only for flashes that were found. This count keeps the test from
    // passing without having checked any.
    EXPECT_GE(flashes, 3) << "the towers shoot in the first minute";
    EXPECT_THAT(Log.Errors, IsEmpty());
}

TEST_F(Unseen, TheDeadPlayTheirClipAndGo)
{
    // The sample's fighters fall with their second clip.
    constexpr int FallClip = 1;
    ASSERT_EQ(Play(Sample("SampleAutoplay")), "");
    const Presentation::ActorSystem& actors = *Presentation->Actors();
    const World& shown = Player->World()->PresentationWorld();

    // Units seen falling, with the body that shows it.
    std::map<Presentation::ActorScopeKey, Entity> falling;
    for (int second = 0; second < 60 && falling.size() < 3; ++second) {
        Tick(static_cast<int>(1 / Scene.Time().FixedStep));
        // A scope counts only if it belongs to a simulated unit and has a root node. The root is
        // tested before its clip is read.
        for (const auto& [key, scope] : actors.Scopes()) {
            if (key.Type == Presentation::ActorScopeKeyType::SimulationEntity && scope->Root &&
                scope->Root->RunningClipKey.ClipId == FallClip)
                falling.try_emplace(key, scope->Root->Actor);
        }
    }
    // The search stops at three, but one is enough to go on. None at all would leave the loop
    // below with nothing to check.
    ASSERT_FALSE(falling.empty()) << "the towers kill creeps in the first minute";

    // Five more seconds give the clip time to end and the cleanup time to run.
    Tick(static_cast<int>(5 / Scene.Time().FixedStep));
    for (const auto& [key, body] : falling) {
        // The unit, its scope and its body must all be gone. A body left over would stay on the
        // map as a corpse that nobody removes.
        EXPECT_FALSE(Components::UnitExists(Sim().World, key.Entity)) << "only the dead fall";
        EXPECT_EQ(actors.FindScope(key), nullptr);
        EXPECT_FALSE(shown.Exists(body));
    }
    EXPECT_THAT(Log.Errors, IsEmpty());
}

TEST_F(Unseen, ScriptsPlaySoundsOnlyForThisPlayer)
{
    Scene.Service<Platform::Preferences>().SetInt("PlayMusic", 0);
    // The raw string leaves the escapes to Lua, where \27 is decimal and means the byte that the
    // log shows as \x1B. The timer first fires after a second, so the script starts with a silent
    // stretch.
    WriteModule("Level", "{}", R"(
        ZEVO.Sound("Bow")
        if ZEVO.IsMusicEnabled() or not ZEVO.IsSoundEnabled() then error("the player's switches") end
        ZEVO.PlaySoundForPlayer("Bow", 5)
        ZEVO.PlaySound("Unknown")
        ZEVO.PlaySound("Un\nerror: known\27[0m")
        ZEVO.PlaySound(("h"):rep(100000))
        ZEVO.TriggerAddTimerEventPeriodicIndefinite(function() ZEVO.PlaySound("Bow", 0) end, 1)
    )");
    ASSERT_EQ(Play(OnDisk("Level")), "");
    // Half a second ends before the timer's first event, so the only sound asked for so far is the
    // one for player 5.
    EXPECT_LT(Listen(0.5f), 1e-4f) << "another player's sound, and no music";
    // Runs from 0.5 to 1.5 seconds and so takes in the timer's event at one second.
    EXPECT_GT(Listen(1), 0.05f) << "a volume of 0 plays at full volume";
    // A name that a script chooses stays within its line, and a huge one is cut.
    EXPECT_THAT(Log.Errors, testing::ElementsAre(HasSubstr("Cannot find sound \"Unknown\"."),
                                                 HasSubstr(R"(Cannot find sound "Un\nerror: known\x1B[0m".)"),
                                                 HasSubstr("Cannot find sound \"" + std::string(200, 'h') +
                                                           "\u2026 (100000 bytes)\".")));
}

TEST_F(Unseen, AScriptResumesOnlyMusicThatThePlayerHasOn)
{
    Scene.Service<Platform::Preferences>().SetInt("PlayMusic", 0);
    // The timer pauses and resumes the music every half second, so each stretch that is listened
    // to below contains several resumes.
    WriteModule("Level", "{}", R"(
        ZEVO.Sound("Bow")
        ZEVO.PlayMusic("Bow")
        ZEVO.TriggerAddTimerEventPeriodicIndefinite(function()
            ZEVO.PauseMusic()
            ZEVO.ResumeMusic()
        end, 0.5)
    )");
    ASSERT_EQ(Play(OnDisk("Level")), "");
    // Two seconds hold about four resumes, and none of them may override the player's setting.
    EXPECT_LT(Listen(2), 1e-4f) << "the player has the music off";

    // The music that the script chose is the one that plays once the player turns it on.
    Scene.Service<Platform::Preferences>().SetInt("PlayMusic", 1);
    // The setting takes effect in the running level, without loading it again.
    EXPECT_GT(Listen(2), 0.05f);
    EXPECT_THAT(Log.Errors, IsEmpty());
}

TEST_F(Unseen, ThePanelHidesNewParticleEffectsWithTheSecondLevelOfDetail)
{
    // An empty level is enough, as the test needs the particle manager but no particles.
    ASSERT_EQ(Play(Player::CreateEmptyLevel(zevo::engine::proto::ProjectSettings())), "");
    auto& panel = Scene.Create("Panel").Add<Player::DebugTogglePanel>();
    // One tick passes before the manager is looked up and the toggles are used.
    Tick();
    const auto* const particles = Scene.FindFirst<Presentation::ParticleManager>();
    ASSERT_NE(particles, nullptr);
    // Toggles are addressed by name. Turning this one off again must bring back level 0, not leave
    // the manager at 2.
    panel.SetToggle("HideNewParticle", true);
    EXPECT_EQ(particles->CurrentLod(), 2);
    panel.SetToggle("HideNewParticle", false);
    EXPECT_EQ(particles->CurrentLod(), 0);
}

TEST_F(Unseen, MiniMapDotsFollowTheUnitsThatAskForThemWhenTheMiniMapIsOn)
{
    // The three units cover the three cases: one has a circle, one a sprite with an icon, and one
    // asks to be shown but has neither.
    WriteModule("Level", R"({"units": {
        "Scout": {"miniMapConfig": {"showOnMiniMap": true, "circle": {"radius": 2}, "renderPriority": 3,
                                    "tintColor": {"r": 255, "g": 51, "b": 0}},
                  "components": {"health": {"maxHealth": 10}}},
        "Banner": {"miniMapConfig": {"showOnMiniMap": true, "sprite": {"icon": "Flag", "size": 1.5}, "renderPriority": 1},
                   "components": {"health": {"maxHealth": 10}}},
        "Rock": {"miniMapConfig": {"showOnMiniMap": true, "renderPriority": 2, "tintColor": {"r": 9}},
                 "components": {"health": {"maxHealth": 10}}}}})");
    // Places one unit of each type, at different points, so that a dot at the wrong unit would be
    // noticed.
    Folder.Write("Level/GameEntityList.json", R"({"GameEntityList": [
        {"UnitName": "Scout", "Position": [3,0,4], "Rotation": [0,0,0,1]},
        {"UnitName": "Banner", "Position": [6,0,7], "Rotation": [0,0,0,1]},
        {"UnitName": "Rock", "Position": [1,0,1], "Rotation": [0,0,0,1]}]})");
    ASSERT_EQ(Play(OnDisk("Level")), "");
    const auto image = [](const char* name) {
        // The texture's content doesn't matter here. The dots find their sprites by name, and the
        // checks compare the pointers.
        auto made = std::make_shared<Platform::Sprite>(std::make_shared<Platform::Texture>(4, 4));
        made->Name = name;
        return made;
    };
    const auto circle = image("circle_mask"), flag = image("Flag");
    // Put in place while the mini-map is still off, so the sprites can be found when the first
    // dots are made.
    Player->UiManager()->Images.AdditionalSprites = {circle, flag};
    std::map<std::string, Platform::Entity> units;
    // Keyed by type name. Two units of one type would share an entry and fail the count of three
    // that follows.
    Sim().World.Each([&](Platform::Entity entity, const Components::UnitComponent& unit) {
        units[Sim().Data.UnitTypeData.Get(unit.TypeId())->Name] = entity;
    });
    ASSERT_EQ(units.size(), 3u);
    Presentation::DotRenderingManager& dots = *Presentation->Dots();

    // Off, as the game leaves it, the mini-map has no dots.
    Tick(4);
    EXPECT_EQ(dots.GetDot(units["Scout"]), nullptr);

    Sim().MiniMap->Enabled = true;
    Tick(4);
    const Presentation::DotRenderingManager::DotData* scout = dots.GetDot(units["Scout"]);
    ASSERT_NE(scout, nullptr);
    EXPECT_EQ(scout->Sprite, circle);
    // The radius of 2 becomes a size of 4. The banner's size of 1.5 is likewise doubled, to 3.
    EXPECT_FLOAT_EQ(scout->Size, 4) << "twice the radius";
    // The dot lies at the unit's x and z, but at height 1 instead of the unit's 0.
    EXPECT_EQ(scout->Center, Platform::Vec3(3, 1, 4));
    EXPECT_EQ(scout->Priority, 3);
    EXPECT_FLOAT_EQ(scout->TintColor.R, 1);
    // The colour is given in bytes: 51 / 255 is 0.2. The alpha was left out of the tint and counts
    // as full.
    EXPECT_FLOAT_EQ(scout->TintColor.G, 0.2f);
    EXPECT_FLOAT_EQ(scout->TintColor.B, 0);
    EXPECT_FLOAT_EQ(scout->TintColor.A, 1);
    const Presentation::DotRenderingManager::DotData* banner = dots.GetDot(units["Banner"]);
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(banner->Sprite, flag);
    EXPECT_FLOAT_EQ(banner->Size, 3);
    EXPECT_EQ(banner->Priority, 1);
    EXPECT_EQ(banner->TintColor, Platform::Color::White) << "no tint";
    EXPECT_EQ(dots.GetDot(units["Rock"]), nullptr) << "neither a circle nor an icon";

    // The position is changed directly in the simulation, so the dot can only follow by reading it
    // again.
    Sim().World.Get<Components::PositionComponent>(units["Scout"]).Value = {10, 0, 12};
    // The banner is marked as dead while its entity is still there, so its dot must go by that
    // mark.
    Sim().World.Get<Components::UnitStatsComponent>(units["Banner"]).MarkDeath(true);
    Tick(4);
    // The dots are looked up again rather than read through the pointers from before, which need
    // not outlive the ticks.
    ASSERT_NE(dots.GetDot(units["Scout"]), nullptr);
    EXPECT_EQ(dots.GetDot(units["Scout"])->Center, Platform::Vec3(10, 1, 12));
    EXPECT_EQ(dots.GetDot(units["Banner"]), nullptr) << "the dead lose their dots";
    EXPECT_THAT(Log.Errors, IsEmpty());
}

TEST_F(Stage, ScriptsDrawLinesAndTakeScreenShotsOnlyInTheirFolder)
{
    // Apart from drawing, the script tries requests that have no target: a line already removed,
    // the id -1, terrain on a map without any. None of them may log an error.
    WriteModule("Level", "{}", R"(
        local white = {r = 1, g = 1, b = 1, a = 1}
        local first = ZEVO.AddLine({x = 0, y = 0, z = 0}, {x = 1, y = 0, z = 0}, 0.1, white)
        if first ~= 1 then error("first line " .. first) end
        local grid = ZEVO.AddGrid({x = 0, y = 0, z = 0}, 4, 6, 2, 3, 0.1, white)
        ZEVO.RemoveLine(first)
        ZEVO.RemoveLine(-1)
        ZEVO.ChangeLineColor(first, white)
        local size = ZEVO.GetMapSize()
        if size.x ~= 0 or ZEVO.GetTerrainTypeAtPoint(1, 1) ~= 0 then error("a map without terrain") end
        if math.abs(ZEVO.GetCurrentLightColor().r - 0.45) > 1e-3 then error("the light of noon") end
        ZEVO.TakeScreenShot("", 1, 9)
        ZEVO.TakeScreenShot("../outside", 1, 1)
        if ZEVO.TakeScreenShotTolvane() ~= -1 then error("kept without the player's setting") end
    )");
    ASSERT_EQ(Play(OnDisk("Level")), "");
    // The script has already asked for its pictures while loading. They are written during the
    // ticks that follow, so the folder can still be chosen here.
    Presentation->Capturer()->Folder = Folder / "shots";
    Tick(80);

    Presentation::LineRenderingManager& lines = *Presentation->Lines();
    ASSERT_NE(lines.GetGridLines(1), nullptr);
    // 2 columns need 3 lines and 3 rows need 4, which makes 7.
    EXPECT_EQ(lines.GetGridLines(1)->size(), 7u);
    EXPECT_EQ(lines.GetLine(1), nullptr);
    const std::vector<Platform::Path> shots = Platform::ListFiles(Folder / "shots");
    // Two pictures were asked for and one was refused. The empty name became "default", and the
    // scale of 9 was held at 4.
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_THAT(shots[0].filename().string(), testing::MatchesRegex("default_.*_X4\\.png"));
    // Searches the whole test folder and its subfolders. From "shots", the path "../outside" would
    // lead to the folder's root, so a file written there would be found.
    for (const Platform::Path& file : Platform::ListFiles(Folder.Root(), true))
        EXPECT_THAT(file.filename().string(), testing::Not(HasSubstr("outside"))) << "refused, not written";
    EXPECT_THAT(Log.Errors, IsEmpty());
}

TEST_F(Unseen, SpriteLinesHaveSquareEndsAndIdsCountFromOneAgainAfterAllAreGone)
{
    WriteModule("Level", "{}", R"(
        local o, x, white = {x = 0, y = 0, z = 0}, {x = 1, y = 0, z = 0}, {r = 1, g = 1, b = 1, a = 1}
        ZEVO.AddLine(o, x, 0.1, white)
        ZEVO.AddLine(o, x, 0.1, white, true)
        ZEVO.AddLineWithSprite(o, x, 0.1, white, "None")
        ZEVO.AddLineWithSprite(o, x, 0.1, white, "None", 4)
        local grid = ZEVO.AddGrid(o, 2, 2, 1, 1, 0.1, white)
        ZEVO.RemoveLine(6)
        ZEVO.RemoveGrid(grid)
        if ZEVO.AddLine(o, x, 0.1, white) ~= 9 then error("an id is not handed out twice") end
        local cleared = false
        ZEVO.TriggerAddTimerEventPeriodicIndefinite(function()
            if cleared then return end
            cleared = true
            ZEVO.RemoveAllLines()
            if ZEVO.AddLine(o, x, 0.1, white, true) ~= 1 or ZEVO.AddGrid(o, 2, 2, 1, 1, 0.1, white) ~= 1 then
                error("both counters start again")
            end
        end, 1)
    )");
    ASSERT_EQ(Play(OnDisk("Level")), "");
    Presentation::LineRenderingManager& lines = *Presentation->Lines();
    // These four were made before the grid and must survive its removal.
    for (int id = 1; id <= 4; ++id)
        ASSERT_NE(lines.GetLine(id), nullptr) << id;
    EXPECT_FALSE(lines.GetLine(1)->RectCap);
    EXPECT_TRUE(lines.GetLine(2)->RectCap);
    EXPECT_TRUE(lines.GetLine(3)->RectCap && lines.GetLine(4)->RectCap) << "a sprite line always has square ends";
    EXPECT_EQ(lines.GetLine(3)->TexMultiplier, 1);
    // The script passed 4 and the line keeps 1 / 4. Without the argument it is 1, which is its own
    // inverse.
    EXPECT_EQ(lines.GetLine(4)->TexMultiplier, 0.25f) << "kept turned over";
    for (int id = 5; id <= 8; ++id)
        EXPECT_EQ(lines.GetLine(id), nullptr) << id;
    EXPECT_EQ(lines.GetGridLines(1), nullptr);

    // One and a half seconds take in the timer's event at one second but not the next one, and the
    // flag in the script would stop that one anyway.
    Tick(static_cast<int>(1.5f / Scene.Time().FixedStep));
    ASSERT_NE(lines.GetLine(1), nullptr);
    EXPECT_TRUE(lines.GetLine(1)->RectCap) << "the line made after the clearing";
    ASSERT_NE(lines.GetGridLines(1), nullptr);
    // Lines and grids are counted apart: the new line has id 1, so the first grid's four lines are
    // 2 to 5.
    EXPECT_THAT(*lines.GetGridLines(1), testing::ElementsAre(2, 3, 4, 5));
    EXPECT_EQ(lines.GetLine(9), nullptr);
    EXPECT_THAT(Log.Errors, IsEmpty());
}

TEST_F(Stage, ScreenShotFilesGoToThePlayersFolder)
{
    // Set before Play, because this time the test doesn't choose the capturer's folder and checks
    // the one derived from the data directory.
    Player::PlayerServices::Of(Scene).DataDirectory = Folder / "data";
    WriteModule("Level", "{}", R"(ZEVO.TakeScreenShot("match", 0, 1))");
    ASSERT_EQ(Play(OnDisk("Level")), "");
    Tick(3);
    const std::vector<Platform::Path> shots = Platform::ListFiles(Folder / "data" / "Screenshots");
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_THAT(shots[0].filename().string(), testing::MatchesRegex("match_.*_X1\\.png"));
}

/// The systems of a group and of the groups within it, in the order in which they run.
std::vector<const Platform::System*> Flattened(const Platform::SystemGroup& group)
{
    std::vector<const Platform::System*> systems;
    for (const Platform::System* member : group.Members()) {
        // A group is replaced by its own members at the place where it stands: A, a group of B and
        // C, then D gives A, B, C, D. The group itself is not listed. The pointers are borrowed
        // and hold only as long as the group does.
        if (const auto* inner = dynamic_cast<const Platform::SystemGroup*>(member))
            std::ranges::copy(Flattened(*inner), std::back_inserter(systems));
        else
            systems.push_back(member);
    }
    return systems;
}

TEST_F(Unseen, ScriptsReadTheMapAndChangeTheSky)
{
    // The levels are copied so that the trigger script can be replaced in the test's folder, while
    // the content directory stays as it is.
    for (const char* level : {"Base", "Sample"})
        std::filesystem::copy(Platform::ContentDirectory() / "Levels" / level, Folder / level,
                              std::filesystem::copy_options::recursive);
    // Apart from reading the map, the script asks for a chunk and a light that don't exist. It
    // must get 0 and black back without anything in the error log.
    Folder.Write("Sample/Trigger.lua.txt", R"(
        local size, centre = ZEVO.GetMapSize(), ZEVO.GetMapCenterPoint()
        if size.x <= 0 or size.x ~= 2 * centre.x or size.y ~= 2 * centre.y then error("size and centre") end
        if ZEVO.GetTerrainTypeAtPoint(-0.6, 0) ~= 0 or ZEVO.GetTerrainHeightAtPoint(-0.6, 0) ~= 0 then
            error("outside the map")
        end
        if ZEVO.GetTerrainTypeAtPoint(centre.x, centre.y) == 0 then error("the ground has a type") end
        if ZEVO.InstantiateTerrainChunk("None", {x = 0, y = 0, z = 0}) ~= 0 then error("no such chunk") end
        ZEVO.SetWeather(2, 0)
        ZEVO.SetWeather(7, 0)
        ZEVO.SetTimeOfTheDay(1, 0)
        -- The sample has no snow to show, so its sky stays clear.
        if ZEVO.GetWeather() ~= 0 or ZEVO.GetTimeOfTheDay() ~= 1 then error("a clear night") end
        local black = ZEVO.GetCustomLightColor("None")
        if black.r ~= 0 or black.g ~= 0 then error("no such light") end
    )");
    ASSERT_EQ(Play(OnDisk("Sample")), "");
    Tick();
    EXPECT_THAT(Log.Errors, IsEmpty());
}

TEST_F(Unseen, ScriptsFadeTheLightAndKeepTheirSkyUntilTheyLetItGo)
{
    for (const char* level : {"Base", "Sample"})
        std::filesystem::copy(Platform::ContentDirectory() / "Levels" / level, Folder / level,
                              std::filesystem::copy_options::recursive);
    // The script's clock runs like this: the light is overridden at 1 second, the sky turns green
    // and night begins at 1.25, and the sky is let go at 3.25. The checks below are placed between
    // these points.
    Folder.Write("Sample/Trigger.lua.txt", R"(
        ZEVO.OnMapStart(function()
            ZEVO.Wait(1)
            local noon = ZEVO.GetCurrentLightColor()
            ZEVO.SetOverrideLightColor({r = 1, g = 0, b = 0}, 0)
            local now = ZEVO.GetCurrentLightColor()
            if now.r ~= noon.r or now.g ~= noon.g then error("even a fade of 0 takes a moment") end
            ZEVO.Wait(0.25)
            now = ZEVO.GetCurrentLightColor()
            if now.r ~= 1 or now.g ~= 0 then error("red once the fade is over") end
            ZEVO.SetSkyboxColor({r = 0, g = 1, b = 0}, 0)
            ZEVO.SetTimeOfTheDay(1, 0)
            ZEVO.Wait(2)
            ZEVO.ResetSkyboxColor(0)
        end)
    )");
    ASSERT_EQ(Play(OnDisk("Sample")), "");
    const Presentation::WeatherManager* const weather = Scene.FindFirst<Presentation::WeatherManager>();
    // The camera is needed as well, since the colour of the sky is read from its background.
    ASSERT_TRUE(weather && weather->Cam);
    const auto seconds = [&](float count) { Tick(static_cast<int>(count / Scene.Time().FixedStep)); };

    // 2.5 seconds lie after the change to night at 1.25 and before the release at 3.25, so the
    // script's green must still stand.
    seconds(2.5f);
    EXPECT_EQ(weather->Cam->BackgroundColor, (Platform::Color{0, 1, 0, 1})) << "the night leaves the script's sky";
    EXPECT_EQ(Scene.Service<Platform::Graphics>().AmbientLight, Presentation::Sky::Night.Ambient)
        << "but takes the light";
    // Now at 4.5 seconds, past the release, so the background must have gone back to the time of
    // day, which is still night.
    seconds(2);
    EXPECT_EQ(weather->Cam->BackgroundColor, Presentation::Sky::Night.Background);
    EXPECT_THAT(Log.Errors, IsEmpty());
}

TEST_F(Unseen, ATraceShowsTheSystemsInFrameOrder)
{
    ASSERT_EQ(Play(Sample("SampleAutoplay")), "");
    PerformanceStatsOverlay& overlay = PerformanceStatsOverlay::GetOrCreate(Scene);
    // Sends the trace into the test's folder. StopProfiling returns the path of the file that it
    // wrote.
    overlay.DataDirectory = Folder / "data";
    Tick();
    overlay.StartProfiling();
    Tick(3);
    const std::string trace = Platform::ReadTextFile(overlay.StopProfiling());

    // Names travel with their length in front.
    const auto find = [&](const std::string& name, std::size_t from) {
        // The length is put in front as a single byte, which holds for names of up to 127
        // characters. It also keeps names apart that begin alike: "ActorSystem" is searched with
        // 11 in front and can't match "ActorSystemBarrier", which has 18.
        return trace.find(static_cast<char>(name.size()) + name, from);
    };
    // Starts at the first simulation group in the trace. Every later search begins here too, so it
    // finds a system's first run within that frame.
    const std::size_t frame = find("UpdateSimulationGroup", 0);
    ASSERT_NE(frame, std::string::npos);
    std::size_t at = frame, seen = 0;
    for (const Platform::System* system : Flattened(Player->World()->GetSimulationSystemGroup())) {
        // A system that left no mark in the trace is skipped, since the test is about order and
        // not about completeness.
        if (const std::size_t found = find(system->Name() + ".OnDeterministicUpdate", frame);
            found != std::string::npos) {
            EXPECT_GT(found, at) << system->Name() << " comes after the one before";
            // The next system is measured against this one, so the positions must rise along the
            // whole list.
            at = found;
            ++seen;
        }
    }
    // Guards against a trace in which hardly any system was found, where the loop would have had
    // nothing to compare.
    EXPECT_GT(seen, 10u);
}

TEST_F(Unseen, TheLocalPlayerRunsBeforeThePresentationAndTheKeyboardLast)
{
    ASSERT_EQ(Play(Sample("SampleAutoplay")), "");
    std::vector<std::string> names;
    for (const Platform::System* system : Flattened(Player->World()->GetPresentationSystemGroup()))
        names.push_back(system->Name());
    // The list is complete, so a system that is added, removed or moved must be changed here as
    // well. The order matters because each system works on what those before it left in the same
    // frame.
    EXPECT_THAT(names,
                ElementsAre("InterpolationSystem", "SelectedSystem", "SelectTargetSystem", "TargetingSystem",
                            "PreSelectionSystem", "LocalInputSystem", "PerformanceTrackingSystem",
                            "KeyboardInputSystem", "UiStateSystem", "CameraFocusSystem", "ActorSystem",
                            "ActorSystemBarrier", "ActorCleanupSystem", "ActorCleanupBarrier", "ActorTimerSystem",
                            "ActorTimerBarrier", "ModelActorAnimationSystem", "SimpleAnimatorEntitySyncSystem",
                            "SimpleFlashingSystem", "SimpleAnimationStateUpdateSystem",
                            "SimpleAnimatorTransformSyncSystem", "SimpleAnimatorRenderSystem"));
}

TEST(PerformanceOverlay, ASecondShowTogglesTheDetailsAndHideLasts)
{
    TestStage stage(Backend::Null);
    // The first call shows the plain overlay. The second, while it is already shown, adds the
    // details instead of hiding it.
    PerformanceStatsOverlay::Show(stage.Scene);
    PerformanceStatsOverlay& overlay = PerformanceStatsOverlay::GetOrCreate(stage.Scene);
    EXPECT_TRUE(overlay.IsShown());
    EXPECT_FALSE(overlay.ShowsDetails());
    PerformanceStatsOverlay::Show(stage.Scene);
    EXPECT_TRUE(overlay.IsShown() && overlay.ShowsDetails());
    overlay.Hide();
    EXPECT_FALSE(overlay.IsShown());
    // Hiding also clears the static setting, which no single overlay owns and which outlives this
    // one.
    EXPECT_FALSE(PerformanceStatsOverlay::ShowPerformanceOverlay.Value()) << "hidden at the next start too";

    // It samples whether or not it shows.
    stage.RunFrames(3, 0.02);
    // 0.02 seconds are recorded as 20 milliseconds. Of the real times only the number is checked,
    // as they depend on the machine.
    EXPECT_THAT(overlay.DeltaTimeStats().Records, testing::ElementsAre(20, 20, 20));
    EXPECT_EQ(overlay.RealTimeStats().Records.size(), 3u);
}

TEST(PerformanceOverlay, TellsItsListenersAfterEachSampleAndItsPluginsOnlyWhileItShows)
{
    TestStage stage(Backend::Gl, 320, 180);
    stage.Scene.AddService<Engine::Assets::AssetLoader>(stage.Assets);
    PerformanceStatsOverlay& overlay = PerformanceStatsOverlay::GetOrCreate(stage.Scene);
    std::vector<std::size_t> updates, ends;
    int drawings = 0;
    // Notes how many samples there are at the moment of the call. A listener called before the
    // sample was added would note 0 first.
    overlay.Updated.Add([&] { updates.push_back(overlay.DeltaTimeStats().Records.size()); });
    const auto ending = overlay.EndedFrame.Add([&] { ends.push_back(overlay.RealTimeStats().Records.size()); });
    const auto plugin = PerformanceStatsOverlay::OnGuiPlugins.Add([&] { ++drawings; });

    // Two hidden frames, then two shown ones, then one hidden again: five samples in all, but only
    // two drawings.
    stage.RunFrames(2);
    EXPECT_EQ(drawings, 0) << "hidden";
    PerformanceStatsOverlay::Show(stage.Scene);
    stage.RunFrames(2);
    // Removed after the fourth frame, so its list ends at 4 while the other goes on to 5.
    overlay.EndedFrame.Remove(ending);
    overlay.Hide();
    stage.RunFrames(1);
    // The plugin list is static and the lambda refers to a local counter, so leaving it registered
    // would let a later overlay call into a dead variable.
    PerformanceStatsOverlay::OnGuiPlugins.Remove(plugin);

    EXPECT_THAT(updates, testing::ElementsAre(1, 2, 3, 4, 5));
    EXPECT_THAT(ends, testing::ElementsAre(1, 2, 3, 4));
    EXPECT_EQ(drawings, 2);
}

TEST(PerformanceOverlay, ListsTheAssetsThatAreHeldAndAtMostFiveOfThem)
{
    TestStage stage(Backend::Null);
    PerformanceStatsOverlay& overlay = PerformanceStatsOverlay::GetOrCreate(stage.Scene);
    EXPECT_FALSE(overlay.ShowsAssets());
    overlay.ToggleAssets();
    EXPECT_TRUE(overlay.ShowsAssets());

    std::vector<std::shared_ptr<Platform::Asset>> held;
    for (const char* name : {"b", "a", "c", "d", "e", "f", "g"}) {
        stage.WriteAsset(fmt::format("Cached/{}.txt", name), name);
        // The test holds the only shares that it knows of. The loader lists an asset as long as
        // someone holds it.
        held.push_back(stage.Assets.Load(fmt::format("Cached/{}.txt", name), Platform::Asset::Type));
    }
    // One that no one holds any longer is not in the list.
    held.erase(held.begin());
    std::vector<std::string> cached;
    for (const Platform::AssetLocation& entry : stage.Assets.Cached()) {
        // Other assets may be held as well, so only the test's own are compared.
        if (entry.Address.starts_with("Cached/"))
            cached.push_back(entry.Address);
    }
    EXPECT_THAT(cached, testing::ElementsAre("Cached/a.txt", "Cached/c.txt", "Cached/d.txt", "Cached/e.txt",
                                             "Cached/f.txt", "Cached/g.txt"));

    const std::vector<Platform::AssetLocation> all = stage.Assets.Cached();
    const std::vector<std::string> lines = PerformanceStatsOverlay::AssetOperationLines(stage.Assets);
    // A heading and at most five assets. The heading still counts all that are held, not just the
    // five.
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[0], fmt::format("CachedOps: {}", all.size()));
    for (std::size_t i = 1; i < lines.size(); ++i)
        EXPECT_THAT(lines[i], testing::StartsWith(all[i - 1].Address));
}

/// How many rows high the first line of red text in a picture is: the overlay's labels.
int FirstRedLineHeight(const Platform::Image& picture)
{
    int rows = 0;
    for (int y = 0; y < picture.Height; ++y) {
        bool red = false;
        // One red pixel is enough for its row, so the search along the row ends there.
        for (int x = 0; x < picture.Width && !red; ++x) {
            const Platform::Color pixel = picture.At(x, y);
            red = pixel.R > 0.5f && pixel.G < 0.3f && pixel.B < 0.3f;
        }
        // Rows count from the first red one to the next without red. If rows 10 to 25 hold red the
        // result is 16, and a picture without red gives 0. Text further down is not reached.
        if (red)
            ++rows;
        else if (rows > 0)
            break;
    }
    return rows;
}

TEST(PerformanceOverlay, ItsLabelsAreSizedByTheScreensWidthAfterItsButtons)
{
    // The labels' font is a 64th of the screen's width, 20 pixels here, although the buttons, drawn first in the
    // same window, take twice that.
    TestStage stage(Backend::Gl, 1280, 720);
    // The loader is there before the overlay shows, since the asset list that is switched on below
    // reads from it.
    stage.Scene.AddService<Engine::Assets::AssetLoader>(stage.Assets);
    PerformanceStatsOverlay::Show(stage.Scene);
    PerformanceStatsOverlay& overlay = PerformanceStatsOverlay::GetOrCreate(stage.Scene);
    overlay.ToggleAssets();
    stage.RunFrames(3);
    const int height = FirstRedLineHeight(stage.Graphics.ReadPixels());
    // Undoes the static setting made by Show, so that later tests start with a hidden overlay.
    overlay.Hide();
    EXPECT_GE(height, 15) << "the glyphs of a 20 pixel line";
    // The width of 1280 divided by 64 is 20. Labels drawn in the buttons' size of 40 would go over
    // this limit.
    EXPECT_LE(height, 20);
}

TEST(PerformanceSeries, CountsWholeMillisecondsAndBandsTheBars)
{
    PerformanceStats stats;
    for (const float sample : {20.0f, 16.9f, 16.0f, 120.0f})
        stats.Add(sample);
    // Samples are cut to whole milliseconds, not rounded: 16.9 falls in with 16.0, where rounding
    // would have made it 17.
    EXPECT_EQ(stats.Distribution, (std::map<int, int>{{16, 2}, {20, 1}, {120, 1}}));

    // Without scaling a bar is one pixel wide for a scale of 1, which gives whole numbers to
    // compare with.
    stats.ScaleWidth = false;
    const auto quads = stats.DrawTimeline({4, 132}, 1);
    // The background, then the newest bar's four bands from the bottom, and the three threshold lines.
    ASSERT_GE(quads.size(), 5u);
    // The largest sample is 120, so the top stands for 132. With a height of 132 one millisecond
    // is one pixel. The newest bar takes the last column, x = 3 of 4, and its first band covers
    // the lowest 16 pixels.
    EXPECT_EQ(quads[1].Area, (Platform::Rect{3, 132 - 16, 1, 16})) << "top is 1.1 times 120";
    EXPECT_EQ(quads[4].Color, PerformanceStats::Red);
    // The fourth band ends where the bar does, 120 pixels above the bottom, at y = 12.
    EXPECT_FLOAT_EQ(quads[4].Area.Y, 132 - 120);
}

TEST(PerformanceSeries, ShowsOnlyTheNewestThatFit)
{
    struct Case {
        float width;
        int bars;
    };
    // Three samples are added each time. A width of 3 has room for all, and a width of 2 for two
    // of them.
    for (const Case c : {Case{3, 3}, Case{2, 2}}) {
        PerformanceStats stats;
        stats.ScaleWidth = false;
        for (int i = 0; i < 3; ++i)
            stats.Add(10);
        int bars = 0;
        // A sample of 10 stays within the lowest band, so each bar has just one green part. The
        // height keeps thin lines of the same colour out of the count.
        for (const PerformanceStats::Quad& quad : stats.DrawTimeline({c.width, 100}, 1))
            bars += quad.Color == PerformanceStats::Green && quad.Area.Height > 1;
        EXPECT_EQ(bars, c.bars) << c.width;
    }
}

} // namespace
} // namespace ZEVO::Testing
