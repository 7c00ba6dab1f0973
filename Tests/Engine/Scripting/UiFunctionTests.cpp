#include "Engine/Scripting/Api/ScriptFunctions.h"
#include "Engine/Scripting/Api/Ui/ScriptedUi.h"
#include "Engine/Scripting/ScriptHud.h"
#include "Engine/Scripting/ScriptingSystem.h"
#include "Engine/Simulation/Input/InputSystem.h"
#include "Engine/Simulation/Input/LocalInputProxy.h"
#include "Engine/Simulation/Input/ReplayInputProxy.h"
#include "Engine/Simulation/LevelLimits.h"
#include "Platform/Scene/Host.h"
#include "Platform/Scene/Localization.h"
#include "Platform/Scene/Scene.h"
#include "Tests/Engine/Scripting/Support/ScriptedGame.h"
#include "Tests/Engine/UI/GameUi/Support/HudStage.h"
#include "Tests/Platform/Core/Support/LogCapture.h"

#include <fmt/format.h>

namespace ZEVO::Engine::Scripting {
namespace {

using namespace Simulation;
using namespace Testing;

/// A HUD that translates as the game's does, in the player's language.
struct ShownHud : ScriptHud {
    explicit ShownHud(UI::UiManager& manager) : Manager(manager) {}
    std::string Translate(const std::string& key) override
    {
        return Manager.Texts.GetTranslationResolvingReferences(key);
    }
    UI::UiManager& Manager;
};

/// A scripted game with its interface, on a screen of 400 by 300.
class UiGame : public HudStage {
public:
    /// `definitions` are the level's data, its translations among them.
    explicit UiGame(std::string_view definitions = {})
        : HudStage(Backend::Null, 400, 300, definitions), m_definitions(definitions)
    {}

    /// The player reads French ("fr") or English ("en"), the game's two languages.
    void ChooseLanguage(const std::string& name)
    {
        std::vector<std::shared_ptr<Platform::Language>> languages;
        for (const auto& [languageName, code] : {std::pair{"English", "en"}, std::pair{"French", "fr"}}) {
            auto& language = *languages.emplace_back(std::make_shared<Platform::Language>());
            language.Name = languageName;
            language.Code = code;
        }
        Scene.Create("Languages").Add<Platform::LanguageSource>().Languages = languages;
        auto& localization = Scene.Service<Platform::Localization>();
        localization.UpdateSources(Scene);
        localization.ChooseLanguage(name);
        // The level's texts are taken in the language chosen as it loads.
        Manager.SetLevel(Level.get());
    }

    /// `root` is the simulation side's root frame.
    void Start(const std::string& xml, const std::string& code, const std::string& presentation = {})
    {
        Manager.SetUiXmls({{"Level", "<UI>" + xml + "</UI>"}});
        Game.emplace(TestLevel{.Definitions = m_definitions, .Script = "root = ZEVO.GetUiRootFrame() " + code},
                     ScriptedGameSetup{presentation,
                                       {.ThrowTriggerErrorAsException = ThrowErrors,
                                        .Hud = &Hud,
                                        .SimulationUi = &SimulationUi,
                                        .PresentationUi = &PresentationUi}});
    }

    /// A simulation frame and a rendered one.
    void Step(const std::string& code = {})
    {
        Game->Run(code);
        Game->Play();
        Manager.UpdateDataBindingValues();
        RunFrames();
    }

    const UI::Frame& Built() { return *Host.GetRoot().Children().at(0); }

