/*
 * Drives PlatformManager through its public calls against local HTTP servers and checks the codes,
 * values, log lines and files that result. A typical test gives a server its replies, builds a
 * PlatformGame on it and calls a helper that runs frames until the callback has fired. The server
 * has to exist first, because the game takes its URL on construction. The arcade token is static
 * state shared by all these tests, so the fixture clears it at both ends. Cached projects are
 * checked by writing their files into the game's scratch folder before the call that reads them.
 */
#include "Game/Online/OnlineTrust.h"
#include "Game/Online/Projects/PlatformManager.h"
#include "Platform/Core/Json.h"
#include "Platform/Core/Preferences.h"
#include "Platform/Graphics/Files/Image.h"
#include "Platform/Net/Archive.h"
#include "Tests/Platform/Core/Support/LogCapture.h"
#include "Tests/Platform/Core/Support/TempDirectory.h"
#include "Tests/Platform/Scene/Support/TestScene.h"
#include "Tests/Servers/HttpEndpoint.h"
#include "Tests/Servers/PlatformStandIn.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <thread>

namespace ZEVO::Testing {
namespace {

using namespace Platform;
using namespace Tolvane;
using testing::ElementsAre;
using Project = PlatformManager::Project;

struct PlatformGame {
    explicit PlatformGame(const PlatformStandIn& server)
    {
        Platform.DataFolder = Test.ScratchFolder();
        Platform.SetPlatformUrl(server.Url());
        Platform.Initialize();
        // Comes after Initialize, so that no token left from earlier or set on the way is there
        // when the first request is made.
        PlatformConfiguration::ArcadeToken.clear();
    }
    ~PlatformGame() { PlatformConfiguration::ArcadeToken.clear(); }

    /// Runs frames until the request has called back.
    template <typename Value>
    std::pair<int, std::optional<Value>>
    Wait(const std::function<void(std::function<void(int, std::optional<Value>)>)>& start)
    {
        // The outer optional says whether the callback has run, the inner one whether it brought a
        // value. A failed request therefore ends the wait too, and a callback made inside start
        // means that no frame is run.
        std::optional<std::pair<int, std::optional<Value>>> result;
        start([&](int code, std::optional<Value> value) { result.emplace(code, std::move(value)); });
        for (int frames = 0; !result; ++frames) {
            // Turns a lost callback into a failed test instead of a hang. With the sleep below,
            // the limit is reached after a minute at the earliest.
            if (frames > 60'000)
                throw std::runtime_error("The request never called back.");
            Test.RunFrames(1);
            // The answer takes real time to arrive, and without the pause the frames could run out
            // before it does.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return *result;
    }

    std::pair<int, std::optional<std::vector<Project>>> List()
    {
        return Wait<std::vector<Project>>([&](auto callback) { Platform.FetchProjectList(callback); });
    }
    std::pair<int, std::optional<Image>> LoadImage(int id)
    {
        return Wait<Image>([&](auto callback) { Platform.LoadImage(Project("P", id), callback); });
    }
    int Download(const Project& project)
    {
        // DownloadProject reports a code alone, so the inner lambda adds an empty value to fit the
        // shape Wait expects, and only the code is returned.
        return Wait<int>([&](auto callback) {
                   Platform.DownloadProject(project, [callback](int code) { callback(code, std::nullopt); });
               })
            .first;
    }

    LogCapture Log;
    TestScene Test;
    // A reference to a component created in Test's scene, so it must stay declared after Test. Log
    // comes before both and is destroyed last, so it spans the scene's whole life.
    PlatformManager& Platform = Test.Scene.Create("Platform").Add<PlatformManager>();
};

// Packs name and content pairs into an archive held as a string, the form in which the cases keep
// a reply's body. Empty content still gives an entry, which the empty manifest and empty bundle
// cases rely on.
std::string Zip(const std::vector<std::pair<std::string, std::string>>& files)
{
    std::vector<ArchiveEntry> entries;
    for (const auto& [name, content] : files)
        entries.push_back({name, AsBytes(content)});
    return std::string(AsText(WriteZip(entries)));
}

TEST(Platform, ListsProjectsWithTheTokenAndTheirCaches)
{
    PlatformStandIn server;
    // The count of 2 disagrees with the four results on purpose: the list's size must follow the
    // array.
    server.Serve("/api/store/project/list",
                 R"({"count": 2, "results": [{"id": 7, "name": "Dunes", "user": {"name": "ada", "email": "a@b.c",
                     "displayName": "Ada"}}, {"id": "x", "name": 3}, {"id": 8.7}, {"id": 1e12}]})");
    PlatformGame game(server);
    const ProjectFiles files = MakeProjectFiles(PlatformManager::KeyName, PlatformManager::Tolvane2AesKey(), "level");
    // Only project 7 gets a cache, and it must be on disk before List, which fills in HasMetadata
    // and IV while it builds the projects.
    WriteTextFile(Project("Dunes", 7).ManifestPath(game.Test.ScratchFolder()), files.Manifest);
    WriteFile(Project("Dunes", 7).DataPath(game.Test.ScratchFolder()), files.Bundle);

