/*
 * Runs the Lua host on a headless stage, mostly by handing it Lua text and reading back globals,
 * return values and log lines. The fixture makes a host on demand, so a test first lays out
 * assets, patch files, overrides or outside services and then starts one. Developer overrides,
 * logging flags and outside services are shared by the whole process and outlive a test, so
 * whatever a test changes there is put back. Time moves only through RunFrames, which lets the
 * routine, sign-in and translation tests decide exactly what has happened before each check.
 */
#include "Engine/Common/DebugFlag.h"
#include "Engine/Player/Developer/PerformanceStatsOverlay.h"
#include "Game/Shell/Lua/HostBindings.h"
#include "Game/Shell/Outside/OutsideServices.h"
#include "Platform/Core/Files.h"
#include "Platform/Scene/Localization.h"
#include "Platform/Ui/Canvas/Canvas.h"
#include "Tests/Game/Shell/Lua/LuaStage.h"
#include "Tests/Platform/Core/Support/LogCapture.h"
#include "Tests/Platform/Lua/Support/LuaChecks.h"

#include <gtest/gtest.h>

#include <regex>

namespace ZEVO::Testing {
namespace {

constexpr const char* ProbePath = "Assets/Bundles/Lua/Probe/source.lua.txt";

struct LuaHost : testing::Test {
    // The override is static and would carry over into the next test. Resetting it here also
    // covers a test that ends early on a failed assertion.
    ~LuaHost() override { Tolvane::LuaManager::DeveloperOverrides().Override(false); }

    // Each call destroys the host of the call before, so a reference from an earlier Start must
    // not be used afterwards. The stage's environment stays, and with it the patch and the data
    // folder.
    Tolvane::LuaManager& Start()
    {
        Tolvane::LuaManager& host = stage.StartHost();
        host.Initialize();
        return host;
    }

    // The dots of a module name become slashes between "Assets/Bundles/Lua/" and ".lua.txt", so
    // "Probe.source" is the file at ProbePath. The source has to return a value, because the first
    // result is taken unchecked.
    std::string Probe(Tolvane::LuaManager& host) { return host.LuaRequire("Probe.source").front().AsString(); }