    ScriptedUi SimulationUi{Host}, PresentationUi{Manager.GetInGameUi(true)};
    ShownHud Hud{Manager};
    std::optional<ScriptedGame> Game;
    /// Whether the level that `Start` makes asks for its errors to be thrown.
    bool ThrowErrors = false;

private:
    std::string m_definitions;
};

/// A level whose key "hint" is 25 bytes untranslated and 47 bytes in French.
std::string HintLevel()
{
    return fmt::format(
        R"({{"localizationEntries": {{"hint": {{"text": "{}", "translations": {{"fr": {{"text": "{}"}}}}}}}}}})",
        std::string(25, 'a'), std::string(47, 'b'));
}

class UiFunctions : public testing::Test, public UiGame {
protected:
    LogCapture log;
};

TEST_F(UiFunctions, ALoopOverOpenUrlOpensOnlyAFewAddressesAndLogsTheRefusalOnce)
{
    struct Opener : Platform::Host {
        void OpenUrl(const std::string& url) override { Opened.push_back(url); }
        std::vector<std::string> Opened;
    } opener;
    Scene.Provide<Platform::Host>(opener);
    Start("", "");
    Step();
    // A refused address is no error: the script goes on as it does in a replay, which has no desktop.
    Game->Expect(
        {{"(function() local ok = 0 for i = 1, 300 do if pcall(ZEVO.OpenUrl, 'https://example.org/' .. i) then "
          "ok = ok + 1 end end return ok end)()",
          "300"}});
    ASSERT_EQ(opener.Opened.size(), static_cast<std::size_t>(AddressesAtOnce));
    EXPECT_EQ(opener.Opened.back(), fmt::format("https://example.org/{}", AddressesAtOnce));
    EXPECT_THAT(log.Warnings, testing::ElementsAre(fmt::format(
                                  "OpenUrl refused https://example.org/{} and refuses more: a level may open {} "
                                  "addresses at once, and one more each {} seconds.",
                                  AddressesAtOnce + 1, AddressesAtOnce, SecondsPerAddress)));

    // Real time gives them back, one for each period.
    Game->Scripting->OnRenderedFrame(static_cast<float>(SecondsPerAddress * 1.5));
    Game->Run("for i = 1, 3 do ZEVO.OpenUrl('https://example.org/later' .. i) end");
    EXPECT_EQ(opener.Opened.size(), static_cast<std::size_t>(AddressesAtOnce) + 1);
    EXPECT_EQ(opener.Opened.back(), "https://example.org/later1");
    EXPECT_EQ(log.Warnings.size(), 2u) << "refused again after one was opened";
}

TEST_F(UiFunctions, BothSidesOfALevelOpenAddressesFromOneCount)
{
    struct Opener : Platform::Host {
        void OpenUrl(const std::string& url) override { Opened.push_back(url); }
        std::vector<std::string> Opened;
    } opener;
    Scene.Provide<Platform::Host>(opener);
    Start("", "", "for i = 1, 300 do pcall(ZEVO.OpenUrl, 'https://example.org/p' .. i) end");
    Step();
    Game->Run("for i = 1, 300 do pcall(ZEVO.OpenUrl, 'https://example.org/s' .. i) end");
    ASSERT_EQ(opener.Opened.size(), static_cast<std::size_t>(AddressesAtOnce));
    EXPECT_EQ(opener.Opened.back(), fmt::format("https://example.org/p{}", AddressesAtOnce));
    EXPECT_EQ(log.Warnings.size(), 1u);

    // Time that passes gives the level one address, not one for each side.
    Game->Scripting->OnRenderedFrame(static_cast<float>(SecondsPerAddress));
    Game->Run("for i = 1, 3 do ZEVO.OpenUrl('https://example.org/later' .. i) end");
    Game->State(ScriptedGame::Side::Presentation).Run("for i = 1, 3 do ZEVO.OpenUrl('https://example.org/p' .. i) end");
    EXPECT_EQ(opener.Opened.size(), static_cast<std::size_t>(AddressesAtOnce) + 1);
}

/// Frames count whether a script makes them one by one or from a template, and each side has its own count.
TEST_F(UiFunctions, ALevelThatMakesUiFramesWithoutEndFailsAtTheLimit)
{
    const std::string message =
        fmt::format("The level's scripts would make more than {} UI frames on one side (each {} bytes of their text "
                    "counted as one more), the most that a level may hold.",
                    MaxUiFrames, UiTextBytesPerEntry);
    for (const auto side : {ScriptedGame::Side::Simulation, ScriptedGame::Side::Presentation}) {
        for (const std::string call : {"ZEVO.CreateTextFrame(ZEVO.GetUiRootFrame())",
                                       "ZEVO.CreateFrameFromXml(ZEVO.GetUiRootFrame(), 'Pair')"}) {
            Start(R"(<Frame name="Pair"><Frame/><Text/></Frame>)", "");
            Step();
            std::string failure = "the scripts ran on";
            try {
                Game->State(side).Run("while true do pcall(function() " + call + " end) end");
            } catch (const Platform::Lua::LimitError& error) {
                failure = error.what();
            }
            EXPECT_THAT(failure, testing::EndsWith(message)) << call;
            Engine::UI::InGameUi& host = side == ScriptedGame::Side::Simulation ? Host : Manager.GetInGameUi(true);
            // A template's build that would go past the limit is undone; a script's frame is counted once made.
            if (call.find("Xml") != std::string::npos) {
                EXPECT_GT(host.LiveFrames(), MaxUiFrames - 2) << call;
                EXPECT_LE(host.LiveFrames(), MaxUiFrames) << call;
            } else {
                EXPECT_GT(host.LiveFrames(), MaxUiFrames) << call;
                EXPECT_LE(host.LiveFrames(), MaxUiFrames + 3) << call;
            }
            // Destroyed frames leave the count, which the next case starts from.
            for (const Engine::UI::FramePtr& frame : std::vector(host.GetRoot().Children()))
                frame->Destroy();
            EXPECT_LT(host.LiveFrames(), 10) << call;
        }
    }
}

/// A frame's texts count toward the limit of frames by their bytes as given, whichever call or template gives them, so
/// that a level cannot make the engine lay out text without end; a text given again takes the place of the old one.
TEST_F(UiFunctions, TheTextOfUiFramesCountsTowardTheirLimit)
{
    const std::string message =
        fmt::format("The level's scripts would make more than {} UI frames on one side (each {} bytes of their text "
                    "counted as one more), the most that a level may hold.",
                    MaxUiFrames, UiTextBytesPerEntry);
    const std::size_t mostText = MaxUiFrames * UiTextBytesPerEntry;
    const auto failureOf = [&](ScriptedGame::Side side, const std::string& code) {
        try {
            Game->State(side).Run(code);
        } catch (const std::exception& error) {
            return std::string(error.what());
        }
        return std::string("the scripts ran on");
    };
    const std::string kiB = "string.rep('x', 1024)";
    // The hosts outlive each case's game.
    const auto destroyFrames = [](UI::InGameUi& host) {
        for (const UI::FramePtr& frame : std::vector(host.GetRoot().Children()))
            frame->Destroy();
    };

    // One frame's text that grows without end, by each call that gives a frame text to keep.
    for (const auto& [make, set] :
         std::vector<std::pair<std::string, std::string>>{{"CreateTextFrame", "SetTextFrameText"},
                                                          {"CreateTextFrame", "SetTextFrameTextExpression"},
                                                          {"CreateInputFrame", "SetInputFrameText"},
                                                          {"CreateInputFrame", "SetInputFramePlaceholder"},
                                                          {"CreateFrame", "SetFrameTooltipText"}}) {
        Start("", "");
        Step();
        EXPECT_THAT(failureOf(ScriptedGame::Side::Simulation,
                              fmt::format("f = ZEVO.{}(root) s = '' while true do s = s .. {} ZEVO.{}(f, s) end", make,
                                          kiB, set)),
                    testing::EndsWith(message))
            << set;
        EXPECT_GT(Host.TextBytes(), mostText - 2 * 1024) << set;
        EXPECT_LE(Host.TextBytes(), mostText) << set;
        destroyFrames(Host);
    }

    // Many frames of big text, made by scripts or from a template of the level, on either side.
    const std::string longText(1024, 'y');
    for (const auto side : {ScriptedGame::Side::Simulation, ScriptedGame::Side::Presentation}) {
        for (const std::string make :
             {"ZEVO.SetTextFrameText(ZEVO.CreateTextFrame(ZEVO.GetUiRootFrame()), string.rep('x', 100000))",
              "ZEVO.CreateFrameFromXml(ZEVO.GetUiRootFrame(), 'Said')"}) {
            Start(R"(<Text name="Said" text=")" + longText + R"("/>)", "");
            Step();
            EXPECT_THAT(failureOf(side, "while true do " + make + " end"), testing::EndsWith(message)) << make;
            UI::InGameUi& host = side == ScriptedGame::Side::Simulation ? Host : Manager.GetInGameUi(true);
            // The call that failed is the one that went past the limit; a text is refused before the frame holds it.
            const std::size_t each = make.find("Xml") != std::string::npos ? longText.size() : 100'000;
            const std::size_t counted = static_cast<std::size_t>(host.LiveFrames()) + EntriesOfUiText(host.TextBytes());
            EXPECT_GT(counted + 1 + EntriesOfUiText(each), static_cast<std::size_t>(MaxUiFrames)) << make;
            EXPECT_LE(counted, MaxUiFrames + 1 + EntriesOfUiText(each)) << make;
            EXPECT_EQ(host.TextBytes() % each, 0u) << make;
            EXPECT_LT(host.LiveFrames(), MaxUiFrames / 10) << make;
            // Destroyed frames free what their text counted, and the level may make as many again.
            destroyFrames(host);
            EXPECT_EQ(host.TextBytes(), 0u) << make;
            EXPECT_EQ(failureOf(side, "for i = 1, 5 do " + make + " end"), "the scripts ran on") << make;
            destroyFrames(host);
        }
    }

    // A text given again and again takes the place of the one before.
    Start("", "");
    Step();
    EXPECT_EQ(failureOf(ScriptedGame::Side::Simulation,
                        fmt::format("f = ZEVO.CreateTextFrame(root) for i = 1, 200 do ZEVO.SetTextFrameText(f, "
                                    "string.rep('x', {} + i)) ZEVO.SetFrameTooltipText(f, string.rep('t', 1000 + i)) "
                                    "end",
                                    mostText / 2)),
              "the scripts ran on");
    EXPECT_EQ(Host.TextBytes(), mostText / 2 + 200 + 1200);
}

/// A template whose text alone would take the frames past their limit fails the level at the call that builds it, and
/// nothing of the build is left to hold or lay out that text, whichever attribute, constant or include gives it.
TEST_F(UiFunctions, ATemplateOfTooMuchTextFailsTheLevelBeforeItsFramesHoldTheText)
{
    const std::string message =
        fmt::format("The level's scripts would make more than {} UI frames on one side (each {} bytes of their text "
                    "counted as one more), the most that a level may hold.",
                    MaxUiFrames, UiTextBytesPerEntry);
    // Past the frames' limit of text, within the most that one build may go through.
    const std::string big(MaxUiFrames * UiTextBytesPerEntry + UiTextBytesPerEntry, 'x');
    ASSERT_LT(big.size(), UI::MaxXmlBuildText);
    for (const std::string& xml :
         {R"(<Frame name="Big"><Frame/><Text text=")" + big + R"("/></Frame>)",
          R"(<Constant name="Long" value=")" + big + R"("/><Frame name="Big"><Text text="@Long"/></Frame>)",
          R"(<Frame name="Big"><Frame tooltipText=")" + big + R"("/></Frame>)",
          R"(<Frame name="Big"><Input placeholder=")" + big + R"("/></Frame>)",
          R"(<Frame name="Inner"><Text id="t" text="short"/></Frame>)"
          R"(<include name="Big" _name="Inner"><Text id="t" text=")" +
              big + R"("/></include>)"}) {
        for (const auto side : {ScriptedGame::Side::Simulation, ScriptedGame::Side::Presentation}) {
            Start(xml, "");
            Step();
            UI::InGameUi& host = side == ScriptedGame::Side::Simulation ? Host : Manager.GetInGameUi(true);
            const int framesBefore = host.LiveFrames();
            const std::size_t textBefore = host.TextBytes();
            std::string failure = "the scripts ran on";
            try {
                Game->State(side).Run("pcall(ZEVO.CreateFrameFromXml, ZEVO.GetUiRootFrame(), 'Big')");
            } catch (const Platform::Lua::LimitError& error) {
                failure = error.what();
            }
            EXPECT_THAT(failure, testing::EndsWith(message)) << xml.substr(0, 60);
            EXPECT_EQ(host.LiveFrames(), framesBefore) << xml.substr(0, 60);
            EXPECT_EQ(host.TextBytes(), textBefore) << xml.substr(0, 60);
        }
    }