    auto [code, projects] = game.List();
    // Asserted, not just expected, because the lines below dereference the optional and index into
    // the list.
    ASSERT_EQ(code, 0);
    ASSERT_EQ(projects->size(), 4U);
    // The id 8.7 loses its fraction and is not rounded to 9, while 1e12 is too large for a 32-bit
    // int and becomes 0.
    EXPECT_EQ(projects->at(2).Id, 8);
    EXPECT_EQ(projects->at(3).Id, 0);
    const Project& dunes = projects->at(0);
    EXPECT_EQ(dunes.Id, 7);
    EXPECT_EQ(dunes.Name, "Dunes");
    EXPECT_EQ(dunes.User.DisplayName, "Ada");
    EXPECT_TRUE(dunes.HasMetadata);
    EXPECT_EQ(dunes.IV.size(), 16U);
    // A malformed project keeps what can be read of it, and an unknown user has a name that says so.
    const Project& odd = projects->at(1);
    EXPECT_EQ(odd.Id, 0);
    EXPECT_EQ(odd.Name, std::nullopt);
    EXPECT_EQ(odd.User.Name, "<Unknown>");
    EXPECT_EQ(odd.User.Email, "<Unknown>");
    EXPECT_EQ(odd.User.DisplayName, "<Unknown>");
    EXPECT_FALSE(odd.HasMetadata);
    EXPECT_TRUE(game.Log.Contains("Project Dunes has metadata."));
    // The two spaces are meant: the missing name is logged as nothing between them.
    EXPECT_TRUE(game.Log.Contains("Project  has not metadata."));

    // Without the second argument set, a token is taken only while there is none, so "later" is
    // ignored and the next request still carries the first. Passing true replaces it.
    PlatformManager::SetArcadeToken("ab c&d", false);
    PlatformManager::SetArcadeToken("later", false);
    game.List();
    PlatformManager::SetArcadeToken("forced", true);
    game.List();
    // A request with a query of its own, as a level's remote images make, keeps its values whole.
    game.Wait<Bytes>(
        [&](auto callback) { game.Platform.GetBinary(server.Url() + "/api/store/image?key=a", callback); });
    // The first request was made before any token was set and so has no query. The token is joined
    // with a question mark, or with an ampersand where the address already has a query.
    EXPECT_THAT(server.Requests(),
                ElementsAre("/api/store/project/list", "/api/store/project/list?token=ab c&d",
                            "/api/store/project/list?token=forced", "/api/store/image?key=a&token=forced"));
}

