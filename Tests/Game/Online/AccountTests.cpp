/*
 * Signs players in against a local account server and checks what is sent, stored, logged and
 * refused on the way. Player brings its own certificates, server, scene and preferences, and the
 * managers made from it share one stored record and one key file, so a later manager acts like the
 * program started again. Redirect works a layer lower and holds a client that waits for the
 * browser's return. The sign-in routines move on as frames run, or by Step, so the waiting loops
 * keep running frames while a browser or server works on another thread, and give up after a
 * limit.
 */
#include "Game/Online/Auth/RedirectListener.h"
#include "Game/Online/IdentityManager.h"
#include "Game/Online/OnlineTrust.h"
#include "Platform/Core/Preferences.h"
#include "Tests/Platform/Core/Support/LogCapture.h"
#include "Tests/Platform/Core/Support/TempDirectory.h"
#include "Tests/Platform/Scene/Support/TestScene.h"
#include "Tests/Servers/AccountStandIn.h"

#include <asio/ip/tcp.hpp>
#include <gmock/gmock.h>
#include <sys/stat.h>

#include <array>
#include <atomic>
#include <list>
#include <thread>

namespace ZEVO::Testing {
namespace {

using namespace Platform;
using namespace Tolvane;

// Binding to port 0 makes the system pick a free port, whose number is read back from the socket.
// The acceptor closes on return, which is what lets a redirect listener bind the same port
// afterwards.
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

    // Each call adds another manager with a redirect port of its own but the same server,
    // preferences and key file. A second manager therefore starts without tokens in memory and can
    // sign in silently only from what the first one stored.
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
        // The callbacks come while frames run, so the loop must keep running them. The sleep of 1
        // ms gives the server and browser threads real time, and 20,000 turns allow at least 20
        // seconds before the outcome counts as "none".
        for (int frames = 0; !outcome && frames < 20'000; ++frames) {
            Test.RunFrames(1, 0);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return outcome.value_or("none");
    }

    // The order of these members matters, since they are built from top to bottom and destroyed in
    // reverse. The folders must exist before the authorities that are given them, the authorities
    // before the trust and the server, and the scene before the service that Prefs refers to. The
    // log comes first so that it outlives all the rest.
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
    // Kept as it stands after the first sign-in, to compare with the record after the silent one.
    const std::string stored = player.Prefs.GetString(IdentityManager::TokensStorageKey);

    IdentityManager& second = player.NewIdentity();
    EXPECT_FALSE(second.IsUserLoggedIn());
    EXPECT_EQ(player.Outcome([&](auto in, auto out) { second.TryLoginWithoutUserPrompt(in, out); }), "in Ada");
    EXPECT_TRUE(second.IsUserLoggedIn());
    // The silent sign-in fetched an access token of its own, yet the check below finds the stored
    // record unchanged.
    EXPECT_NE(second.UserTokens->AccessToken, first.UserTokens->AccessToken);
    EXPECT_EQ(player.Prefs.GetString(IdentityManager::TokensStorageKey), stored);