    LuaStage stage;
};

// Each layer is put in place before a new Start, and the layers below it stay, so each answer
// shows which one wins: the patch over the asset, then the folder over both.
TEST_F(LuaHost, SourcesComeFromThePatchOverTheAssetAndFromTheDataFolderOnlyForDevelopers)
{
    stage.WriteAsset(ProbePath, "return 'asset'");
    EXPECT_EQ(Probe(Start()), "asset");

    stage.Environment.Patch[ProbePath] = Platform::ToBytes("return 'patch'");
    stage.Environment.Patch["Assets/Bundles/Lua/Probe/new.lua.txt"] = Platform::ToBytes("return 'new'");
    // This file already exists when the patched host starts, so the "patch" result also shows that
    // the folder is ignored while the override is off.
    Platform::WriteFile(stage.Environment.DataDirectory() / ProbePath, Platform::AsBytes("return 'folder'"));
    Tolvane::LuaManager& patched = Start();
    EXPECT_EQ(Probe(patched), "patch");
    EXPECT_FALSE(patched.LuaFiles().contains("Assets/Bundles/Lua/Probe/new.lua.txt"))
        << "a patch adds no module that the game does not ship";

    Tolvane::LuaManager::DeveloperOverrides().Override(true);
    EXPECT_EQ(Probe(Start()), "folder");
}

// Turning the override on is not enough to load code from a server. The plain http address is
// turned down with a log line, and the module still comes from the packaged asset.
TEST_F(LuaHost, ADeveloperServerMustBeTrustedToReplaceCode)
{
    stage.WriteAsset(ProbePath, "return 'asset'");
    Tolvane::LuaManager::DeveloperOverrides().Override(true);
    Platform::WriteTextFile(stage.Environment.DataDirectory() / "lua.url", " http://example.invalid/lua \n");
    LogCapture log;
    EXPECT_EQ(Probe(Start()), "asset");
    EXPECT_TRUE(log.Contains("only over HTTPS or from this machine"));
}

TEST_F(LuaHost, RequireFindsModulesByPathAndTakesNamesAsValues)
{
    // The chunk returns its own arguments, so the result shows that a module is called with the
    // name it was required by.
    stage.WriteAsset("Assets/Bundles/Lua/Probe/deep/mod.lua.txt", "return ...");
    Tolvane::LuaManager& host = Start();
    EXPECT_EQ(host.LuaRequire("Probe.deep.mod").front().AsString(), "Probe.deep.mod");

    LogCapture log;
    // Pasted into Lua text, this name would close the string and the call and then end the test
    // process with exit code 3. Passed as a value it is merely a path that does not exist, with
    // its dot turned into a slash: "os.exit" is looked for as "os/exit".
    const std::string hostile = "x') os.exit(3) --";
    EXPECT_THROW(host.LuaRequire(hostile), Platform::Lua::Error);
    EXPECT_TRUE(log.Contains("Assets/Bundles/Lua/x') os/exit(3) --.lua.txt can not be found"));
}

TEST_F(LuaHost, PatchCacheCodecRoundTripsAndHandsBackWhatItCannotRead)
{
    Tolvane::LuaManager& host = Start();
    const Platform::AesKey key = host.EncodeParameters();
    const Platform::Bytes plain = Platform::ToBytes("patch files and a version");
    EXPECT_EQ(Tolvane::LuaManager::MaybeDecode(key, Tolvane::LuaManager::Encode(key, plain), stage.Environment), plain);
    // Checked before the junk is decoded, so that the crash key found later can only come from the
    // junk.
    EXPECT_FALSE(stage.Environment.CrashKeys.contains("DecodeException"));

    const Platform::Bytes junk = Platform::ToBytes("not a cache");
    // Unreadable input comes back unchanged instead of raising an error. The failure shows only in
    // the environment, as a crash key and one handled exception.
    EXPECT_EQ(Tolvane::LuaManager::MaybeDecode(key, junk, stage.Environment), junk);
    EXPECT_TRUE(stage.Environment.CrashKeys.contains("DecodeException"));
    EXPECT_EQ(stage.Environment.HandledExceptions.size(), 1u);
}

TEST_F(LuaHost, ProtobufModuleEncodesAndDecodesByReflection)
{
    Tolvane::LuaManager& host = Start();
    // The first case makes a round trip in which player_info was never set, so it reads back as
    // nil. The others each break one thing: the message name, the field name, the value's type and
    // the bytes. The last one passes three bytes of 255, each of which says that another byte of
    // the same number follows, so not even the first field tag can be read.
    ExpectLua(
        host.LuaEnv(),
        {{"(function() local pb = require 'pb' "
          "local bytes = pb.encode('zevo.tolvane.proto.SaveFile', {map_save_data = {{key = 'Sample', save = '{}'}}, "
          "map_progresses = {{map_key = 'Sample', completed = true}}, liked_comment_ids = {'a', 'b'}}) "
          "local save = pb.decode('zevo.tolvane.proto.SaveFile', bytes) "
          "return save.map_save_data[1].key, save.map_save_data[1].save, save.map_progresses[1].completed, "
          "#save.liked_comment_ids, save.player_info end)()",
          "Sample,{},true,2,nil"},
         {"require('pb').encode('zevo.Nothing', {})", "error: pb: unknown message type 'zevo.Nothing'"},
         {"require('pb').encode('zevo.tolvane.proto.SaveFile', {nope = 1})",
          "error: pb: zevo.tolvane.proto.SaveFile has no field 'nope'"},
         {"require('pb').encode('zevo.tolvane.proto.MapProgress', {completed = 1})",
          "error: pb: field 'zevo.tolvane.proto.MapProgress.completed' cannot hold a number"},
         {"require('pb').decode('zevo.tolvane.proto.SaveFile', '\\255\\255\\255')",
          "error: pb: the bytes are no zevo.tolvane.proto.SaveFile"}});
}

// StartRoutine runs a routine up to its first yield at once, which is why 'start' is there before
// any frame. A yielded number waits that many seconds, a yielded routine waits until that one is
// done, and a bare yield waits for a later frame. The routine that raises 'boom' keeps the message
// in Error and leaves the other two running.
TEST_F(LuaHost, RoutinesWaitForFramesSecondsAndEachOtherAndReportErrors)
{
    Tolvane::LuaManager& host = Start();
    host.LuaEnv().Run("steps = {}\n"
                      "inner = Host.Routine(function() coroutine.yield(0.5) steps[#steps + 1] = 'inner' end)\n"
                      "outer = Host.StartRoutine(function() steps[#steps + 1] = 'start' coroutine.yield(inner) "
                      "steps[#steps + 1] = 'outer' end)\n"
                      "failing = Host.StartRoutine(function() coroutine.yield() error('boom') end)");
    EXPECT_EQ(host.LuaEnv().Run("return table.concat(steps, ',')").AsString(), "start");
    stage.RunFrames(20, 0.02);
    EXPECT_EQ(host.LuaEnv().Run("return table.concat(steps, ',')").AsString(), "start") << "0.4 s is not enough";
    // Ten more frames bring the time to 0.6 s, past the 0.5 s of the inner routine. Its end also
    // lets the outer one finish within the same ten frames.
    stage.RunFrames(10, 0.02);
    EXPECT_EQ(host.LuaEnv().Run("return table.concat(steps, ',')").AsString(), "start,inner,outer");
    EXPECT_TRUE(host.LuaEnv().Run("return outer.IsDone").AsBool());
    EXPECT_NE(host.LuaEnv().Run("return failing.Error").AsString().find("boom"), std::string::npos);
}

// The key is held down for two frames, yet the callback counts one press. After the callback is
// taken away, the key is released first, so that the second press is a new one, and the count
// still stays at 1.
TEST_F(LuaHost, TheBackKeyCallsTheCallbackWhileOneIsSet)
{
    Tolvane::LuaManager& host = Start();
    host.LuaEnv().Run("backs = 0 Host.LuaManager:SetBackButtonCallback(function() backs = backs + 1 end)");
    stage.Scene.Input().InjectKey(Platform::Key::Escape, true);
    stage.RunFrames(2);
    host.LuaEnv().Run("Host.LuaManager:SetBackButtonCallback(nil)");
    stage.Scene.Input().InjectKey(Platform::Key::Escape, false);
    stage.Scene.Input().InjectKey(Platform::Key::Escape, true);
    stage.RunFrames(2);
    EXPECT_EQ(host.LuaEnv().Run("return backs").AsInteger(), 1);
}

TEST(LuaHostApi, NameLengthsCountWideCharactersMore)
{
    struct Case {
        const char* Name;
        int Length;
    };
    // The length is not the number of bytes: "Zoë" takes four bytes in UTF-8 and counts 3. The
    // three escaped strings are six, four and three bytes long and count 4, 3 and 2.
    for (const Case c : {Case{"", 0}, Case{"Ada", 3}, Case{"Zoë", 3}, Case{"\xe5\xb1\xb1\xe5\xb7\x9d", 4},
                         Case{"\xf0\x9f\x98\x80", 3}, Case{"e\xcc\x81", 2}})
        EXPECT_EQ(Tolvane::GetNameStringLength(c.Name), c.Length) << c.Name;
}

TEST(LuaHostApi, IdentifiersAreFreshVersionFourUuids)
{
    // The 4 that opens the third group is the version, and the 8, 9, a or b that opens the fourth
    // is the variant. The match must cover the whole string, so extra characters before or after
    // it fail too.
    const std::regex form("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}");
    const std::string first = Tolvane::NewUuid();
    EXPECT_TRUE(std::regex_match(first, form)) << first;
    EXPECT_NE(first, Tolvane::NewUuid());
}

TEST_F(LuaHost, SettingsHaveTheirDefaultsAndTheResolutionIsCapped)
{
    Tolvane::LuaManager& host = Start();
    // The cases run in order on one Lua state, so the assignment of 7 is what the comparison after
    // it reads. The assignment is wrapped in a function because Lua allows no assignment inside an
    // expression, and that call yields no value, hence the empty result.
    ExpectLua(host.LuaEnv(), {{"Host.LuaManager.IsPlaySound", "true"},
                              {"Host.LuaManager.IsUsingSpotlight", "false"},
                              {"Host.LuaManager.IsFps30", "false"},
                              {"(function() Host.LuaManager.ResolutionLevel = 7 end)()", ""},
                              {"Host.LuaManager.ResolutionLevel == Host.LuaManager.MaximumResolutionLevel", "true"},
                              {"Host.LuaManager.Nothing", "error: LuaManager has no member 'Nothing'."}});
}

/// A games service whose sign-in works.
struct SigningIn : Tolvane::GamesService {
    void Authenticate(std::function<void(bool, std::string)> done) override
    {
        Account = {"p1", "Ada"};
        done(true, "Success");
    }
    // Answers before returning and leaves Account empty, so a silent attempt never counts as
    // signed in; only Authenticate fills the account.
    void SignInSilently(std::function<void(bool, std::string)> done) override
    {
        ++SilentSignIns;
        done(false, "NotRemembered");
    }
    std::optional<Tolvane::GamesService::Account> SignedIn() const override { return Account; }