TEST(Platform, AListThatCannotBeHadGivesItsCodeAndNoProjects)
{
    // Status is what the server answers, Code what the callback must receive.
    struct Case {
        const char* Reply;
        int Status;
        int Code;
    };
    // A 200 reply that cannot be read gives -1, whether results is missing, is no array or holds
    // something other than an object, or the text is no JSON or has a byte that is not UTF-8. Any
    // other status, here 503, is handed on as it is.
    for (const Case c : {Case{R"({"projects": []})", 200, -1}, Case{R"({"results": 3})", 200, -1},
                         Case{R"({"results": [4]})", 200, -1}, Case{"not json", 200, -1},
                         Case{"{\"results\": [], \"x\": \"\xff\"}", 200, -1}, Case{"{}", 503, 503}}) {
        PlatformStandIn server;
        server.Serve("/api/store/project/list", c.Reply, c.Status);
        PlatformGame game(server);
        auto [code, projects] = game.List();
        EXPECT_EQ(code, c.Code) << c.Reply;
        EXPECT_EQ(projects, std::nullopt) << c.Reply;
    }
    PlatformStandIn server;
    PlatformGame game(server);
    // Called after the game has taken the URL. There is then no status to hand on, so the code is
    // -1.
    server.Vanish();
    EXPECT_EQ(game.List().first, -1);
}

TEST(Platform, APlatformOverHttpsIsHeardOnlyWithATrustedCertificate)
{
    TempDirectory folder, other;
    const CertificateAuthority authority(folder.Root()), stranger(other.Root(), "Someone else");
    HttpEndpoint https(authority);
    https.Server().Get("/api/store/project/list", [](const httplib::Request&, httplib::Response& reply) {
        reply.set_content(R"({"results": [{"id": 7, "name": "Dunes"}]})", "application/json");
    });
    https.Start();
    // Serves only to satisfy PlatformGame's constructor; each game's URL is replaced before its
    // first request.
    const PlatformStandIn unused;
    for (const CertificateAuthority* trusted : {&authority, &stranger}) {
        // Declared before the game, so it is in force for the game's whole life and ends with the
        // iteration.
        const CertificateAuthority::Trust trust(*trusted);
        PlatformGame game(unused);
        game.Platform.SetPlatformUrl(https.Url());
        EXPECT_EQ(game.List().first, trusted == &authority ? 0 : -1)
            << (trusted == &authority ? "trusted" : "stranger");
    }
    // The shell's CA file stands in for the system's authorities, as for the other online clients.
    const CertificateAuthority::Trust system(stranger);
    PlatformGame game(unused);
    game.Platform.SetPlatformUrl(https.Url());
    // The installed authority is the one that did not sign the server's certificate, so a 0 below
    // can come only from this setting.
    game.Test.Scene.Service<Preferences>().SetString(CaFileKey, authority.AuthorityFile().string());
    EXPECT_EQ(game.List().first, 0);
}