    // Read from the disk rather than through Preferences, so that the check covers the text that
    // really lies in the file.
    const std::string file = ReadTextFile(player.Folder / "preferences.json");
    for (const std::string& token : player.Server.Tokens()) {
        EXPECT_FALSE(player.Log.Contains(token)) << token;
        EXPECT_EQ(file.find(token), std::string::npos) << token;
    }
    // The preferences hold the sign-in and the client's secret: only the user reads either file.
    for (const Path& secret : {player.Folder / "keys" / "identity.key", player.Folder / "preferences.json"}) {
        struct stat status {};
        ASSERT_EQ(stat(secret.c_str(), &status), 0);
        // The mask 0777 drops the file type and keeps the permission bits; 0600 leaves reading and
        // writing to the owner alone.
        EXPECT_EQ(status.st_mode & 0777, 0600u) << secret;
    }
}

TEST(Identity, SilentSignInNeedsAStoredRefreshToken)
{
    struct Case {
        const char* Stored;
        const char* Outcome;
        int Requests;
    };
    // Only the record with a whole refresh token costs a request, which the server then refuses.
    // The last record breaks off inside its string: it must fail without a request, and its
    // "sekrit" must not reach the log by way of an error that quotes the text.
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
    // The server's certificate comes from Authority while the player trusts Stranger, so the
    // connection itself has to fail.
    Player player(false);
    IdentityManager& identity = player.NewIdentity();
    EXPECT_EQ(player.Outcome([&](auto in, auto out) { identity.Login(in, out); }), "out");
    // A refresh token that the server would take, were it asked.
    player.Prefs.SetString(IdentityManager::TokensStorageKey, R"({"refresh_token": "r"})");
    EXPECT_EQ(player.Outcome([&](auto in, auto out) { identity.TryLoginWithoutUserPrompt(in, out); }), "out");
    // The count covers both attempts above, the one through the browser and the silent one.
    EXPECT_EQ(player.Server.TokenRequests(), 0) << "no code, refresh token or secret reached it";
    EXPECT_FALSE(identity.IsUserLoggedIn());

    // The authority file of the shell's settings makes it trusted.
    player.Prefs.SetString(CaFileKey, player.Authority.AuthorityFile().string());
    // The same manager signs in without being configured again, so a changed authority file takes
    // effect on the next sign-in.
    EXPECT_EQ(player.Outcome([&](auto in, auto out) { identity.Login(in, out); }), "in Ada");
}

TEST(Identity, AnAccountServerOverPlainHttpElsewhereIsToldNothing)
{
    Player player;
    int browsed = 0;
    IdentityManager& identity = player.Test.Scene.Create("Identity").Add<IdentityManager>();
    // The address lies in a range set aside for documentation, so no real host is behind it. The
    // refusal has to come from the scheme and the host, before any connection is tried.
    identity.Configure({.AuthServerUri = "http://192.0.2.1:9/", .ClientSecret = "sekrit"},
                       player.Folder / "identity.key", [&](const std::string&) { ++browsed; });
    EXPECT_EQ(player.Outcome([&](auto in, auto out) { identity.Login(in, out); }), "out");
    player.Prefs.SetString(IdentityManager::TokensStorageKey, R"({"refresh_token": "r"})");
    EXPECT_EQ(player.Outcome([&](auto in, auto out) { identity.TryLoginWithoutUserPrompt(in, out); }), "out");
    // A browser sent to the consent page would already have told the server something, so neither
    // attempt may open one.
    EXPECT_EQ(browsed, 0);
    EXPECT_TRUE(player.Log.Contains("The account server http://192.0.2.1:9/ is reached only over HTTPS or on this "
                                    "machine, so it is told nothing."));
}

TEST(Identity, ARedirectWithoutACodeAsksForNoTokensAndTheSignInGoesOn)
{
    Player player;
    IdentityManager& identity = player.Test.Scene.Create("Identity").Add<IdentityManager>();
    const std::string redirect = "http://localhost:" + std::to_string(FreePort());
    const auto follow = player.Server.Browser();
    std::atomic<int> refused = 0;
    // The browser needs a thread of its own, because its request blocks until the listener
    // answers, and the test's thread must run frames meanwhile. Declared after `refused` and
    // `follow`, it is joined before they are destroyed.
    std::jthread browser;
    identity.Configure({.AuthServerUri = player.Server.Url(),
                        .RedirectUri = redirect + "/",
                        .ClientSecret = std::string(AccountStandIn::Secret)},
                       player.Folder / "identity.key", [&](const std::string& url) {
                           // The state is the last parameter of the URL, so everything after the 6
                           // characters of "state=" belongs to it. The thread takes copies of
                           // these strings, as `url` is gone once this callback returns.
                           const std::string state = url.substr(url.rfind("state=") + 6);
                           // Turned away, the browser goes through the consent page after all.
                           browser = std::jthread([&, redirect, state, url] {
                               const httplib::Result reply =
                                   httplib::Client(redirect).Get("/?error=access_denied&state=" + state);
                               // Written before the consent page is followed, so a finished
                               // sign-in means that the value is there to check. No reply at all
                               // shows as -1.
                               refused = reply ? reply->status : -1;
                               follow(url);
                           });
                       });
    EXPECT_EQ(player.Outcome([&](auto in, auto out) { identity.Login(in, out); }), "in Ada");
    EXPECT_EQ(refused, 404);
    // The one request belongs to the redirect with a code; the refused one led to none.
    EXPECT_EQ(player.Server.TokenRequests(), 1);
}

TEST(Identity, ANewSignInGivesUpOneThatStillWaitsForTheBrowser)
{
    Player player;
    IdentityManager& identity = player.Test.Scene.Create("Identity").Add<IdentityManager>();
    // The player closes the first browser; the second one goes through.
    int opened = 0;
    const auto follow = player.Server.Browser();
    identity.Configure({.AuthServerUri = player.Server.Url(),
                        .RedirectUri = "http://localhost:" + std::to_string(FreePort()) + "/",
                        .ClientSecret = std::string(AccountStandIn::Secret)},
                       player.Folder / "identity.key", [&](const std::string& url) {
                           // The first URL is dropped, so that sign-in has nothing to end it but
                           // the second. Only the second URL, when `opened` is already 1, is
                           // followed.
                           if (opened++ > 0)
                               follow(url);
                       });
    std::vector<std::string> first;
    identity.Login([&](const Auth::UserInfo&) { first.emplace_back("in"); }, [&] { first.emplace_back("out"); });
    // A few frames let the first sign-in open its browser and settle into waiting before the
    // second one begins.
    player.Test.RunFrames(3, 0);
    EXPECT_TRUE(first.empty()) << "it waits as long as the player takes";
    EXPECT_EQ(player.Outcome([&](auto in, auto out) { identity.Login(in, out); }), "in Ada");
    // The list holds each callback of the first sign-in, so this also shows that it heard of its
    // failure exactly once.
    EXPECT_EQ(first, std::vector<std::string>{"out"});
}

TEST(Identity, WithoutAnAccountServerNobodySignsInAndNoBrowserOpens)
{
    Player player;
    int browsed = 0;
    IdentityManager& identity = player.Test.Scene.Create("Identity").Add<IdentityManager>();
    // Everything but the server's address is given, so its absence alone must stop both ways of
    // signing in.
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
    // Replaces the enciphered record with the plain text of the same tokens, whose refresh token
    // the server still takes.
    player.Prefs.SetString(IdentityManager::TokensStorageKey, Auth::UserTokens::Serialize(*first.UserTokens));
    IdentityManager& second = player.NewIdentity();
    EXPECT_EQ(player.Outcome([&](auto in, auto out) { second.TryLoginWithoutUserPrompt(in, out); }), "in Ada");
    // Once read, it is stored enciphered.
    const std::string stored = player.Prefs.GetString(IdentityManager::TokensStorageKey);
    EXPECT_TRUE(Auth::ProtectedKeyStore::IsProtected(stored)) << stored;
    // A third manager shows that the record written by the second can be read back with the key on
    // disk.
    IdentityManager& third = player.NewIdentity();
    EXPECT_EQ(player.Outcome([&](auto in, auto out) { third.TryLoginWithoutUserPrompt(in, out); }), "in Ada");
}

TEST(Identity, ADamagedKeyFileIsReplacedAndTheNextSignInIsKept)
{
    Player player;
    std::filesystem::create_directories(player.Folder / "keys");
    const Path keyFile = player.Folder / "keys" / "identity.key";
    // Five bytes, where a key file has 32.
    WriteTextFile(keyFile, "short");
    // The mode is set right so that the length is the only thing wrong with the file; one that
    // others may read takes the other path, tested below.
    ASSERT_EQ(chmod(keyFile.c_str(), 0600), 0);
    IdentityManager& first = player.NewIdentity();
    ASSERT_EQ(player.Outcome([&](auto in, auto out) { first.Login(in, out); }), "in Ada");
    EXPECT_FALSE(player.Log.Contains("could not be stored"));
    // A new manager has to take the key from the file, so its success shows that the replacement
    // was written and not just held in memory.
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
    // Starts the wait at once. IdentityManager serves here only as a component that can run a
    // routine, and is never configured. The two frames let the client start listening and hand
    // over its URL, which State() needs.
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
        // Done stays false for as long as the client waits, which is how a test tells a request
        // that was turned away from one that ended the wait.
        co_await Client.FetchAuthorizationCode(Code);
        Done = true;
    }