    int SilentSignIns = 0;

    std::optional<Tolvane::GamesService::Account> Account;
};

// The attempt is made during Start itself, without a frame being run, so the service, the logging
// flags and the log capture all have to be in place before it. A refusal such as "NotRemembered"
// does not keep the host from starting.
TEST_F(LuaHost, StartSignsInSilentlyAndOnlyLogsTheOutcome)
{
    const std::shared_ptr<Tolvane::GamesService> desktop = Tolvane::OutsideServices::Current().Games;
    const auto games = std::make_shared<SigningIn>();
    Tolvane::OutsideServices::Current().Games = games;
    Engine::Common::EngineUtil::Logging::EnableDebugLog.Override(true);
    Engine::Common::EngineUtil::Logging::EnableTimingLog.Override(true);
    LogCapture log;
    Start();
    Tolvane::OutsideServices::Current().Games = desktop;
    Engine::Common::EngineUtil::Logging::EnableDebugLog.Override(false);
    Engine::Common::EngineUtil::Logging::EnableTimingLog.Override(false);
    EXPECT_EQ(games->SilentSignIns, 1);
    EXPECT_TRUE(log.Contains("Games service silent sign-in: NotRemembered"));
}

TEST_F(LuaHost, TheSystemsLowMemoryNoticeRaisesTheMemoryWarning)
{
    Tolvane::LuaManager& host = Start();
    stage.RunFrames(1);
    EXPECT_FALSE(host.MemoryWarningFlag);
    // The flag goes up during the notice itself, with no frame in between. The frame run earlier
    // shows that an ordinary frame leaves it down.
    stage.Scene.NotifyLowMemory();
    EXPECT_TRUE(host.MemoryWarningFlag);
}

TEST_F(LuaHost, SignInReportsTheOutcomeOfTheGamesService)
{
    struct Case {
        std::shared_ptr<Tolvane::GamesService> Games;
        const char* Result;
        const char* Account;
    };
    // One host serves both cases, so the games service must be looked up at each sign-in and not
    // kept from the start.
    Tolvane::LuaManager& host = Start();
    const std::shared_ptr<Tolvane::GamesService> desktop = Tolvane::OutsideServices::Current().Games;
    Engine::Common::EngineUtil::Logging::EnableDebugLog.Override(true);
    Engine::Common::EngineUtil::Logging::EnableTimingLog.Override(true);
    for (const Case& c : {Case{desktop, "false Unavailable", "false,nil,nil"},
                          Case{std::make_shared<SigningIn>(), "true Success", "true,p1,Ada"}}) {
        Tolvane::OutsideServices::Current().Games = c.Games;
        LogCapture log;
        // Clearing the result first keeps the second case from passing on the answer of the first.
        host.LuaEnv().Run("result = nil Host.StartRoutine(Host.LuaManager:AccountAuthenticate("
                          "function(ok, status) result = tostring(ok) .. ' ' .. status end))");
        stage.RunFrames(3);
        ExpectLua(host.LuaEnv(), {{"result", c.Result},
                                  {"Host.LuaManager:AccountAuthenticated(), Host.LuaManager:GetAccountId(), "
                                   "Host.LuaManager:GetAccountName()",
                                   c.Account}});
        EXPECT_TRUE(log.Contains("Start Game Authentication."));
        EXPECT_EQ(log.Contains("Game Authentication Succeeded: \n      ID: p1\n      Name: Ada"), c.Games != desktop);
    }
    Tolvane::OutsideServices::Current().Games = desktop;
    Engine::Common::EngineUtil::Logging::EnableDebugLog.Override(false);
    Engine::Common::EngineUtil::Logging::EnableTimingLog.Override(false);
}

/// A translation service that answers when the test says so.
struct Translator : Tolvane::MachineTranslation {
    void Translate(const Request& request, std::function<void(Answer)> done) override
    {
        Requests.push_back(request);
        Answers.push_back(std::move(done));
    }