    // The same template with a text that fits is built whole, again and again once its frames are gone.
    const std::string fits(MaxUiFrames * UiTextBytesPerEntry / 2, 'x');
    Start(R"(<Frame name="Big"><Frame/><Text text=")" + fits + R"("/></Frame>)", "");
    Step();
    EXPECT_NO_THROW(Game->State(ScriptedGame::Side::Simulation)
                        .Run("for i = 1, 20 do ZEVO.DestroyFrame(ZEVO.CreateFrameFromXml(root, 'Big')) end "
                             "kept = ZEVO.CreateFrameFromXml(root, 'Big')"));
    EXPECT_EQ(Host.TextBytes(), fits.size());
}

/// A template's translated text counts the longest text that its key has in any language, never only the player's: the
/// same template meets the frames' limit at the same build in every language, as a template that gives the longest text
/// as its own does, and the frames hold no more text than they count.
TEST(UiFunctionLimits, ATranslatedTextCountsItsLongestTextWhateverTheLanguage)
{
    const std::string message =
        fmt::format("The level's scripts would make more than {} UI frames on one side (each {} bytes of their text "
                    "counted as one more), the most that a level may hold.",
                    MaxUiFrames, UiTextBytesPerEntry);
    const std::string longest(47, 'b');
    struct Case {
        const char* Translated;
        /// The same template with the longest text as its own.
        std::string Plain;
    };
    for (const Case& c : {
             Case{R"(<Text name="T" translationKey="hint"/>)", fmt::format(R"(<Text name="T" text="{}"/>)", longest)},
             Case{R"(<Input name="T" translationKey="hint" placeholderTranslationKey="hint"/>)",
                  fmt::format(R"(<Input name="T" text="{0}" placeholder="{0}"/>)", longest)},
         }) {
        struct Played {
            std::int64_t Builds;
            std::string Failure;
            std::string Shown;
            std::size_t Held = 0;
            std::size_t Counted = 0;
        };
        const auto play = [&](const std::string& xml, const char* language) {
            UiGame game(HintLevel());
            game.ChooseLanguage(language);
            game.Start(xml, "");
            game.Step();
            Played played{0, "the scripts ran on", ""};
            try {
                game.Game->Run("n = 0 while true do last = ZEVO.CreateFrameFromXml(root, 'T') n = n + 1 end");
            } catch (const Platform::Lua::LimitError& error) {
                played.Failure = error.what();
            }
            played.Builds = game.Game->Run("return n").AsInteger();
            for (const UI::FramePtr& frame : game.Host.GetRoot().Children())
                played.Held += frame->Look().Text.Content.size() + frame->Look().Input.Placeholder.size();
            played.Counted = game.Host.TextBytes();
            const UI::Frame& last = *game.Host.GetRoot().Children().back();
            played.Shown =
                last.Type() == UI::FrameType::Text ? last.Look().Text.Content : last.Look().Input.Placeholder;
            return played;
        };
        const Played english = play(c.Translated, "English");
        const Played french = play(c.Translated, "French");
        const Played plain = play(c.Plain, "English");
        EXPECT_EQ(english.Shown, std::string(25, 'a')) << c.Translated;
        EXPECT_EQ(french.Shown, longest) << c.Translated;
        EXPECT_THAT(english.Failure, testing::EndsWith(message)) << c.Translated;
        EXPECT_EQ(french.Failure, english.Failure) << c.Translated;
        EXPECT_EQ(plain.Failure, english.Failure) << c.Translated;
        EXPECT_GT(english.Builds, 1000) << c.Translated;
        EXPECT_EQ(french.Builds, english.Builds) << c.Translated;
        EXPECT_EQ(plain.Builds, english.Builds) << c.Translated;
        EXPECT_LE(french.Held, french.Counted) << c.Translated;
        EXPECT_EQ(french.Counted, english.Counted) << c.Translated;
    }
}

/// One level played in two languages and with an empty and a nearly full save file meets each of its limits in the
/// same frame, at the same call, with the same message: the simulation's limits count nothing of either, and what its
/// scripts read of a translation is the same in every language.
TEST(UiFunctionLimits, ALevelMeetsItsLimitsAlikeInEveryLanguageAndWithEverySaveFile)
{
    struct Met {
        int Frame = -1;
        std::int64_t Calls = 0;
        std::string Message = "the scripts ran on";
        bool operator==(const Met&) const = default;
    };
    const auto play = [](const std::string& each, const char* language, int fileKeys) {
        UiGame game(HintLevel());
        game.ChooseLanguage(language);
        game.Start(R"(<Text name="T" translationKey="hint"/>)",
                   "calls = 0 ZEVO.TriggerAddTimerEventPeriodicIndefinite(function() for k = 1, 700 do calls = calls "
                   "+ 1 " +
                       each + " end end, 0.0625)");
        for (int i = 1; i <= fileKeys; ++i)
            game.Game->Sim.Data.MapSaveData[fmt::format("old{}", i)] = i;
        Met met;
        for (int frame = 0; frame < 60 && met.Frame < 0; ++frame) {
            try {
                game.Game->Play();
            } catch (const Platform::Lua::LimitError& error) {
                met = {frame, 0, error.what()};
            }
        }
        met.Calls = game.Game->Run("return calls").AsInteger();
        return met;
    };
    for (const std::string each : {"ZEVO.Save.Set('k' .. calls, calls)", "ZEVO.CreateFrameFromXml(root, 'T')",
                                   "ZEVO.SetTextFrameText(ZEVO.CreateTextFrame(root), ZEVO.GetTranslationText('hint'))",
                                   "ZEVO.Save.Set(ZEVO.GetTranslationText('hint') .. calls, calls)"}) {
        const Met first = play(each, "English", 0);
        EXPECT_GT(first.Frame, 1) << each;
        EXPECT_THAT(first.Message, testing::HasSubstr("the most that a level may")) << each;
        for (const auto& [language, fileKeys] :
             std::vector<std::pair<const char*, int>>{{"French", 0}, {"English", 9'950}, {"French", 9'950}})
            EXPECT_EQ(play(each, language, fileKeys), first) << each << " in " << language << ", " << fileKeys;
    }
}

/// The simulation side reads a key's text as the level's data gives it before any translation, and the presentation
/// side in the player's language.
TEST(UiFunctionLimits, OnlyThePresentationSideReadsThePlayersLanguage)
{
    for (const char* language : {"English", "French"}) {
        UiGame game(HintLevel());
        game.ChooseLanguage(language);
        game.Start("", "");
        game.Step();
        const bool french = language == std::string("French");
        EXPECT_EQ(game.Game->Run("return ZEVO.GetTranslationText('hint')").AsString(), std::string(25, 'a'))
            << language;
        EXPECT_EQ(
            game.Game->State(ScriptedGame::Side::Presentation).Run("return ZEVO.GetTranslationText('hint')").AsString(),
            french ? std::string(47, 'b') : std::string(25, 'a'))
            << language;
    }
}

/// A text of this machine's HUD that counts past the HUD's messages on its own fails the level at the call, with a HUD
/// or without, while one that fits may be shown again and again.
TEST_F(UiFunctions, AHudMessageOfTooMuchTextFailsTheLevel)
{
    const std::size_t most = (MaxHudMessages - 1) * UiTextBytesPerEntry + UiTextBytesPerEntry - 1;
    for (const auto& [call, extra] : std::vector<std::pair<std::string, std::size_t>>{
             {"ZEVO.ShowMessageWithButtonText('T', s, 'OK', 'i')", 4},
             {"ZEVO.ShowBigHeadMessage('T', s, 'i')", 2},
             {"ZEVO.ShowBigHeadMessage('T', s, 'i', {on_dismiss = function() end})", 2},
             {"ZEVO.ShowObjectiveText(s)", 0},
             {"ZEVO.ShowFeedbackMessage(s)", 0}}) {
        Start("", "");
        Step();
        const std::string name = call.substr(5, call.find('(') - 5);
        std::string failure = "the scripts ran on";
        try {
            Game->Run(fmt::format("s = string.rep('x', {}) for i = 1, 50 do {} end s = s .. 'x' pcall(function() {} "
                                  "end)",
                                  most - extra, call, call));
        } catch (const std::exception& error) {
            failure = error.what();
        }
        EXPECT_THAT(failure, testing::EndsWith(fmt::format(
                                 "{} would show a message of {} bytes on the HUD, past the {} messages that it holds "
                                 "(each {} bytes of their texts counted as one more), the most that a level may show.",
                                 name, most + 1, MaxHudMessages, UiTextBytesPerEntry)))
            << call;
    }
}

/// Bindings work out their texts as the frames are drawn: all that they show at once stays within the frames' bytes of
/// text, the first refusal logged, and a frame past it shows nothing until the texts fit again.
TEST_F(UiFunctions, TextsThatBindingsShowStayWithinTheFramesText)
{
    const std::size_t mostText = MaxUiFrames * UiTextBytesPerEntry;
    Start(R"(<Text name="T" textExpression="{data.s}"/>)",
          R"(data = {s = string.rep('x', 100000)}
             ZEVO.BindLuaTable("data", data)
             for i = 1, 100 do ZEVO.CreateFrameFromXml(root, "T") end)");
    Step();
    Step();
    EXPECT_LE(Host.BoundTextBytes(), mostText);
    EXPECT_GT(Host.BoundTextBytes(), mostText - 100'000);
    const auto shown = [&] {
        return std::ranges::count_if(Host.GetRoot().Children(),
                                     [](const UI::FramePtr& frame) { return !frame->Look().Text.Content.empty(); });
    };
    EXPECT_EQ(shown(), static_cast<long>(mostText / 100'000));
    EXPECT_EQ(std::ranges::count_if(log.Warnings,
                                    [](const std::string& line) {
                                        return line.find("bindings would show more than") != std::string::npos;
                                    }),
              1);

    Step("data.s = string.rep('y', 1000)");
    EXPECT_EQ(shown(), 100);
    EXPECT_EQ(Host.BoundTextBytes(), 100'000u);
    for (const UI::FramePtr& frame : std::vector(Host.GetRoot().Children()))
        frame->Destroy();
    EXPECT_EQ(Host.BoundTextBytes(), 0u);
}

TEST_F(UiFunctions, AClickRunsInALaterFrameAndAgainInTheReplay)
{
    const std::string script = R"(
        scroll = ZEVO.CreateVScrollFrame(root)
        ZEVO.SetScrollFrameScrollEnable(scroll, false)
        button = ZEVO.CreateButtonFrame(root)
        ZEVO.SetFrameSize(button, 100, 100)
        ZEVO.SetOnClickCallback(button, function()
            note(ZEVO.GetGameTime(), ZEVO.GetScrollFrameScrollPosition(scroll))
        end))";
    const TempDirectory folder;
    Start("", script);
    Game->Sim.Input->SetInputProxy(std::make_unique<LocalInputProxy>(
        LocalInputOptions{.Recording = true, .MapData = ReplayMapData(), .ReplayPath = folder / "game.zip"}));
    Step();
    Step();
    Host.GetRoot().Children()[0]->SetScrollPosition({0, 12});
    Click({200, 150});
    EXPECT_THAT(Game->Notes(), testing::IsEmpty());
    Step();
    Step();
    const std::vector<std::string> played = Game->Notes();
    ASSERT_THAT(played, testing::ElementsAre(testing::EndsWith(" 12.0")));
    Game->Sim.Input->Proxy().SaveReplay();

    UiGame replay;
    replay.Start("", script);
    replay.Game->Sim.Input->SetInputProxy(std::make_unique<ReplayInputProxy>(*ReplayFile::Load(folder / "game.zip")));
    replay.Game->Play(4);
    EXPECT_EQ(replay.Game->Notes(), played);
    EXPECT_THAT(log.Errors, testing::IsEmpty());
}

TEST_F(UiFunctions, APresentationClickRunsAtOnceUntilTheScriptsEnd)
{
    Start("", "", R"(local button = ZEVO.CreateButtonFrame(ZEVO.GetUiRootFrame())
                     ZEVO.SetFrameSize(button, 100, 100)
                     ZEVO.SetOnClickCallback(button, function() note("now") end))");
    Step();
    Click({200, 150});
    EXPECT_THAT(Game->Notes(Side::Presentation), testing::ElementsAre("now"));
    Game.reset();
    Click({200, 150});
    EXPECT_THAT(log.Errors, testing::IsEmpty());
}

TEST_F(UiFunctions, ABoundTableDrivesTextAndSize)
{
    Start(R"(<Text name="T" textExpression="Gold: {data.gold:K1}" widthExpression="data.size.x"/>)",
          R"(data = {gold = 5, size = {x = 40}}
             ZEVO.BindLuaTable("data", data)
             text = ZEVO.CreateFrameFromXml(root, "T"))");
    Step();
    EXPECT_EQ(Built().Look().Text.Content, "Gold: 5");
    Step("data.gold = 1250 data.size.x = 90");
    EXPECT_EQ(Built().Look().Text.Content, "Gold: 1.3K");
    Game->Expect({{"ZEVO.GetFrameWidth(text)", "90.0"}});

    Step("ZEVO.SetFrameActive(text, false)");
    EXPECT_TRUE(Host.Scripts().GetDataBindingValues().empty());
    EXPECT_THAT(log.Errors, testing::IsEmpty());
}

TEST_F(UiFunctions, StatesControllersAndTemplateClicks)
{
    Start(
        R"xml(<Button name="B" controller="Counter" width="100" height="100" bind:onClick="count = count + 1">
               <State name="count" numberValue="1"/>
               <Text id="broken" bind:text="missing.field"/><Text id="label" bind:text="string.format('%d', count)"/>
             </Button>)xml",
        R"(events = "" button = ZEVO.CreateFrameFromXml(root, "B"))");
    Game->Sim.Data.AdditionalScriptData.Set(
        "Level",
        {{"Counter",
          R"(return {OnEnable = function() events = events .. "+" end, OnDisable = function() events = events .. "-" end})"}});
    Step();
    ASSERT_FALSE(log.Errors.empty());
    EXPECT_EQ(log.Errors.back(), "Failed to update UI property.");

    Step(R"(ZEVO.DestroyFrame(ZEVO.GetChildFrameById(button, "broken")))");
    log.Clear();
    Click({200, 150});
    Step();
    EXPECT_EQ(ById(Built(), "label").Look().Text.Content, "2");
    EXPECT_THAT(log.Errors, testing::IsEmpty());
    Game->Expect({{"ZEVO.GetFrameController(button).frame == button", "true"},
                  {"ZEVO.GetFrameState(button).count", "2.0"},
                  {"ZEVO.GetChildrenFramesIdAndFrameType(button)[2].id", "label"}});
    Step("ZEVO.DestroyFrame(button)");
    Game->Expect({{"events", "+-"}});
}

TEST_F(UiFunctions, ListsAndLayoutCallBack)
{
    Start(
        R"(<Frame name="Row"/><VScroll name="S" height="100"><List id="list" itemName="Row" itemSize="60" itemCount="50"/></VScroll>)",
        R"(scroll = ZEVO.CreateFrameFromXml(root, "S")
             items = {}
             ZEVO.SetListFrameItemDataCallback(ZEVO.GetChildFrameById(scroll, "list"), function(item, index)
                 items[item] = index
                 if not waiting then waiting = true ZEVO.Wait(0) waited = true end
             end)
             ZEVO.WaitForUiUpdateToComplete(function() centre = ZEVO.GetFramePosition3D(scroll) end))");
    Step();
    Step(R"(ZEVO.AnimateFrameScrollPosition(scroll, 0, 610, 0, "Linear"))");
    Step("sum = 0 for _, index in pairs(items) do sum = sum + index end");
    Game->Expect({{"centre.x", "200.0"},
                  {"sum", "23"},
                  {"ZEVO.GetScrollFrameScrollPosition(scroll)", "610.0"},
                  {"waited", "nil"}});
    // The item callback is called directly: it counts as a simple trigger, and its wait is refused.
    EXPECT_EQ(Game->System().Triggers.SimpleTriggers(), 1);
    EXPECT_TRUE(log.Contains("ZEVO.Wait can only be used in a trigger that is not simple"));
}

TEST_F(UiFunctions, ADestroyedScrollContentIsGoneWhetherOrNotAFrameWasRendered)
{
    Start("", "scroll = ZEVO.CreateVScrollFrame(root)");
    Step();
    Game->Run("ZEVO.DestroyFrame(ZEVO.GetScrollFrameContent(scroll))");
    Game->Expect({{"ZEVO.GetScrollFrameContent(scroll)", "nil"}});
    Step();
    Game->Expect({{"ZEVO.GetScrollFrameContent(scroll)", "nil"}});
}

/// A bad ease given in a loop: a level that throws its errors gets every one as an error, on either side, and only the
/// log is cut.
TEST(UiFunctionErrors, ALevelThatThrowsItsErrorsGetsEveryRepeatedOne)
{
    constexpr int Calls = 3 * UI::InGameUi::RepeatedReports;
    const std::string loop = fmt::format("raised = 0 for i = 1, {} do if not pcall(ZEVO.AnimateFrameAlpha, "
                                         "ZEVO.GetUiRootFrame(), 0, 1, 1, 'wobble' .. i) then raised = raised + 1 end "
                                         "end",
                                         Calls);
    struct Case {
        bool Throwing;
        int Raised;
        std::size_t Logged;
    };
    for (const Case c : {Case{true, Calls, 0}, Case{false, 0, UI::InGameUi::RepeatedReports}}) {
        for (const auto side : {ScriptedGame::Side::Simulation, ScriptedGame::Side::Presentation}) {
            SCOPED_TRACE(testing::Message() << "throwing " << c.Throwing << ", side " << static_cast<int>(side));
            LogCapture log;
            UiGame game;
            game.ThrowErrors = c.Throwing;
            game.Start("", "");
            game.Step();
            for (int round = 0; round < 2; ++round) {
                game.Game->State(side).Run(loop);
                EXPECT_EQ(game.Game->State(side).Run("return raised").AsInteger(), c.Raised);
            }
            EXPECT_EQ(log.Errors.size(), c.Logged);
            if (c.Logged > 0) {
                EXPECT_EQ(log.Errors.front(),
                          "Invalid ease value: wobble1\nEnable ThrowTriggerErrorAsException flag in "
                          "play settings to see full stack trace.");
            }
        }
    }
}

TEST_F(UiFunctions, OptionalArgumentsMayBeNil)
{
    Start("", "button = ZEVO.CreateButtonFrame(root)");
    Step();
    for (const char* call :
         {"ZEVO.MoveFrameToCanvasPosition(button, {x = 1, y = 2, z = 0})", "ZEVO.SetButtonFrameClickSound(button, nil)",
          "ZEVO.SetButtonFrameDisabledImage(button, nil)", "ZEVO.AnimateFrameRotation(button, {}, {z = 9}, 1, nil)",
          "ZEVO.SetFrameAnimationLoops(nil, 1, 'Yoyo')", "ZEVO.StopFrameAnimationLoops(nil)"})
        EXPECT_NO_THROW(Game->Run(call)) << call;
    EXPECT_THAT(log.Errors, testing::IsEmpty());
}

TEST_F(UiFunctions, NilAndDestroyedFramesAreChecked)
{
    Start("", "gone = ZEVO.CreateTextFrame(root) ZEVO.DestroyFrame(gone) ZEVO.DestroyFrame(nil) "
              "ZEVO.SetTextFrameText(gone, 'x')");
    Step();
    Game->Expect({{"ZEVO.FrameExists(gone) or ZEVO.FrameExists(nil)", "false"},
                  {"ZEVO.GetParentFrame(root)", "nil"},
                  {"ZEVO.AnimateFrameAlpha(nil, 0, 1, 1, 'Linear')", "nil"}});
    const std::pair<const char*, const char*> failures[] = {
        {"ZEVO.SetFrameWidth(nil, 1)", "The UI frame is nil."},
        {"ZEVO.CreateFrame(gone)", "Cannot create UI frame under a destroyed parent."},
        {"ZEVO.SetListFrameItemCount(root, 1)", "Expected a List frame"},
        {"ZEVO.SetOnUpCallback(root, 3)", "Trigger callback is not a lua function."},
        {"ZEVO.CreateMiniMapFrame(root)", "Minimap is disabled"}};
    for (const auto& [call, message] : failures)
        EXPECT_THAT([&] { Game->Run(call); }, testing::ThrowsMessage<std::exception>(testing::HasSubstr(message)));
    EXPECT_THAT(log.Errors, testing::IsEmpty());
}

TEST(UiFunctionNames, OldOnesAreDeprecatedInFavourOfOnesThatExist)
{
    const auto& functions = Engine::Scripting::ScriptFunctions().Functions;
    const auto find = [&](std::string_view name) {
        return std::ranges::find_if(functions, [&](const auto& function) { return function.Name == name; });
    };
    for (const char* name : {"SetCameraFrameViewportPosition", "AnimateCameraFrameViewportPosition",
                             "GetFramePosition3D", "GetFrameCanavasPosition3D", "MoveFrameToPosition"}) {
        const auto old = find(name);
        ASSERT_TRUE(old != functions.end() && old->Deprecated) << name;
        const auto replacement = find(old->Deprecated.Replace);
        EXPECT_TRUE(replacement != functions.end() && !replacement->Deprecated) << name;
    }
}

} // namespace
} // namespace ZEVO::Engine::Scripting