    // Needs a Consent that has been set. On an empty one rfind gives npos, npos + 6 wraps round to
    // 5, and substr throws.
    std::string State() const { return Consent.substr(Consent.rfind("state=") + 6); }

    /// The reply's status and body to a browser that sends `query` to `host`, once the listener has answered it. A
    /// browser that cannot reach the listener would leave the client waiting, as a player may; the test may not.
    std::string Return(const std::string& query, std::string_view failure, const std::string& host = "localhost")
    {
        // Stays as it is when the browser gets no answer, so that the caller's comparison fails
        // with a readable text.
        std::string page = "no reply";
        std::atomic<bool> answered = false;
        std::jthread browser([&] {
            // Get blocks until the listener answers, and the listener is served by the frames run
            // below, so the two cannot share a thread.
            const httplib::Result reply = httplib::Client("http://" + host + ":" + std::to_string(Port)).Get(query);
            if (reply)
                page = std::to_string(reply->status) + " " + reply->body;
            // Set whether or not a reply came, so that a failed connection ends the loop at once
            // instead of at the deadline.
            answered = true;
        });
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!answered) {
            if (std::chrono::steady_clock::now() >= deadline) {
                ADD_FAILURE() << failure;
                break;
            }
            Test.RunFrames(1, 0);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // The page is a plain string written by the other thread; only after the join may it be
        // read here.
        browser.join();
        // The routine takes the query in the frame after the reply is written.
        Test.RunFrames(2, 0);
        return page;
    }