    std::vector<Request> Requests;
    std::vector<std::function<void(Answer)>> Answers;
};

// Follows each request through 10.75 s of frames. An answer given after 1 s is heard by 9.75 s and
// must not be heard again. Without an answer nothing is heard at 9.75 s, and the time-out has to
// come before the text that is handed over at 10.25 s.
TEST_F(LuaHost, TranslationCallsOneCallbackOnceWithTheTextTheErrorOrATimeOut)
{
    using Answer = Tolvane::MachineTranslation::Answer;
    struct Case {
        const char* Name;
        /// Given after a second; none gives nothing until the time is up, and then the text.
        std::optional<Answer> Given;
        const char* Heard;
    };
    // The player reads German.
    auto german = std::make_shared<Platform::Language>();
    german->Name = "German";
    // The code, not the name, is what the request carries as its target language.
    german->Code = "de";
    stage.Scene.Create("Languages").Add<Platform::LanguageSource>().Languages = {german};
    auto& localization = stage.Scene.Service<Platform::Localization>();
    localization.UpdateSources(stage.Scene);
    localization.ChooseLanguage("German");

    Tolvane::LuaManager& host = Start();
    const std::shared_ptr<Tolvane::MachineTranslation> desktop = Tolvane::OutsideServices::Current().Translation;
    for (const Case& c :
         {Case{"answered", Answer{.Text = "Hallo"}, "ok Hallo"},
          Case{"refused", Answer{.Error = "quota"}, "failed quota"}, Case{"silent", std::nullopt, "failed Time Out"}}) {
        // A new translator for each case keeps the request at index 0. The host started above must
        // pick it up, so it looks the service up at each call.
        const auto translator = std::make_shared<Translator>();
        Tolvane::OutsideServices::Current().Translation = translator;
        LogCapture log;
        host.LuaEnv().Run("heard = {} translating = Host.StartRoutine(Host.LuaManager:Translate('Hello', "
                          "function(text) heard[#heard + 1] = 'ok ' .. text end, "
                          "function(error) heard[#heard + 1] = 'failed ' .. error end))");
        // The request goes out as soon as the routine starts, before any frame. The assertion
        // stops the test here because the lines below index the first request and its callback.
        ASSERT_EQ(translator->Requests.size(), 1U) << c.Name;
        EXPECT_EQ(translator->Requests[0].Text, "Hello");
        EXPECT_EQ(translator->Requests[0].From, "auto");
        EXPECT_EQ(translator->Requests[0].To, "de");
        stage.RunFrames(4, 0.25);
        if (c.Given)
            translator->Answers[0](*c.Given);
        stage.RunFrames(35, 0.25);
        EXPECT_EQ(host.LuaEnv().Run("return table.concat(heard, ',')").AsString(), c.Given ? c.Heard : "") << c.Name;
        stage.RunFrames(2, 0.25);
        // The routine has already reported the time-out, so this text must reach neither callback,
        // and the list must still hold one entry.
        if (!c.Given)
            translator->Answers[0](Answer{.Text = "too late"});
        stage.RunFrames(2, 0.25);
        EXPECT_EQ(host.LuaEnv().Run("return table.concat(heard, ',')").AsString(), c.Heard) << c.Name;
        EXPECT_TRUE(host.LuaEnv().Run("return translating.IsDone").AsBool()) << c.Name;
        // Only an error from the service is logged with this text; a time-out reaches the callback
        // alone.
        EXPECT_EQ(log.Contains("Auto Translation Failed: quota"), c.Given && c.Given->Error) << c.Name;
    }

    // The desktop has no such service, and says so; a callback left out is skipped.
    Tolvane::OutsideServices::Current().Translation = desktop;
    host.LuaEnv().Run("heard = {} Host.StartRoutine(Host.LuaManager:Translate('Hello', nil, "
                      "function(error) heard[#heard + 1] = error end)) "
                      "skipping = Host.StartRoutine(Host.LuaManager:Translate('Hello'))");
    stage.RunFrames(1);
    ExpectLua(host.LuaEnv(), {{"table.concat(heard, ',')", "unavailable on this platform"},
                              {"skipping.IsDone, skipping.Error", "true,nil"}});
}

TEST_F(LuaHost, ThePerformanceOverlayAndThePortraitCanvasAreOneCallAway)
{
    Tolvane::LuaManager& host = Start();
    host.LuaEnv().Run("Host.LuaManager:ShowPerformanceStatsOverlay()");
    EXPECT_TRUE(Engine::Player::PerformanceStatsOverlay::GetOrCreate(stage.Scene).IsShown());
    // The setting is static and would otherwise leave the overlay switched on for later tests.
    Engine::Player::PerformanceStatsOverlay::ShowPerformanceOverlay.SetValue(false);

    Platform::SceneObject& canvas = stage.Scene.Create("Canvas");
    canvas.Add<Platform::Canvas>();
    host.LuaEnv().Globals().Set("canvas", Tolvane::SceneObjectRef::Wrap(&canvas));
    struct Case {
        int Width, Height;
        const char* Result;
    };
    // The same canvas is set up twice, and the result follows the screen's shape at the time of
    // the call: 1280 by 720 is wider than high and gives false, 720 by 1280 gives true.
    for (const Case c : {Case{1280, 720, "false"}, Case{720, 1280, "true"}}) {
        stage.Scene.Screen().Width = c.Width;
        stage.Scene.Screen().Height = c.Height;
        ExpectLua(host.LuaEnv(), {{"Host.LuaManager:SetupCanvasForPortraitMode(canvas, 750, 1334)", c.Result}});
    }
    ExpectLua(host.LuaEnv(), {{"Host.LuaManager:SetupCanvasForPortraitMode(nil, 750, 1334)", "error: "}});
}

} // namespace
} // namespace ZEVO::Testing

namespace ZEVO::Testing {
namespace {

// Uses the game's own environment instead of the recording one, whose level names are made up for
// tests. The comparison is exact, order included, so a packed level that is added or renamed has
// to be entered here too.
TEST(LuaHostEnvironment, OffersThePackedLevelsButNotTheModules)
{
    EXPECT_EQ(Tolvane::LuaHostEnvironment().LevelNames(),
              (std::vector<std::string>{"CrowdedBattle", "Sample", "SampleAutoplay", "SampleDuel"}));
}

} // namespace
} // namespace ZEVO::Testing
