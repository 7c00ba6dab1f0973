/*
 * Checks that fonts declared by a level's script or chosen by its overrides reach the labels on
 * screen. An override pairs a language with a font; for the language in use it changes the terms
 * DefaultFont and SpeechBubbleFont, from which labels that name no font take theirs. The level
 * tests load one, then read the terms, the fonts in use or the logged errors. Registered fonts
 * live in a shared library, so a level has to take its own out again when it goes.
 */
#include "Engine/Assets/LocalizationUtil.h"
#include "Engine/Player/Loading/LevelFonts.h"
#include "Engine/Player/Stage/ScenePresentation.h"
#include "Engine/Proto/settings.pb.h"
#include "Engine/Simulation/Input/InputSystem.h"
#include "Engine/Simulation/SimContext.h"
#include "Platform/Scene/Localization.h"
#include "Platform/Ui/Text/FontLibrary.h"
#include "Platform/Ui/Widgets/Label.h"
#include "Tests/Engine/Player/Support/PlayerStage.h"

#include <gmock/gmock.h>

namespace ZEVO::Testing {
namespace {

using Engine::Player::LevelSource;
using Platform::FontLibrary;
using Platform::Label;
using testing::Contains;
using testing::Each;
using testing::ElementsAre;

/// A small level whose script declares fonts, played with the HUD and the game's English texts, and two labels of
/// the HUD's kinds: one in the default font and one in the speech bubbles'.
class LevelFonts : public testing::Test, public PlayerStage {
protected:
    LevelFonts()
    {
        // Runs the load to its end, one tick per step, so the English terms are in place before a
        // test plays a level.
        for (Platform::Routine load = Engine::Assets::LocalizationUtil::LoadLanguageSource(Scene); load.Step();)
            Tick();
        Text = Scene.Create("Text").Add<Label>();
        Text->Text = "Wave 1/5";
        Bubble = Scene.Create("Bubble").Add<Label>();
        Bubble->Text = "Hold the bridge!";
        // The other label names no term and falls back to DefaultFont; this one looks up its own.
        Bubble->FontTerm = "SpeechBubbleFont";
    }

    // Gives the loading error, empty on success. The presentation is attached before loading, so
    // that the level's fonts can be read from it afterwards.
    std::string Play(std::string_view script, std::vector<std::pair<std::string, std::string>> overrides)
    {
        WriteModule("Level", "{}", script);
        LevelSource source = OnDisk("Level");
        source.OverrideFontData = std::move(overrides);
        NewPlayer(std::move(source)).Presentation = Presentation;
        return FinishLoading();
    }

    template <typename Map>
    static std::vector<std::string> Names(const Map& map)
    {
        std::vector<std::string> names;
        for (const auto& [name, value] : map)
            names.push_back(name);
        return names;
    }

    std::string Term(std::string_view term)
    {
        // The fallback tells a missing term from one whose text is empty, which is what the two
        // font terms hold while no override applies.
        return Scene.Service<Platform::Localization>().Translate(term).value_or("(none)");
    }

    /// The font of every label that names none, each after a fresh layout.
    std::vector<std::string> FontsOfLabels() const
    {
        std::vector<std::string> fonts;
        for (Label* label : Scene.FindAll<Label>(Platform::Search::All)) {
            label->PreferredSize(Platform::Vec2(1e6f));
            fonts.push_back(label->FontInUse());
        }
        return fonts;
    }

