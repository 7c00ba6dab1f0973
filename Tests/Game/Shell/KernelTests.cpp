/*
 * Exercises the game kernel and its services by making them in a test scene, with recorders
 * standing in for the device's notifications, analytics, ads and sign-in. The app instance, the
 * outside services, the level folder and the logging flag are shared by the whole process, so
 * tests that change them put them back or clear them. Recorders go in before the kernel is made,
 * because services are created, and notifications already initialised, while it is being made.
 * Where time matters, a test gives the manager its own clock and moves it by hand. The recorders
 * keep listeners and callbacks, through which a test plays the outside party.
 */
#include "Engine/Common/DebugFlag.h"
#include "Engine/Player/ZEVOPlayer.h"
#include "Engine/Proto/Wire.h"
#include "Engine/Proto/settings.pb.h"
#include "Game/Proto/configuration.pb.h"
#include "Game/Proto/patch_data.pb.h"
#include "Game/Shell/Kernel/App.h"
#include "Game/Shell/Kernel/GameKernel.h"
#include "Game/Shell/Kernel/ShellSettings.h"
#include "Game/Shell/Outside/OutsideServices.h"
#include "Game/Shell/Services/AdvertisementManager.h"
#include "Game/Shell/Services/CommandLineInterpreter.h"
#include "Game/Shell/Services/CrashReportingManager.h"
#include "Game/Shell/Services/DataManager.h"
#include "Game/Shell/Services/GameControllerSettings.h"
#include "Game/Shell/Services/NotificationManager.h"
#include "Game/Shell/Services/SimpleServices.h"
#include "Game/Shell/Services/SimulationManager.h"
#include "Platform/Core/Files.h"
#include "Platform/Core/Preferences.h"
#include "Tests/Platform/Core/Support/LogCapture.h"
#include "Tests/Platform/Core/Support/TempDirectory.h"
#include "Tests/Platform/Scene/Support/TestScene.h"

#include <gmock/gmock.h>