    // Port comes before Client because the redirect address is made from it, and Consent because
    // the client's callback writes to it. Test comes after Client, so the scene that runs the
    // routine is destroyed while the client still exists.
    const int Port;
    std::string Consent;
    Auth::Client Client;
    TestScene Test;
    std::optional<std::string> Code;
    bool Done = false;
};

// Compared letter for letter with the body that the listener sends for an accepted redirect.
constexpr std::string_view ReturnPage = "<html><body>Please return to the app.</body></html>";

TEST(AuthClient, ARequestWithAnotherStateOrNoCodeIsTurnedAwayAndTheSignInWaitsOn)
{
    Auth::Client client({.AuthServerUri = "https://accounts.invalid", .RedirectUri = "http://localhost:8866/"}, {});
    EXPECT_THAT(
        client.GetAuthUrl(),
        testing::MatchesRegex("https://accounts.invalid/auth\\?response_type=code&redirect_uri=http%3A%2F%2F"
                              "localhost%3A[0-9]+%2F&client_id=quenmoor-client-id&scope=openid%20profile%20email"
                              "%20permissions%20offline_access&prompt=consent&state=[0-9]+"));
    // Each call draws a new state, so a URL asked for later does not match the one that the
    // browser was given.
    EXPECT_NE(client.GetAuthUrl(), client.GetAuthUrl());
    // The state has all 32 bits: of 64 draws, one lies above the highest 31-bit value but for a chance of 2^-64.
    bool high = false;
    for (int draw = 0; draw < 64; ++draw) {
        const std::string url = client.GetAuthUrl();
        high = high || std::stoull(url.substr(url.rfind("state=") + 6)) > 0x7FFF'FFFFULL;
    }
    EXPECT_TRUE(high);

    // Anyone on this machine can reach the port; only the address that the browser was sent to ends the wait, and
    // only with a code.
    Redirect redirect;
    // Compared again at the end: through all the refused requests, the client must not have sent
    // the browser to another URL.
    const std::string consent = redirect.Consent;
    // In turn: a wrong state, no state, another path, a refusal with the right state, an empty
    // code, and no code. The right state is not enough without a code, nor a code without the
    // right state.
    for (const std::string& query : {std::string("/?code=c&state=1"), std::string("/?code=c"),
                                     std::string("/favicon.ico"), "/?error=access_denied&state=" + redirect.State(),
                                     "/?code=&state=" + redirect.State(), "/?state=" + redirect.State()}) {
        // Return joins status and body with a space, so "404 " is a refusal without a body.
        EXPECT_EQ(redirect.Return(query, "the listener did not answer"), "404 ") << query;
        EXPECT_FALSE(redirect.Done) << query;
    }
    EXPECT_EQ(redirect.Return("/?code=c&state=" + redirect.State(), "no redirect reached the client"),
              "200 " + std::string(ReturnPage));
    EXPECT_EQ(redirect.Code, "c");
    EXPECT_EQ(redirect.Consent, consent);
}

