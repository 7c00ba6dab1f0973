#include "Game/Online/IdentityManager.h"
#include "Platform/Core/Preferences.h"
#include "Tests/Platform/Core/Support/LogCapture.h"
#include "Tests/Platform/Core/Support/TempDirectory.h"
#include "Tests/Platform/Scene/Support/TestScene.h"
#include "Tests/Servers/AccountStandIn.h"

#include <asio/ip/tcp.hpp>
#include <gmock/gmock.h>
#include <sys/stat.h>

#include <thread>

namespace ZEVO::Testing {
namespace {

using namespace Platform;
using namespace Tolvane;

int FreePort()
{
    asio::io_context context;
    const asio::ip::tcp::acceptor probe(context, {asio::ip::address_v4::loopback(), 0});
    return probe.local_endpoint().port();
}

/// A program with an account server and a preferences file of its own.
struct Player {
    /// A player who does not trust the account server's authority trusts another one in its place.
    explicit Player(bool trusting = true)
        : Trusted(trusting ? Authority : Stranger), Server(Authority),
          Prefs(Test.Scene.AddService<Preferences>(Folder / "preferences.json"))
    {}

    IdentityManager& NewIdentity()
    {
        IdentityManager& identity = Test.Scene.Create("Identity").Add<IdentityManager>();
        identity.Configure({.AuthServerUri = Server.Url(),
                            .RedirectUri = "http://localhost:" + std::to_string(FreePort()) + "/",
                            .ClientSecret = std::string(AccountStandIn::Secret)},
                           Folder / "keys" / "identity.key", Server.Browser());
        return identity;
    }