namespace ZEVO::Tolvane {
namespace {

using namespace Platform;

// Keeps the kernel's own order, so comparing the result with a list checks the order of creation
// as well as which services there are.
std::vector<std::string> ServiceNames(const GameKernel& kernel)
{
    std::vector<std::string> names;
    for (const Handle<BaseMonoSingleton>& service : kernel.Services())
        names.push_back(service->Object().Name);
    return names;
}

TEST(GameKernel, MakesEachServiceOnceInOrderAndAnewAfterItsDestruction)
{
    // The app instance belongs to the process and changes what services do, so the test starts by
    // clearing it.
    App::SetInstance(nullptr);
    Testing::TestScene game;
    GameKernel& kernel = MonoSingleton<GameKernel>::Create(game.Scene);
    const std::vector<std::string> expected = {"PerformanceTelemetryManager", "CrashReportingManager", "DataManager",
                                               "SimulationManager",           "NetworkManager",        "SMSManager",
                                               "AdvertisementManager",        "SocialLoginManager",    "AppleManager",
                                               "NotificationManager"};
    EXPECT_EQ(ServiceNames(kernel), expected);
    for (const Handle<BaseMonoSingleton>& service : kernel.Services())
        EXPECT_EQ(service->Object().Parent(), &kernel.Object());
    // A second Create in the same scene hands back the kernel that is already there, so calling it
    // twice makes no duplicate.
    EXPECT_EQ(&MonoSingleton<GameKernel>::Create(game.Scene), &kernel);

    // As a soft restart does: the kernel goes, and its services with it.
    kernel.Object().Destroy();
    // Frames are run before looking, so that the destruction has taken effect by the time the
    // instances are asked for.
    game.RunFrames();
    EXPECT_EQ(GameKernel::Instance(), nullptr);
    EXPECT_EQ(DataManager::Instance(), nullptr);
    EXPECT_EQ(game.Scene.FindAll<BaseMonoSingleton>(Search::All).size(), 0U);

    GameKernel& again = MonoSingleton<GameKernel>::Create(game.Scene);
    EXPECT_EQ(ServiceNames(again), expected);
    // Counting with Search::All would also turn up a kernel or service left over from the first
    // round, so one of each means that nothing lingered.
    EXPECT_EQ(game.Scene.FindAll<GameKernel>(Search::All).size(), 1U);
    EXPECT_EQ(game.Scene.FindAll<DataManager>(Search::All).size(), 1U);
}

TEST(GameKernel, SettingsAreStoredAsOneAndZero)
{
    Testing::TestScene game;
    GameKernel& kernel = MonoSingleton<GameKernel>::Create(game.Scene);
    Preferences& preferences = game.Scene.Service<Preferences>();
    EXPECT_TRUE(kernel.IsPlayMusic());
    // A stored 2 reads as off, so the getter does not take just any nonzero number for on.
    preferences.SetInt("PlayMusic", 2);
    EXPECT_FALSE(kernel.IsPlayMusic());
    kernel.SetPlaySound(false);
    // The fallback of -1 tells a stored zero from a key that was never written.
    EXPECT_EQ(preferences.GetInt("PlaySound", -1), 0);
    EXPECT_EQ(kernel.ResolutionLevel(), kernel.MaximumResolutionLevel());
    // Asking for level 5 reads back as the maximum, which is also the level before any has been
    // set.
    kernel.SetResolutionLevel(5);
    EXPECT_EQ(kernel.ResolutionLevel(), kernel.MaximumResolutionLevel());
}

TEST(CommandLineInterpreter, SwitchesFlagsAndRefusesWhatItDoesNotKnow)
{
    namespace Logging = Engine::Common::EngineUtil::Logging;
    Testing::TestScene game;
    struct Case {
        const char* Line;
        bool Known;
        bool Log;
    };
    // The rows share one flag, so each starts from what the row before it left, and the order
    // matters. Logging goes off just for the exact argument: "log maybe" and "log  off" with two
    // spaces are both known and both switch it on. The last four lines are refused and leave the
    // flag on, as they found it.
    for (const Case c : {Case{"log off", true, false}, Case{"log", true, true}, Case{"log off", true, false},
                         Case{"log maybe", true, true}, Case{"log off", true, false}, Case{"log  off", true, true},
                         Case{"", false, true}, Case{"logs", false, true}, Case{"aup 4", false, true},
                         Case{"aup 4 16 1", false, true}}) {
        EXPECT_EQ(CommandLineInterpreter::Run(game.Scene, c.Line), c.Known) << c.Line;
        EXPECT_EQ(static_cast<bool>(Logging::EnableDebugLog), c.Log) << c.Line;
    }
    // With one argument or three, as above, "aup" is merely refused. With two it is accepted as
    // far as reading them, and text that is no number throws instead of returning false.
    EXPECT_THROW(CommandLineInterpreter::Run(game.Scene, "aup 4 x"), std::invalid_argument);
    // The flag is global, so it is switched off here lest the tests that follow run with debug
    // logging on.
    Logging::EnableDebugLog.SetValue(false);

    // The developer's stored switches win over the build's defaults, whichever way they were set.
    Preferences& preferences = game.Scene.Service<Preferences>();
    EXPECT_TRUE(GameControllerSettings::GetEnableCheat(preferences, true)) << "nothing stored yet";
    EXPECT_TRUE(CommandLineInterpreter::Run(game.Scene, "cheat off"));
    EXPECT_TRUE(CommandLineInterpreter::Run(game.Scene, "engine"));
    // The second argument is the fallback for when nothing is stored. Here and on the next line it
    // is the opposite of the expected answer, so a missing value could not pass for a stored one.
    EXPECT_FALSE(GameControllerSettings::GetEnableCheat(preferences, true));
    EXPECT_TRUE(GameControllerSettings::GetEnableDebugLog(preferences, false));
    EXPECT_EQ(preferences.GetInt("GameController.EnableCheat", -1), 0);
    GameControllerSettings::SetEnableDebugLog(preferences, false);
}

TEST(SimulationManager, PlayLevelStoresThePendingLevelWithThePatch)
{
    App::SetInstance(nullptr);
    Testing::TestScene game;
    GameKernel& kernel = MonoSingleton<GameKernel>::Create(game.Scene);
    SimulationManager::Instance()->PlayLevel("Levels/Sample", "Sample", Json(Json::Object{{"a", 1}}), "Home");
    // This is a reference to the slot in the player's services, so it also shows what
    // UpdatePatchData adds further down.
    const auto& source = Engine::Player::PlayerServices::Of(game.Scene).OverridingLevelSource;
    ASSERT_TRUE(source);
    EXPECT_EQ(source->Level, "Levels/Sample");
    EXPECT_EQ(source->LevelName, "Sample");
    EXPECT_EQ(source->BaseLevelEntry, "Home");
    EXPECT_EQ(source->DataContext.Dump(), R"({"a":1})");
    // With no app instance set, the options that a player of projects would take from its
    // configuration stay off.
    EXPECT_FALSE(source->NoTolvane);
    EXPECT_FALSE(source->PortraitMode);
    EXPECT_EQ(source->ProjectSettings, nullptr);
    // A patch that arrives after the level was chosen is the one that the level loads with.
    zevo::tolvane::proto::PatchDataResponse patch;
    auto* file = patch.add_files();
    file->set_name("Lua/Main.lua");
    file->set_data("patched");
    kernel.UpdatePatchData(patch);
    ASSERT_TRUE(source->PatchFiles);
    EXPECT_EQ(AsText(source->PatchFiles->At("Lua/Main.lua")), "patched");
}

TEST(SimulationManager, ALevelFoldersOwnSettingsHoldAsWhenTheLevelIsPlayedAlone)
{
    App::SetInstance(nullptr);
    Testing::TempDirectory levels;
    std::filesystem::create_directories(levels / "Duel");
    WriteTextFile(levels / "Duel" / "ProjectSettings.json",
                  R"({"font": {"overrideFonts": [{"language": "English", "font": "Serif"}]}})");
    std::filesystem::create_directories(levels / "Broken");
    // The key is "fonts" where the file above has "font", so the text is valid JSON but names a
    // field that the settings do not have.
    WriteTextFile(levels / "Broken" / "ProjectSettings.json", R"({"fonts": 1})");
    // The level folder is static and outlives this test, so the old value is kept here and put
    // back at the end.
    const std::string kept = SimulationManager::LevelFolder;
    SimulationManager::LevelFolder = levels.Root().string();
    Testing::LogCapture log;
    Testing::TestScene game;
    MonoSingleton<GameKernel>::Create(game.Scene);
    // The reference is taken before anything is played and follows each PlayLevel below, which
    // fills the slot anew.
    const auto& source = Engine::Player::PlayerServices::Of(game.Scene).OverridingLevelSource;

    SimulationManager::Instance()->PlayLevel("Duel", "Duel", Json(), "");
    ASSERT_TRUE(source);
    const std::vector<std::pair<std::string, std::string>> serif{{"English", "Serif"}};
    EXPECT_EQ(source->OverrideFontData, serif);
    // A file that cannot be read is named in the log, and the level is played without it.
    SimulationManager::Instance()->PlayLevel("Broken", "Broken", Json(), "");
    // The empty list also shows that the fonts of the level played before do not carry over to
    // this one.
    EXPECT_TRUE(source->OverrideFontData.empty());
    EXPECT_TRUE(log.Contains("Broken"));
    EXPECT_TRUE(log.Contains("Unknown field: fonts (line 1, at fonts)")) << "the reason, then where it lies";
    // No folder named Plain was made, and a level without settings of its own is played with no
    // font overrides.
    SimulationManager::Instance()->PlayLevel("Plain", "Plain", Json(), "");
    EXPECT_TRUE(source->OverrideFontData.empty());
    // A name that leads out of the level folder reads nothing there.
    Testing::TempDirectory elsewhere;
    // The copy holds readable settings, so if either name below were followed the fonts would come
    // back as Serif. An empty list therefore means that the file was not read, not that it was
    // missing.
    std::filesystem::copy(levels / "Duel", elsewhere / "Duel", std::filesystem::copy_options::recursive);
    // The first name climbs out of the level folder with "..", and the second is an absolute path,
    // which would replace the folder if the two were simply joined.
    for (const std::string& outside :
         {"../" + elsewhere.Root().filename().string() + "/Duel", (elsewhere / "Duel").string()}) {
        SimulationManager::Instance()->PlayLevel(outside, "Duel", Json(), "");
        EXPECT_TRUE(source->OverrideFontData.empty()) << outside;
        EXPECT_TRUE(log.Contains("outside the level folder")) << outside;
    }
    SimulationManager::LevelFolder = kept;
}

TEST(SimulationManager, APlayerOfProjectsTakesTheLevelOptionsFromItsConfiguration)
{
    zevo::platform::proto::Configuration configuration;
    configuration.mutable_resolution()->set_orientation(zevo::platform::proto::ResolutionConfiguration::PORTRAIT);
    configuration.mutable_project_settings()->mutable_game()->set_initialization_frame_count(7);
    configuration.add_transition_maps("Levels/Bridge");
    // The app gets its configuration as serialised bytes, so the values checked below have been
    // through encoding and decoding.
    App::SetInstance(std::make_unique<App>(AsBytes(configuration.SerializeAsString())));
    Testing::TestScene game;
    MonoSingleton<GameKernel>::Create(game.Scene);
    SimulationManager::Instance()->PlayLevel("Levels/Sample", "Sample", Json(), "");
    // The app is dropped before the checks, so the level source must hold its project settings in
    // a way that outlives the app they came from.
    App::SetInstance(nullptr);
    const auto& source = Engine::Player::PlayerServices::Of(game.Scene).OverridingLevelSource;
    ASSERT_TRUE(source);
    EXPECT_TRUE(source->NoTolvane);
    EXPECT_TRUE(source->PortraitMode);
    ASSERT_NE(source->ProjectSettings, nullptr);
    EXPECT_EQ(source->ProjectSettings->game().initialization_frame_count(), 7);
    EXPECT_EQ(source->TransitionMaps, std::vector<std::string>{"Levels/Bridge"});

    // An app asset without a configuration still makes a player of projects, whose options are all left at rest.
    App::SetInstance(std::make_unique<App>(ByteSpan()));
    // This second call overwrites the same slot, so the portrait mode, settings and transition
    // maps of the first configuration must be gone again.
    SimulationManager::Instance()->PlayLevel("Levels/Sample", "Sample", Json(), "");
    App::SetInstance(nullptr);
    EXPECT_TRUE(source->NoTolvane);
    EXPECT_FALSE(source->PortraitMode);
    EXPECT_EQ(source->ProjectSettings, nullptr);
    EXPECT_TRUE(source->TransitionMaps.empty());
}

TEST(DataManager, ConvertsTheJsonSourcesThatExistToBinaryBesideThem)
{
    const Testing::TempDirectory folder;
    const Path map = folder.Root() / "Assets/Bundles/Data/Map.json";
    const Path energy = folder.Root() / "Assets/Bundles/Data/Energy.json";
    // Just one of the two sources is written, so this run meets both a file to convert and one
    // that is missing, and the missing one is passed over without an error.
    WriteFile(map, AsBytes(R"({"maps": [1, 2]})"));
    DataManager::ConvertJsonToBytes(folder.Root());
    // A source is removed once converted, and the binary takes its place under the same name with
    // the ending .bytes.
    EXPECT_FALSE(FileExists(map));
    EXPECT_FALSE(ReadFile(folder.Root() / "Assets/Bundles/Data/Map.bytes").empty());
    EXPECT_FALSE(FileExists(folder.Root() / "Assets/Bundles/Data/Energy.bytes")) << "there was no source";

    WriteFile(energy, AsBytes("[not json"));
    // Text that does not parse throws out of the conversion, unlike a missing source, which is
    // passed over.
    EXPECT_THROW(DataManager::ConvertJsonToBytes(folder.Root()), std::runtime_error);
    EXPECT_TRUE(FileExists(energy)) << "a source that does not read stays";
}

TEST(DataManager, ConvertsTheCardShipAndSaveFilesToTheirOwnMessages)
{
    struct Case {
        const char* source;
        const char* json;
        Bytes bytes;
    };
    // Each source path has its own message type, and field names are read both as "playerInfo" and
    // as "player_info". The bytes are compared whole, so an extra field fails a row just as a
    // missing one does.
    for (const Case& c : {
             Case{"Assets/Bundles/Data/Card/CardDefinitions.json",
                  R"({"cardDefinitions": [{"name": "a", "hide": false, "lore": "skipped"}]})",
                  {0x0a, 0x06, 0x0a, 0x01, 'a', 0x98, 0x06, 0x00}},
             Case{"Assets/Bundles/Data/Card/ScalingSettings.json", R"({"creep": {}})", {0x22, 0x00}},
             Case{"Assets/Bundles/Data/PerkUnlockDefinitions.json",
                  R"({"perkUnlockDefinition": [{"price": 3}]})",
                  {0x0a, 0x02, 0x18, 0x03}},
             Case{"Assets/Bundles/Data/DefaultSave.json",
                  R"({"playerInfo": {"name": "a"}, "debugPerkCount": 0, "lore": "skipped"})",
                  {0x0a, 0x03, 0x1a, 0x01, 'a', 0x48, 0x00}},
             Case{"Assets/Bundles/Data/DefaultSave_alt.json",
                  R"({"player_info": {}, "genericDataProgress": {}})",
                  {0x0a, 0x00, 0xaa, 0x01, 0x00}},
         }) {
        // A fresh folder for each row means that one source exists at a time, and the other known
        // sources are passed over as missing.
        const Testing::TempDirectory folder;
        WriteFile(folder.Root() / c.source, AsBytes(c.json));
        DataManager::ConvertJsonToBytes(folder.Root());
        // The path of the output is derived from the source by the same type that the manager
        // uses, so the test does not repeat the naming rule.
        const Path binary = folder.Root() / DataManager::DataFile{.Source = c.source}.BinaryAddress();
        EXPECT_EQ(ReadFile(binary), c.bytes) << c.source;
    }
}

TEST(NotificationManager, WithoutTheDeviceServiceEveryCallIsANoOp)
{
    Testing::TestScene game;
    MonoSingleton<GameKernel>::Create(game.Scene);
    NotificationManager& notifications = *NotificationManager::Instance();
    EXPECT_FALSE(notifications.SendNotification("title", "body", 0));
    // Without a service the text is empty, whereas a service with nothing pending gives "No
    // Pending Notifications".
    EXPECT_EQ(notifications.GetPendingNotificationStatusString(), "");
    EXPECT_EQ(notifications.GetCurrentMode(), "");
}

/// A device's notification service that keeps what it is given.
class RecordingNotifications final : public NotificationCentre {
public:
    explicit RecordingNotifications(bool available) : m_available(available) {}