TEST(AuthClient, TheListenersReaderAnswersARequestOnceItsHeadHasEnded)
{
    // Stands in for the client's own test of state and code, so that only the reading of the
    // request is checked here.
    const auto isTheRedirect = [](const Auth::RedirectListener::Query& query) { return query.contains("code"); };
    struct Case {
        std::string_view Received;
        std::optional<std::string_view> Status, Code;
    };
    // A head ends at its first blank line. The first case has only one line end after Host, so
    // there is no answer yet. Whatever follows the blank line is ignored: in the fourth case the
    // code in the second request does not rescue the first. A request line without its HTTP
    // version is turned away even with a code. Escapes are decoded, so "a%2Bb" gives "a+b".
    for (const Case c : {Case{"GET /?code=a%2Bb HTTP/1.1\r\nHost: localhost\r\n", {}, {}},
                         {"GET /?code=a%2Bb HTTP/1.1\r\nHost: localhost\r\n\r\n", "200 OK", "a+b"},
                         {"GET /?code=a HTTP/1.1\r\n\r\nGET /?state=1 HTTP/1.1", "200 OK", "a"},
                         {"GET /?state=1 HTTP/1.1\r\n\r\nGET /?code=a HTTP/1.1\r\n\r\n", "404 Not Found", {}},
                         {"GET /favicon.ico HTTP/1.1\r\n\r\n", "404 Not Found", {}},
                         {"\r\n\r\n", "404 Not Found", {}},
                         {"GET /?code=a\r\n\r\n", "404 Not Found", {}}}) {
        const auto answer = Auth::RedirectListener::AnswerRequest(c.Received, isTheRedirect);
        ASSERT_EQ(answer.has_value(), c.Status.has_value()) << c.Received;
        if (!answer)
            continue;
        EXPECT_TRUE(answer->Reply.starts_with(fmt::format("HTTP/1.1 {}\r\n", *c.Status))) << c.Received;
        // Redirect is set only for a request that the predicate took, so a 404 must leave it
        // unset.
        EXPECT_EQ(answer->Redirect ? std::optional<std::string_view>(answer->Redirect->at("code")) : std::nullopt,
                  c.Code)
            << c.Received;
    }
}

TEST(AuthClient, ListensOnBothLoopbackAddressesOfLocalhost)
{
    Redirect redirect;
    asio::io_context context;
    asio::ip::tcp::acceptor squatter(context);
    squatter.open(asio::ip::tcp::v6());
    std::error_code taken;
    // The bind has to fail, which shows that the listener already holds this port on the IPv6
    // loopback address too.
    squatter.bind({asio::ip::address_v6::loopback(), static_cast<std::uint16_t>(redirect.Port)}, taken);
    EXPECT_EQ(taken.value(), EADDRINUSE) << "no other program can take the port on ::1";
    // The brackets are how a URL writes an IPv6 address; this browser goes there directly, without
    // looking up localhost.
    EXPECT_EQ(redirect.Return("/?code=six&state=" + redirect.State(), "::1 was not heard", "[::1]"),
              "200 " + std::string(ReturnPage));
    EXPECT_EQ(redirect.Code, "six");
}

TEST(AuthClient, TakesTheRedirectThoughTheBrowserFirstOpensAConnectionThatItLeavesIdle)
{
    Redirect redirect;
    // Browsers open a spare connection ahead of need, and may send nothing on it.
    asio::io_context context;
    asio::ip::tcp::socket idle(context);
    idle.connect({asio::ip::address_v4::loopback(), static_cast<std::uint16_t>(redirect.Port)});
    // Lets the listener accept the idle connection first, so that the redirect really arrives
    // behind it.
    redirect.Test.RunFrames(2, 0);

    EXPECT_EQ(redirect.Return("/?code=c%2B1&state=" + redirect.State(), "the idle connection kept the redirect out"),
              "200 " + std::string(ReturnPage));
    EXPECT_EQ(redirect.Code, "c+1");
}