TEST(Platform, ADownloadIsGoodOnlyWithAManifestOfTheKeyAndAWholeBundle)
{
    const ByteSpan key = PlatformManager::Tolvane2AesKey();
    const std::string_view name = PlatformManager::KeyName;
    const ProjectFiles good = MakeProjectFiles(name, key, "the project's levels");
    const ProjectFiles other = MakeProjectFiles("another", key, "levels");
    const ProjectFiles keyless = MakeProjectFiles("", key, "levels");
    // Same name and key as good. Its manifest is paired with good's bundle below, so only the
    // vector fails to fit.
    const ProjectFiles second = MakeProjectFiles(name, key, "levels");
    const std::string bundle(AsText(good.Bundle));
    Bytes wrongKey(key.begin(), key.end());
    // One flipped bit makes a different key while the manifest still gives the expected name, so
    // the name check passes and the failure has to come from the deciphering.
    wrongKey[0] ^= 1;
    const ProjectFiles foreign = MakeProjectFiles(name, wrongKey, "levels");
    const std::string noVector = R"({"key": ")" + std::string(name) + R"(", "iv": ""})";
    struct Case {
        const char* What;
        std::string Archive;
        int Code;
    };
    // Each failing archive departs from the good one in one respect, so its code points to one
    // check. The icon in the good archive shows that further entries do no harm.
    const Case cases[] = {
        {"good", Zip({{"manifest.json", good.Manifest}, {"bundle.data", bundle}, {"icon.png", "x"}}), 0},
        {"other key name", Zip({{"manifest.json", other.Manifest}, {"bundle.data", bundle}}), -1},
        {"empty key name", Zip({{"manifest.json", keyless.Manifest}, {"bundle.data", bundle}}), -1},
        {"empty vector", Zip({{"manifest.json", noVector}, {"bundle.data", bundle}}), -1},
        {"no manifest", Zip({{"bundle.data", bundle}}), -1},
        {"empty manifest", Zip({{"manifest.json", ""}, {"bundle.data", bundle}}), -1},
        {"no bundle", Zip({{"manifest.json", good.Manifest}}), -1},
        {"empty bundle", Zip({{"manifest.json", good.Manifest}, {"bundle.data", ""}}), -1},
        {"enciphered under another key",
         Zip({{"manifest.json", foreign.Manifest}, {"bundle.data", std::string(AsText(foreign.Bundle))}}), -1},
        {"bundle of another vector", Zip({{"manifest.json", second.Manifest}, {"bundle.data", bundle}}), -1},
        {"manifest no JSON", Zip({{"manifest.json", "{key"}, {"bundle.data", bundle}}), -1},
        {"no archive", "PK not really", -1},
    };
    for (const Case& c : cases) {
        PlatformStandIn server;
        server.Serve("/api/store/project/12/download", c.Archive);
        // A new game for each case gives it a log of its own, which the checks for absent lines
        // depend on.
        PlatformGame game(server);
        EXPECT_EQ(game.Download(Project("Twelve", 12)), c.Code) << c.What;
        // A manifest that names the wrong key stops the check before anything is deciphered.
        if (std::string_view(c.What).ends_with("key name")) {
            EXPECT_FALSE(game.Log.Contains("Data decrypted size")) << c.What;
        }
        if (c.Code == 0) {
            // 20 is the length of "the project's levels", the text put into the good bundle.
            EXPECT_TRUE(game.Log.Contains("Data uncompressed size: 20"));
        }
    }
    PlatformStandIn server;
    PlatformGame game(server);
    EXPECT_EQ(game.Download(Project("Missing", 13)), 404);
    EXPECT_TRUE(game.Log.Contains("Downloading Missing returns 404 and 0 bytes"));
}

TEST(Platform, ACacheIsReadAndAForeignOneDeleted)
{
    PlatformStandIn server;
    const ProjectFiles good = MakeProjectFiles(PlatformManager::KeyName, PlatformManager::Tolvane2AesKey(), "levels");
    const ProjectFiles other = MakeProjectFiles("another", PlatformManager::Tolvane2AesKey(), "levels");
    // An empty optional means the file is not written at all. Loaded is the result of
    // LoadMetadata, Kept whether the written files are still there afterwards, and LoadCode what
    // LoadProject then reports.
    struct Case {
        const char* What;
        std::optional<std::string> Manifest;
        std::optional<std::string> Bundle;
        bool Loaded;
        bool Kept;
        int LoadCode;
    };
    const std::string bundle(AsText(good.Bundle));
    // Only a manifest naming another key gets the cache deleted; incomplete or unreadable ones
    // stay on disk. The damaged bundle still loads its metadata, since the bundle's content is not
    // judged until LoadProject.
    const Case cases[] = {
        {"whole", good.Manifest, bundle, true, true, 0},
        {"no bundle", good.Manifest, std::nullopt, false, true, -1},
        {"no manifest", std::nullopt, bundle, false, true, -1},
        {"another key", other.Manifest, bundle, false, false, -1},
        {"manifest no JSON", "{", bundle, false, true, -1},
        {"vector no base64", R"({"key": ")" + std::string(PlatformManager::KeyName) + R"(", "iv": "!!"})", bundle,
         false, true, -1},
        {"damaged bundle", good.Manifest, "0123456789abcdef", true, true, -1},
    };
    for (const Case& c : cases) {
        PlatformGame game(server);
        Project project("Cached", 5);
        const Path folder = game.Test.ScratchFolder();
        if (c.Manifest)
            WriteTextFile(project.ManifestPath(folder), *c.Manifest);
        if (c.Bundle)
            WriteTextFile(project.DataPath(folder), *c.Bundle);
        EXPECT_EQ(project.LoadMetadata(folder), c.Loaded) << c.What;
        EXPECT_EQ(project.HasMetadata, c.Loaded) << c.What;
        EXPECT_EQ(FileExists(project.ManifestPath(folder)), c.Manifest && c.Kept) << c.What;
        EXPECT_EQ(FileExists(project.DataPath(folder)), c.Bundle && c.Kept) << c.What;
        // Starts at a value no case expects, so a callback that never runs fails the check. No
        // frames are run here: LoadProject has to call back before it returns.
        int code = 1;
        game.Platform.LoadProject(project, [&](int result) { code = result; });
        EXPECT_EQ(code, c.LoadCode) << c.What;
    }
}