    /// "in Ada", "out", or "none" when no callback came.
    std::string Outcome(const std::function<void(IdentityManager::OnSuccess, IdentityManager::OnFailure)>& login)
    {
        std::optional<std::string> outcome;
        login([&](const Auth::UserInfo& user) { outcome = "in " + user.Name; }, [&] { outcome = "out"; });
        for (int frames = 0; !outcome && frames < 20'000; ++frames) {
            Test.RunFrames(1, 0);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return outcome.value_or("none");
    }

    LogCapture Log;
    TempDirectory Folder, Elsewhere;
    CertificateAuthority Authority{Folder.Root()}, Stranger{Elsewhere.Root(), "Someone else"};
    CertificateAuthority::Trust Trusted;
    AccountStandIn Server;
    TestScene Test;
    Preferences& Prefs;
};

TEST(Identity, SignsInInTheBrowserThenSilentlyAndNoTokenCanBeRead)
{
    Player player;
    IdentityManager& first = player.NewIdentity();
    EXPECT_EQ(player.Outcome([&](auto in, auto out) { first.Login(in, out); }), "in Ada");
    EXPECT_EQ(first.UserInfo->Id, "7");
    EXPECT_EQ(first.UserInfo->Email, "ada@example.org");
    const std::string stored = player.Prefs.GetString(IdentityManager::TokensStorageKey);

    IdentityManager& second = player.NewIdentity();
    EXPECT_FALSE(second.IsUserLoggedIn());
    EXPECT_EQ(player.Outcome([&](auto in, auto out) { second.TryLoginWithoutUserPrompt(in, out); }), "in Ada");
    EXPECT_TRUE(second.IsUserLoggedIn());
    EXPECT_NE(second.UserTokens->AccessToken, first.UserTokens->AccessToken);
    EXPECT_EQ(player.Prefs.GetString(IdentityManager::TokensStorageKey), stored);

    const std::string file = ReadTextFile(player.Folder / "preferences.json");
    for (const std::string& token : player.Server.Tokens()) {
        EXPECT_FALSE(player.Log.Contains(token)) << token;
        EXPECT_EQ(file.find(token), std::string::npos) << token;
    }
    struct stat status {};
    ASSERT_EQ(stat((player.Folder / "keys" / "identity.key").c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0600u);
}

TEST(Identity, SilentSignInNeedsAStoredRefreshToken)
{
    struct Case {
        const char* Stored;
        const char* Outcome;
        int Requests;
    };
    for (const Case c : {Case{"", "out", 0}, Case{R"({"access_token": "a"})", "out", 0},
                         Case{R"({"refresh_token": "unknown"})", "out", 1}, Case{"v1:AAAA", "out", 0},
                         Case{R"({"refresh_token": "sekrit-refresh)", "out", 0}}) {
        Player player;
        player.Prefs.SetString(IdentityManager::TokensStorageKey, c.Stored);
        IdentityManager& identity = player.NewIdentity();
        EXPECT_EQ(player.Outcome([&](auto in, auto out) { identity.TryLoginWithoutUserPrompt(in, out); }), c.Outcome)
            << c.Stored;
        EXPECT_EQ(player.Server.TokenRequests(), c.Requests) << c.Stored;
        EXPECT_FALSE(player.Log.Contains("sekrit")) << c.Stored;
    }
}

TEST(Identity, AnAccountServerThatIsNotTrustedIsToldNothingAndSignsNobodyIn)
{
    Player player(false);
    IdentityManager& identity = player.NewIdentity();
    EXPECT_EQ(player.Outcome([&](auto in, auto out) { identity.Login(in, out); }), "out");
    // A refresh token that the server would take, were it asked.
    player.Prefs.SetString(IdentityManager::TokensStorageKey, R"({"refresh_token": "r"})");
    EXPECT_EQ(player.Outcome([&](auto in, auto out) { identity.TryLoginWithoutUserPrompt(in, out); }), "out");
    EXPECT_EQ(player.Server.TokenRequests(), 0) << "no code, refresh token or secret reached it";
    EXPECT_FALSE(identity.IsUserLoggedIn());
}

TEST(Identity, WithoutAnAccountServerNobodySignsInAndNoBrowserOpens)
{
    Player player;
    int browsed = 0;
    IdentityManager& identity = player.Test.Scene.Create("Identity").Add<IdentityManager>();
    identity.Configure({.RedirectUri = "http://localhost:" + std::to_string(FreePort()) + "/"},
                       player.Folder / "identity.key", [&](const std::string&) { ++browsed; });
    EXPECT_EQ(player.Outcome([&](auto in, auto out) { identity.Login(in, out); }), "out");
    player.Prefs.SetString(IdentityManager::TokensStorageKey, R"({"refresh_token": "r"})");
    EXPECT_EQ(player.Outcome([&](auto in, auto out) { identity.TryLoginWithoutUserPrompt(in, out); }), "out");
    EXPECT_EQ(browsed, 0);
    EXPECT_TRUE(player.Log.Contains("No account server is set"));
}

TEST(Identity, ARecordStoredInTheClearIsStillTaken)
{
    Player player;
    IdentityManager& first = player.NewIdentity();
    ASSERT_EQ(player.Outcome([&](auto in, auto out) { first.Login(in, out); }), "in Ada");
    player.Prefs.SetString(IdentityManager::TokensStorageKey, Auth::UserTokens::Serialize(*first.UserTokens));
    IdentityManager& second = player.NewIdentity();
    EXPECT_EQ(player.Outcome([&](auto in, auto out) { second.TryLoginWithoutUserPrompt(in, out); }), "in Ada");
}

TEST(Identity, ADamagedKeyFileIsReplacedAndTheNextSignInIsKept)
{
    Player player;
    std::filesystem::create_directories(player.Folder / "keys");
    const Path keyFile = player.Folder / "keys" / "identity.key";
    WriteTextFile(keyFile, "short");
    ASSERT_EQ(chmod(keyFile.c_str(), 0600), 0);
    IdentityManager& first = player.NewIdentity();
    ASSERT_EQ(player.Outcome([&](auto in, auto out) { first.Login(in, out); }), "in Ada");
    EXPECT_FALSE(player.Log.Contains("could not be stored"));
    IdentityManager& second = player.NewIdentity();
    EXPECT_EQ(player.Outcome([&](auto in, auto out) { second.TryLoginWithoutUserPrompt(in, out); }), "in Ada");
    EXPECT_EQ(std::filesystem::file_size(keyFile), 32U);

    // One that others may read is still refused rather than replaced, since its key may be known.
    ASSERT_EQ(chmod(keyFile.c_str(), 0644), 0);
    IdentityManager& third = player.NewIdentity();
    EXPECT_EQ(player.Outcome([&](auto in, auto out) { third.TryLoginWithoutUserPrompt(in, out); }), "out");
    EXPECT_EQ(std::filesystem::file_size(keyFile), 32U);
}

/// A sign-in waiting for the browser's return on a port of its own.
struct Redirect {
    Redirect()
        : Port(FreePort()), Client({.AuthServerUri = "https://accounts.invalid",
                                    .RedirectUri = fmt::format("http://localhost:{}/", Port)},
                                   [this](const std::string& url) { Consent = url; })
    {
        Test.Scene.Create("Waiter").Add<IdentityManager>().StartRoutine(Fetch());
        Test.RunFrames(2, 0);
    }

    Routine Fetch()
    {
        co_await Client.FetchAuthorizationCode(Code);
        Done = true;
    }

    std::string State() const { return Consent.substr(Consent.rfind("state=") + 6); }

    /// The page that a browser sent to `query` is shown, once the client has taken the redirect. A browser that cannot
    /// reach the listener would leave the client waiting, as a player may; the test may not.
    std::string Return(const std::string& query, std::string_view failure)
    {
        std::string page;
        std::jthread browser([&] {
            const httplib::Result reply = httplib::Client("http://localhost:" + std::to_string(Port)).Get(query);
            page = reply ? reply->body : "";
        });
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!Done) {
            if (std::chrono::steady_clock::now() >= deadline) {
                ADD_FAILURE() << failure;
                break;
            }
            Test.RunFrames(1, 0);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        browser.join();
        return page;
    }

    const int Port;
    std::string Consent;
    Auth::Client Client;
    TestScene Test;
    std::optional<std::string> Code;
    bool Done = false;
};

constexpr std::string_view ReturnPage = "<html><body>Please return to the app.</body></html>";

TEST(AuthClient, ARedirectWithAnotherStateGivesNoCode)
{
    Redirect redirect;
    EXPECT_THAT(
        redirect.Client.GetAuthUrl(),
        testing::MatchesRegex("https://accounts.invalid/auth\\?response_type=code&redirect_uri=http%3A%2F%2F"
                              "localhost%3A[0-9]+%2F&client_id=quenmoor-client-id&scope=openid%20profile%20email"
                              "%20permissions%20offline_access&prompt=consent&state=[0-9]+"));
    EXPECT_NE(redirect.Client.GetAuthUrl(), redirect.Client.GetAuthUrl());

    EXPECT_EQ(redirect.Return("/?code=c&state=1", "no redirect reached the client"), ReturnPage);
    EXPECT_EQ(redirect.Code, std::nullopt);
}

TEST(AuthClient, TakesTheRedirectThoughTheBrowserFirstOpensAConnectionThatItLeavesIdle)
{
    Redirect redirect;
    // Browsers open a spare connection ahead of need, and may send nothing on it.
    asio::io_context context;
    asio::ip::tcp::socket idle(context);
    idle.connect({asio::ip::address_v4::loopback(), static_cast<std::uint16_t>(redirect.Port)});
    redirect.Test.RunFrames(2, 0);

    EXPECT_EQ(redirect.Return("/?code=c%2B1&state=" + redirect.State(), "the idle connection kept the redirect out"),
              ReturnPage);
    EXPECT_EQ(redirect.Code, "c+1");
}

TEST(UserTokens, SurviveTheirTextAndNothingIsNone)
{
    const Auth::UserTokens tokens{"a", std::nullopt, "i"};
    EXPECT_EQ(Auth::UserTokens::Deserialize(Auth::UserTokens::Serialize(tokens)), tokens);
    EXPECT_EQ(Auth::UserTokens::Deserialize(""), std::nullopt);
}

} // namespace
} // namespace ZEVO::Testing