    std::shared_ptr<Engine::Player::ScenePresentation> Presentation =
        std::make_shared<Engine::Player::ScenePresentation>();
    Platform::Handle<Label> Text, Bubble;
};

TEST_F(LevelFonts, AnOverrideDrawsTheHudInTheFontUntilTheLevelGoes)
{
    ASSERT_EQ(Play("local font = ZEVO.Font('Serif')", {{"English", "Serif"}}), "");
    EXPECT_EQ(Log.Errors, std::vector<std::string>());
    EXPECT_TRUE(FontLibrary::Shared().IsRegistered("Serif"));
    const Engine::Player::LevelFonts& fonts = *Presentation->Fonts();
    EXPECT_THAT(Names(fonts.Materials()), ElementsAre("Serif Material", "Serif Outline"));
    // The default text uses the outlined material and the bubbles the plain one, yet both belong
    // to the font Serif, which is what the labels report.
    EXPECT_EQ(Term("DefaultFont"), "Serif Outline");
    EXPECT_EQ(Term("SpeechBubbleFont"), "Serif Material");
    EXPECT_THAT(FontsOfLabels(), Each(std::string("Serif"))) << "the HUD's labels, the bubbles' and ours";

    // Destroying the player must undo the override and take the font out of the shared library at
    // once, or it would carry over into the next level.
    Player->Object().DestroyNow();
    EXPECT_EQ(Term("DefaultFont"), "");
    EXPECT_EQ(Term("SpeechBubbleFont"), "");
    EXPECT_FALSE(FontLibrary::Shared().IsRegistered("Serif"));
    EXPECT_THAT(FontsOfLabels(), Each(std::string(""))) << "back to the system's fonts";
}

TEST_F(LevelFonts, ADeclaredFontIsLoadedButChangesNoLanguage)
{
    // The texts are English, so the French pair does not apply; the English pair does, but names a
    // font that the build lacks. The terms therefore stay empty although Serif is loaded.
    ASSERT_EQ(Play("ZEVO.Font(\"Serif\") ZEVO.Font('Unbaked')", {{"French", "Serif"}, {"English", "Unbaked"}}), "");
    EXPECT_THAT(Names(Presentation->Fonts()->Fonts()), ElementsAre("Serif")) << "the build has no other";
    EXPECT_EQ(Term("DefaultFont"), "") << "the override is for another language, or for a font the build lacks";
    EXPECT_THAT(FontsOfLabels(), Each(std::string("")));
    Text->Font = "Serif";
    EXPECT_THAT(FontsOfLabels(), Contains(std::string("Serif"))) << "a label that names it";
    EXPECT_EQ(Log.Errors, std::vector<std::string>());
}

TEST_F(LevelFonts, AFontThatCannotBeLoadedIsLoggedAndTheLevelStillLoads)
{
    // The build's list names fonts whose files are gone or name a family that the machine lacks. The music plays.
    Folder.Write("Mounted/Fonts/Strange.asset", R"({"type": "FontAsset", "Family": "No Such Family 4711"})");
    // Names and addresses match by position. No file is written for Gone, so its entry leads
    // nowhere, while Strange has a file whose family cannot be found.
    Folder.Write("Mounted/BakedAssets/Preset/AnimationModelCollection.asset",
                 R"({"type": "AnimationModelCollection", "FontNameList": ["Gone", "Strange", "Serif"],
                     "SoundNameList": ["Battle1"], "SoundAddressList": ["Assets/Sounds/Battle1.wav"],
                     "FontAddressList": ["Assets/Fonts/Gone.asset", "Assets/Fonts/Strange.asset",
                                         "Assets/Fonts/Serif.asset"]})");
    Assets.Mount(Folder / "Mounted", "Assets/");

    ASSERT_EQ(Play("ZEVO.Font('Gone') ZEVO.Font('Strange')", {{"English", "Gone"}, {"English", "Serif"}}), "");
    // The script names Gone and Strange, which accounts for the first two errors; the override
    // that names Gone again logs the third.
    EXPECT_THAT(Log.Errors,
                ElementsAre("The font \"Gone\" cannot be loaded from Assets/Fonts/Gone.asset; its text keeps the "
                            "system's fonts.",
                            "The font \"Strange\" cannot be used: The font family \"No Such Family 4711\" is not "
                            "installed.",
                            "The font \"Gone\" cannot be loaded from Assets/Fonts/Gone.asset; its text keeps the "
                            "system's fonts."));
    EXPECT_FALSE(FontLibrary::Shared().IsRegistered("Strange"));
    EXPECT_EQ(Term("DefaultFont"), "Serif Outline") << "the next pair still counts";
}

TEST_F(LevelFonts, AReplayDrawsInTheFontsThatItsGameWasPlayedWith)
{
    // The override comes from the level's project settings alone, which the replay keeps.
    WriteModule("Level", "{}", "ZEVO.Font('Serif')");
    Engine::Player::ProjectSettingsMessage settings;
    auto& serif = *settings.mutable_font()->add_override_fonts();
    serif.set_language("English");
    serif.set_font("Serif");
    LevelSource source = OnDisk("Level");
    Engine::Player::UseProjectSettings(source, settings);
    Engine::Player::ZEVOPlayer& played = NewPlayer(std::move(source));
    played.Presentation = Presentation;
    played.RecordPath = Folder / "game.replay";
    ASSERT_EQ(FinishLoading(), "");
    Tick(5);
    // Writes the file that the second half plays, so it has to come before the next player.
    Sim().Input->Proxy().SaveReplay();

    // As the program plays a replay: its level source names the file and nothing else.
    LevelSource replay;
    replay.ReplayFilePath = Folder / "game.replay";
    // A new presentation starts without the first game's fonts, so the ones seen below have to
    // come from the replay.
    Presentation = std::make_shared<Engine::Player::ScenePresentation>();
    NewPlayer(std::move(replay)).Presentation = Presentation;
    ASSERT_EQ(FinishLoading(), "");
    EXPECT_EQ(Term("DefaultFont"), "Serif Outline");
    EXPECT_EQ(Term("SpeechBubbleFont"), "Serif Material");
    EXPECT_THAT(FontsOfLabels(), Each(std::string("Serif")));
}

TEST(FontAddresses, TheOutlineLiesBesideTheFont)
{
    // The extension .asset gives way to " Outline.mat"; the folder stays the same.
    EXPECT_EQ(Engine::Player::OutlineAddressOf("Assets/Fonts/Serif.asset"), "Assets/Fonts/Serif Outline.mat");
}

} // namespace
} // namespace ZEVO::Testing