    void Initialize(const std::vector<Channel>& channels, std::function<void(bool)> done) override
    {
        Channels = channels;
        // The answer comes within the call, so the manager knows whether notifications are
        // available by the time the kernel has been made.
        done(m_available);
    }
    void SetMode(int mode) override { m_mode = mode; }
    int Mode() const override { return m_mode; }
    std::optional<int> Schedule(const Notification& notification) override
    {
        Scheduled.push_back(notification);
        // Ids count from one in the order of scheduling: the first notification gets 1 and the
        // second gets 2.
        Scheduled.back().Id = static_cast<int>(Scheduled.size());
        return Scheduled.back().Id;
    }
    void Cancel(int) override {}
    // These come back in the order of scheduling, so any sorting by delivery time has to be the
    // manager's work.
    std::vector<Notification> Pending() const override { return Scheduled; }
    // The id is fixed and does not depend on availability, which lets a test ask what opened the
    // app in both cases.
    std::optional<int> LastNotificationId() const override { return 5; }

    std::vector<Channel> Channels;
    std::vector<Notification> Scheduled;

private:
    bool m_available;
    int m_mode = 0;
};

TEST(NotificationManager, SendsOnItsOneChannelAndKnowsWhatOpenedTheAppEvenWhenUnavailable)
{
    for (const bool available : {true, false}) {
        const auto device = std::make_shared<RecordingNotifications>(available);
        // The recorder has to be in place before the kernel is made, because the notification
        // manager registers its channels during that step.
        const std::shared_ptr<NotificationCentre> desktop =
            std::exchange(OutsideServices::Current().Notifications, device);
        Testing::TestScene game;
        MonoSingleton<GameKernel>::Create(game.Scene);
        NotificationManager& notifications = *NotificationManager::Instance();
        ASSERT_EQ(device->Channels.size(), 1U);
        EXPECT_EQ(device->Channels[0].Id, "default_notifications");
        EXPECT_EQ(notifications.SendNotification("title", "body", 30).has_value(), available);
        // When the service is unavailable nothing reaches Schedule, so the list is empty and has
        // no first element to look at.
        if (available) {
            EXPECT_EQ(device->Scheduled[0].Group, "default_notifications");
            EXPECT_FALSE(device->Scheduled[0].Reschedule);
        }
        EXPECT_EQ(notifications.GetLastNotificationId(), 5);
        OutsideServices::Current().Notifications = desktop;
    }
}

TEST(NotificationManager, ListsWhatIsPendingInTheOrderOfDeliveryAndSetsModesByTheirExactNames)
{
    const auto device = std::make_shared<RecordingNotifications>(true);
    const std::shared_ptr<NotificationCentre> desktop = std::exchange(OutsideServices::Current().Notifications, device);
    Testing::TestScene game;
    MonoSingleton<GameKernel>::Create(game.Scene);
    NotificationManager& notifications = *NotificationManager::Instance();
    EXPECT_EQ(notifications.GetCurrentMode(), "QueueAndClear");
    EXPECT_EQ(notifications.GetPendingNotificationStatusString(), "No Pending Notifications");

    double now = 1000;
    // The clock is captured by reference, so assigning to the variable later moves the manager's
    // time without setting the function again.
    notifications.Now = [&now] { return now; };
    // The one due later is scheduled first and gets id 1. The listing must then begin with id 2,
    // which shows that it goes by delivery time and not by id.
    notifications.SendNotification("title", "later", 31.5);
    notifications.SendNotification("title", "sooner", 30.5);
    now = 1000.25;
    // Remaining seconds are rounded at the instant of asking, halves to the even number: 30.25 and 31.25 give 30
    // and 31; then 30.5 and 31.5 give 30 and 32.
    const std::string at =
        "</color> is scheduled at <color=#2C87C9>[0-9]{4}/[0-9]{2}/[0-9]{2} [0-9]{2}:[0-9]{2}:[0-9]{2}</color>\\.";
    const auto listing = [&at](int sooner, int later) {
        return "ID: <color=#2C87C9>2" + at + " Remaining Seconds: <color=#2C87C9>" + std::to_string(sooner) +
               "</color>\n        Content: <color=#D69D85>sooner</color>\nID: <color=#2C87C9>1" + at +
               " Remaining Seconds: <color=#2C87C9>" + std::to_string(later) +
               "</color>\n        Content: <color=#D69D85>later</color>\n";
    };
    EXPECT_THAT(notifications.GetPendingNotificationStatusString(), testing::MatchesRegex(listing(30, 31)));
    now = 1000;
    EXPECT_THAT(notifications.GetPendingNotificationStatusString(), testing::MatchesRegex(listing(30, 32)));

    // Names are matched with their case, so "queue" is not "Queue". A name that matches nothing,
    // the empty one included, selects NoQueue and does not leave the earlier mode in force.
    for (const auto& [name, mode] : {std::pair{"Queue", "Queue"},
                                     {"queue", "NoQueue"},
                                     {"QueueClearAndReschedule", "QueueClearAndReschedule"},
                                     {"", "NoQueue"}}) {
        notifications.SetMode(name);
        EXPECT_EQ(notifications.GetCurrentMode(), mode) << name;
    }
    OutsideServices::Current().Notifications = desktop;
}

/// Notes the names of the events that reach it.
class RecordingAnalytics final : public ProductAnalytics {
public:
    void Start(const std::string&, bool) override {}
    void SetUserId(const std::string&) override {}
    // The properties are dropped, since the tests just count events by name.
    void LogEvent(const std::string& name, const Json&) override { Events.push_back(name); }
    void SetUserProperties(const Json&) override {}
    void LogRevenue(const std::string&, int, double) override {}