TEST(Platform, ImagesAreDecoded)
{
    Image picture(3, 2, Color::White);
    PlatformStandIn server;
    server.Serve("/api/store/project/4/image", std::string(AsText(EncodePng(picture))));
    server.Serve("/api/store/project/5/image", "no picture");
    PlatformGame game(server);
    auto [code, image] = game.LoadImage(4);
    ASSERT_EQ(code, 0);
    // PNG is lossless, so the decoded picture must equal the one encoded.
    EXPECT_EQ(image, picture);
    // The reply arrives with success but cannot be decoded, which gives -1 and no image. Project 6
    // has no reply set, and its 404 is passed through.
    EXPECT_EQ(game.LoadImage(5).first, -1);
    EXPECT_EQ(game.LoadImage(5).second, std::nullopt);
    EXPECT_EQ(game.LoadImage(6).first, 404);
}

TEST(Platform, PlacesAndNames)
{
    const Project project("Name", 42);
    EXPECT_EQ(project.IconUrl("http://p"), "http://p/api/store/project/42/icon");
    EXPECT_EQ(project.ImageUrl("http://p"), "http://p/api/store/project/42/image");
    EXPECT_EQ(project.DownloadUrl("http://p"), "http://p/api/store/project/42/download");
    // The cache folder is named after the id alone, so projects that share a name do not share
    // files.
    EXPECT_EQ(project.ManifestPath("/d"), "/d/map_cache/42/manifest.json");
    EXPECT_EQ(project.DataPath("/d"), "/d/map_cache/42/bundle.data");
    EXPECT_EQ(project.IconPath("/d"), "/d/map_cache/42/icon");
    EXPECT_EQ(project.ImagePath("/d"), "/d/map_cache/42/image");
    // Only the exact lower-case endings .png and .jpg are removed. A name that is nothing but the
    // ending becomes empty, and "png" without its dot is left alone.
    for (const auto& [name, stripped] : std::vector<std::pair<std::string, std::string>>{
             {"a.png", "a"}, {"a.jpg", "a"}, {"a.PNG", "a.PNG"}, {"a.jpeg", "a.jpeg"}, {".png", ""}, {"png", "png"}})
        EXPECT_EQ(PlatformManager::StripImageExtension(name), stripped) << name;

    // Uses a bare scene because PlatformGame sets a URL at once, which would hide the default.
    TestScene test;
    PlatformManager& platform = test.Scene.Create("Platform").Add<PlatformManager>();
    EXPECT_EQ(platform.PlatformUrl(), PlatformManager::DefaultPlatformUrl);
    platform.SetPlatformUrl("http://stored");
    EXPECT_EQ(platform.ProjectListUrl(), "http://stored/api/store/project/list");
}

} // namespace
} // namespace ZEVO::Testing