TEST(AuthClient, ManyIdleConnectionsHoldOnlyAFewOfTheProgramsFilesAndTheRedirectStillComes)
{
    Redirect redirect;
    asio::io_context context;
    std::list<asio::ip::tcp::socket> idle;
    for (int i = 0; i < 64; ++i) {
        // The system completes a connection by itself, so connect returns although no frame runs
        // meanwhile. The list keeps the sockets in order of age, with the oldest at the front.
        idle.emplace_back(context).connect(
            {asio::ip::address_v4::loopback(), static_cast<std::uint16_t>(redirect.Port)});
        // A frame after each connection lets the listener take it in before the next one arrives.
        redirect.Test.RunFrames(1, 0);
    }
    // What the listener does to a connection that sends `head` and then waits.
    const auto ending = [&](asio::ip::tcp::socket& socket, std::string_view head) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        // A blocking read would stop the frames that the listener needs in order to act on this
        // very connection.
        socket.non_blocking(true);
        std::error_code ended;
        std::array<char, 1> byte{};
        while (std::chrono::steady_clock::now() < deadline) {
            std::error_code full;
            // Sends as much as fits and drops that part from `head`, so the next turn goes on with
            // the rest. A failed write sends 0 bytes, and its error is left aside because the read
            // below tells how the connection ended.
            head.remove_prefix(socket.write_some(asio::buffer(head), full));
            redirect.Test.RunFrames(1, 0);
            // The comma reads first and then looks at the result. would_block means that the
            // connection is still open; anything else ends the wait. At the deadline would_block
            // is what is returned, and the caller's check fails.
            if (socket.read_some(asio::buffer(byte), ended), ended != asio::error::would_block)
                break;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return ended;
    };
    // The listener lets the oldest go, and one whose head is longer than a browser's.
    EXPECT_EQ(ending(idle.front(), ""), asio::error::eof);
    // "GET /?" adds 6 bytes to MaxRequestSize, so the head passes the limit without ever reaching
    // its blank line.
    const std::string longHead = "GET /?" + std::string(Auth::RedirectListener::MaxRequestSize, 'a');
    const std::error_code cutOff = ending(idle.back(), longHead);
    // Closing a socket with unread input commonly resets the connection instead of ending it in
    // order, so either ending means that it was cut off.
    EXPECT_TRUE(cutOff == asio::error::eof || cutOff == asio::error::connection_reset) << cutOff.message();

    EXPECT_EQ(redirect.Return("/?code=c&state=" + redirect.State(), "the idle connections kept the redirect out"),
              "200 " + std::string(ReturnPage));
    EXPECT_EQ(redirect.Code, "c");
}

TEST(AuthClient, TokensComeOnlyFromAnAnswerOfStatus2xxWithABody)
{
    struct Case {
        int Status;
        const char* Body;
        const char* Tokens;
        const char* Logged;
    };
    // Tokens are written as access, refresh and ID token with "-" for a missing one, so the first
    // case gives "at - -". The second has a usable body, and only its status 400 keeps the token
    // from being taken.
    for (const Case c : {Case{200, R"({"access_token":"at","scope":"x"})", "at - -", ""},
                         Case{400, R"({"access_token":"at"})", "none", "The account server answered with status 400"},
                         Case{200, "", "none", "response stream is null"}}) {
        HttpEndpoint server;
        server.Server().Post("/token", [&c](const httplib::Request&, httplib::Response& response) {
            response.status = c.Status;
            response.set_content(c.Body, "application/json");
        });
        server.Start();
        // A log for each case, so that an error from the one before cannot pass for this one's.
        LogCapture log;
        Auth::Client client({.AuthServerUri = server.Url()}, {});
        std::optional<Auth::UserTokens> tokens;
        Routine refresh = client.RefreshTokens("refresh", tokens);
        // No scene runs this routine, so the test steps it by hand and sleeps between steps while
        // the server answers on its own thread.
        for (int steps = 0; !refresh.IsDone() && steps < 20'000; ++steps) {
            refresh.Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        const auto text = [](const std::optional<std::string>& token) { return token.value_or("-"); };
        EXPECT_EQ(tokens ? fmt::format("{} {} {}", text(tokens->AccessToken), text(tokens->RefreshToken),
                                       text(tokens->IdToken))
                         : "none",
                  c.Tokens)
            << c.Status << " " << c.Body;
        // Compares the first error only; a case that expects none needs the list to be empty.
        EXPECT_EQ(log.Errors.empty() ? "" : log.Errors.at(0), c.Logged) << c.Status << " " << c.Body;
    }
}

TEST(UserTokens, SurviveTheirTextAndNothingIsNone)
{
    // The missing token in the middle has to come back as missing, not as an empty string, and
    // without shifting the other two.
    const Auth::UserTokens tokens{"a", std::nullopt, "i"};
    EXPECT_EQ(Auth::UserTokens::Deserialize(Auth::UserTokens::Serialize(tokens)), tokens);
    EXPECT_EQ(Auth::UserTokens::Deserialize(""), std::nullopt);
}

} // namespace
} // namespace ZEVO::Testing
