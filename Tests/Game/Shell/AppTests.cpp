/*
 * Builds App objects from encoded protobuf configurations and checks what they read, what they
 * assume for absent sections, and how ShellSettings picks a game server from them. App::Instance()
 * is shared by the whole process: the tests that set it clear it at the end, and the game server
 * test relies on finding none at its start. An App is built from encoded bytes, so a later change
 * to the configuration takes effect through a new App.
 */
#include "Game/Proto/configuration.pb.h"
#include "Game/Shell/Kernel/App.h"
#include "Game/Shell/Kernel/ShellSettings.h"
#include "Platform/Core/Preferences.h"
#include "Tests/Platform/Scene/Support/TestScene.h"

#include <gtest/gtest.h>

namespace ZEVO::Tolvane {
namespace {

using namespace Platform;
using zevo::platform::proto::Configuration;

Bytes Encoded(const Configuration& configuration)
{
    const std::string bytes = configuration.SerializeAsString();
    return Bytes(bytes.begin(), bytes.end());
}

TEST(App, ReadsItsSectionsWithTheirDefaults)
{
    Configuration configuration;
    configuration.set_name("Project");
    configuration.mutable_localization()->set_enabled(false);
    // Touching mutable_game() is enough to make an empty game section present, and its presence
    // decides between a count of 0 and of 1.
    configuration.mutable_project_settings()->mutable_game();
    const App app(Encoded(configuration));
    EXPECT_EQ(app.Name(), "Project");
    EXPECT_EQ(app.Package(), std::nullopt);
    EXPECT_EQ(app.HttpsServerAddress(), std::nullopt);
    EXPECT_FALSE(app.HasLocalization());
    EXPECT_TRUE(app.HasCustomLoadingBackground());
    // A game section without its count reads 0; project settings without a game section, or none at all, read 1.
    EXPECT_EQ(app.InitializationFrameCount(), 0);
    EXPECT_EQ(app.Serialize(), Encoded(configuration));

    Configuration bare;
    bare.mutable_loading_background()->set_hide_custom_background(true);
    const App other(Encoded(bare));
    EXPECT_EQ(other.InitializationFrameCount(), 1);
    bare.mutable_project_settings()->mutable_player();
    EXPECT_EQ(App(Encoded(bare)).InitializationFrameCount(), 1);
    EXPECT_FALSE(other.HasCustomLoadingBackground());
    EXPECT_EQ(other.LoadingTips(), std::vector<std::string>{});
}

TEST(App, ADamagedAssetIsLoggedAndTheGameStartsWithoutIt)
{
    Testing::TestContent content;
    // In protobuf's encoding a byte with its top bit set says that the number goes on, so these
    // three start a field tag that never ends.
    content.WriteAsset(App::Address, AsBytes("\xff\xff\xff"));
    App::LoadInstance(content.Assets);
    EXPECT_EQ(App::Instance(), nullptr);

    Configuration configuration;
    configuration.set_version("2.0");
    content.WriteAsset(App::Address, Encoded(configuration));
    // A failed load does not stand in the way of a later one: with a readable asset at the same
    // address, the same call succeeds.
    App::LoadInstance(content.Assets);
    ASSERT_NE(App::Instance(), nullptr);
    EXPECT_EQ(App::Instance()->Version(), "2.0");
    App::SetInstance(nullptr);
}

TEST(App, NamesTheGameServerOfTheStoredServerName)
{
    Preferences preferences;
    EXPECT_EQ(ShellSettings::GameServer(preferences), std::nullopt) << "without a configuration";
    Configuration configuration;
    configuration.mutable_multiplayer()->set_game_server("");
    App::SetInstance(std::make_unique<App>(Encoded(configuration)));
    EXPECT_EQ(ShellSettings::GameServer(preferences), std::nullopt) << "with an empty production server";
    configuration.mutable_multiplayer()->set_game_server("play.example");
    App::SetInstance(std::make_unique<App>(Encoded(configuration)));
    EXPECT_EQ(ShellSettings::GameServer(preferences), "play.example");
    preferences.SetString(ShellSettings::ServerNameKey, "Development");
    // Once the stored name is Development the production address is no fallback, even while no
    // development address is configured.
    EXPECT_EQ(ShellSettings::GameServer(preferences), "") << "without a development server";
    configuration.mutable_multiplayer()->set_dev_game_server("dev.example");
    App::SetInstance(std::make_unique<App>(Encoded(configuration)));
    EXPECT_EQ(ShellSettings::GameServer(preferences), "dev.example");
    App::SetInstance(nullptr);
}

TEST(BuildInfo, JoinsTheVersionAndTheRevision)
{
    BuildInfo info;
    EXPECT_EQ(info.Version(), ApplicationVersion());
    // The dot comes with the revision: without one the version stands alone.
    info.CommitSha = "abc123";
    EXPECT_EQ(info.Version(), ApplicationVersion() + ".abc123");
}

} // namespace
} // namespace ZEVO::Tolvane