    std::vector<std::string> Events;
};

TEST(CrashReportingManager, CutsLongValuesAndReportsAtMostThreeExceptions)
{
    const auto analytics = std::make_shared<RecordingAnalytics>();
    const std::shared_ptr<ProductAnalytics> desktop = std::exchange(OutsideServices::Current().Product, analytics);
    Testing::TestScene game;
    MonoSingleton<GameKernel>::Create(game.Scene);
    CrashReportingManager& crash = *CrashReportingManager::Instance();
    crash.SetCustomKey("Long", std::string(2000, 'x'));
    // The 2000 characters given are cut to 1024, and the value is stored shortened instead of
    // being refused.
    EXPECT_EQ(CrashReportingManager::Metadata()["Long"].size(), 1024U);

    // Logging an error is what counts as an exception here, so nothing has to be thrown.
    for (int i = 0; i < 4; ++i)
        Log::Error("exception {}", i);
    game.RunFrames();
    EXPECT_EQ(crash.ExceptionCount(), 4);
    // The count goes on to 4 while reporting stops at 3, so the limit holds for what is sent and
    // not for what is counted.
    EXPECT_EQ(std::count(analytics->Events.begin(), analytics->Events.end(), "Application Exception"), 3);
    OutsideServices::Current().Product = desktop;
}

/// Keeps the listener, so that a test can answer for the kit; counts loads.
class RecordingAds final : public AdsSdk {
public:
    void Initialize(const std::string&, bool, Listener listener) override { Heard = std::move(listener); }
    void Load(const std::string&) override { ++Loads; }
    void Show(const std::string&) override {}

    Listener Heard;
    int Loads = 0;
};

TEST(AdvertisementManager, TakesTheGameIdOfItsStoreAndNoneOffTheStores)
{
    using Store = AdvertisementManager::Store;
    zevo::platform::proto::Configuration withIds;
    withIds.mutable_engine_services()->set_google_play_store_game_id("1234567");
    withIds.mutable_engine_services()->set_apple_app_store_game_id("7654321");
    zevo::platform::proto::Configuration withoutIds;
    // Merely asking for the mutable section makes it present, which gives a configuration whose
    // section exists but holds no ids.
    withoutIds.mutable_engine_services();
    zevo::platform::proto::Configuration withoutSection;
    withoutSection.set_name("game");
    const App configured(Engine::Proto::Encode(withIds));
    const App unset(Engine::Proto::Encode(withoutIds));
    const App sectionless(Engine::Proto::Encode(withoutSection));
    // The braces matter: with parentheses this line would declare a function instead of an app.
    const App empty{ByteSpan()};
    Preferences preferences;
    preferences.SetString(ShellSettings::AdsGameIdKey, "1111111");
    struct Case {
        Store store;
        const App* app;
        std::optional<std::string> id;
    };
    // An empty id and no id are different answers. A section without the id gives an empty string,
    // while a missing section or an empty app gives nullopt. The id in the preferences counts when
    // there is no app at all, and with Store::None the answer is empty whatever else is set.
    for (const Case& c : {Case{Store::Android, &configured, "1234567"}, Case{Store::IPhone, &configured, "7654321"},
                          Case{Store::Android, &unset, ""}, Case{Store::Android, &sectionless, std::nullopt},
                          Case{Store::IPhone, &empty, std::nullopt}, Case{Store::Android, nullptr, "1111111"},
                          Case{Store::None, &configured, ""}, Case{Store::None, nullptr, ""}}) {
        EXPECT_EQ(AdvertisementManager::GetGameId(c.store, c.app, preferences), c.id)
            << static_cast<int>(c.store) << " " << c.app;
    }
    EXPECT_EQ(AdvertisementManager::BuildStore, Store::None);
}

TEST(AdvertisementManager, FailedLoadsWaitAMinuteAndOnlyTheFirstHundredReachAnalytics)
{
    const auto analytics = std::make_shared<RecordingAnalytics>();
    const auto ads = std::make_shared<RecordingAds>();
    OutsideServices& outside = OutsideServices::Current();
    const std::shared_ptr<ProductAnalytics> desktopAnalytics = std::exchange(outside.Product, analytics);
    const std::shared_ptr<AdsSdk> desktopAds = std::exchange(outside.Ads, ads);
    Testing::TestScene game;
    MonoSingleton<GameKernel>::Create(game.Scene);
    AdvertisementManager& manager = *AdvertisementManager::Instance();
    double now = 1000;
    manager.Now = [&now] { return now; };
    manager.Initialize();
    // The first load is started by the kit's report that it is ready, which the test gives by
    // hand.
    ads->Heard.InitializationComplete();
    EXPECT_EQ(ads->Loads, 1);

    ads->Heard.FailedToLoad("rewardedVideo", "NO_FILL", "none");
    now += 30;
    // Asking whether a video is ready is also what starts a new load. The failure came at 1000: at
    // 1030 the wait is not over and the count stays at 1, and at 1061 the minute has passed and it
    // becomes 2.
    EXPECT_FALSE(manager.IsRewardedVideoReady());
    EXPECT_EQ(ads->Loads, 1) << "within a minute of the failure";
    now += 31;
    EXPECT_FALSE(manager.IsRewardedVideoReady());
    EXPECT_EQ(ads->Loads, 2);

    // With the failure above, these hundred make 101, of which 100 reach analytics.
    for (int failure = 2; failure <= 101; ++failure)
        ads->Heard.FailedToLoad("rewardedVideo", "NO_FILL", "none");
    EXPECT_EQ(std::count(analytics->Events.begin(), analytics->Events.end(), "Application Error"), 100);
    outside.Product = desktopAnalytics;
    outside.Ads = desktopAds;
}

TEST(AdvertisementManager, EveryShowEndsInOneCallbackAndANewerOneDisplacesTheEarlier)
{
    const auto ads = std::make_shared<RecordingAds>();
    OutsideServices& outside = OutsideServices::Current();
    const std::shared_ptr<AdsSdk> desktopAds = std::exchange(outside.Ads, ads);
    Testing::LogCapture log;
    Testing::TestScene game;
    MonoSingleton<GameKernel>::Create(game.Scene);
    AdvertisementManager& manager = *AdvertisementManager::Instance();
    manager.Initialize();
    std::vector<std::string> heard;
    // Makes a callback that records its own label with the outcome, so that one list shows both
    // who was answered and in what order.
    const auto note = [&heard](const char* show) {
        return [&heard, show](bool watched) { heard.push_back(fmt::format("{} {}", show, watched)); };
    };
    // Nothing is loaded at this point, so the callback is answered with false instead of being
    // kept until a video arrives.
    manager.PlayRewardedVideo(note("early"));
    ads->Heard.InitializationComplete();
    ads->Heard.Loaded("rewardedVideo");
    EXPECT_TRUE(manager.IsRewardedVideoReady());
    manager.PlayRewardedVideo(note("first"));
    // Starting the second show answers the first with false, so its caller is not left waiting,
    // and the completion below goes to the second.
    manager.PlayRewardedVideo(note("second"));
    EXPECT_TRUE(log.Contains("New Ads has been requested while the previous one hasn't finished yet."));
    ads->Heard.ShowComplete("rewardedVideo", true);
    EXPECT_FALSE(manager.IsRewardedVideoReady()) << "the ad is used up";
    // An ad serves for one show, so each further show needs another Loaded beforehand.
    ads->Heard.Loaded("rewardedVideo");
    manager.PlayRewardedVideo(note("skipped"));
    ads->Heard.ShowComplete("rewardedVideo", false);
    ads->Heard.Loaded("rewardedVideo");
    manager.PlayRewardedVideo(note("failed"));
    ads->Heard.ShowFailure("rewardedVideo", "INTERNAL", "broken");
    EXPECT_TRUE(log.Contains("Play ads rewardedVideo failed: INTERNAL - broken"));

    // On the external path readiness does not depend on a loaded ad: the last one was used up by
    // the failed show, yet the answer is true.
    manager.UseExternalPath = true;
    EXPECT_TRUE(manager.IsRewardedVideoReady());
    manager.PlayRewardedVideo(note("page"));
    EXPECT_THAT(heard, testing::ElementsAre("early false", "first false", "second true", "skipped false",
                                            "failed false", "page true"));
    outside.Ads = desktopAds;
}

/// Signs in when told to.
class RecordingSignIn final : public AppleSignIn {
public:
    bool IsSupported() const override { return true; }
    // An answer is given out on a frame and not inside SignIn. Each callback is taken out of its
    // slot before it is called, so it cannot run twice for one sign-in. The failure branch is
    // reached when an answer is set but the success callback is gone.
    void Update() override
    {
        if (Answer && Success)
            std::exchange(Success, nullptr)(*Answer);
        else if (Answer && Failure)
            std::exchange(Failure, nullptr)("cancelled");
    }
    void SignIn(std::function<void(const std::string&)> success,
                std::function<void(const std::string&)> failure) override
    {
        Success = std::move(success);
        Failure = std::move(failure);
    }

    std::optional<std::string> Answer;
    std::function<void(const std::string&)> Success, Failure;
};

TEST(AppleManager, ASignInEndsInItsCallbackOnAFrameWhateverTheOutcome)
{
    const auto client = std::make_shared<RecordingSignIn>();
    const std::shared_ptr<AppleSignIn> desktop = std::exchange(OutsideServices::Current().Apple, client);
    Testing::LogCapture log;
    Testing::TestScene game;
    MonoSingleton<GameKernel>::Create(game.Scene);
    AppleManager& apple = *AppleManager::Instance();
    apple.Initialize();
    for (const char* answer : {"user-7", ""}) {
        int calls = 0;
        apple.Login([&] { ++calls; });
        game.RunFrames();
        EXPECT_EQ(calls, 0) << "nothing has come back yet";
        client->Answer = answer;
        // Clearing the success callback steers the recorder into its failure branch, so the round
        // with the empty answer ends as a cancelled sign-in.
        if (!*answer)
            client->Success = nullptr;
        game.RunFrames();
        EXPECT_EQ(calls, 1);
        // The second round follows a successful one, so these checks also show that a failed
        // sign-in clears the earlier login and its user id.
        EXPECT_EQ(apple.IsLoggedIn, *answer != 0);
        EXPECT_EQ(apple.UserId, answer);
        // An answer left in place would be given to the next login on its first frame, where the
        // test still expects no call.
        client->Answer.reset();
    }
    EXPECT_TRUE(log.Contains("Apple login has failed: cancelled"));
    OutsideServices::Current().Apple = desktop;
}

TEST(PerformanceTelemetryManager, NamesLoadingStatesInAnyCase)
{
    struct Case {
        const char* Name;
        int State;
    };
    // The known names come in lower, upper and mixed case, so an exact comparison of letters would
    // not find them all.
    for (const Case c : {Case{"coldstart", 2}, Case{"FIRSTRUN", 1}, Case{"InterLevel", 5}, Case{"boot", 0}})
        EXPECT_EQ(PerformanceTelemetryManager::LoadingState(c.Name), c.State) << c.Name;
}

} // namespace
} // namespace ZEVO::Tolvane
