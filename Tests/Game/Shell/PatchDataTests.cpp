/*
 * Tests how the game fetches a patch at launch, unpacks it, applies it and keeps it in an
 * encrypted cache for the next start. The tests write a server address into the preferences,
 * create the kernel, and run its patch routine frame by frame against a small HTTP or HTTPS server
 * on loopback. They then compare the kernel's patch files and version, the cache file and the
 * requests the server received. Failures must leave the earlier state as it was, and a slow server
 * may hold up the launch only for a set time.
 */
#include "Engine/Player/ZEVOPlayer.h"
#include "Engine/Proto/Wire.h"
#include "Game/Proto/patch_data.pb.h"
#include "Game/Shell/Kernel/App.h"
#include "Game/Shell/Kernel/GameKernel.h"
#include "Game/Shell/Kernel/ShellSettings.h"
#include "Platform/Core/Files.h"
#include "Platform/Core/Preferences.h"
#include "Platform/Net/Codecs.h"
#include "Platform/Scene/Localization.h"
#include "Tests/Platform/Core/Support/LogCapture.h"
#include "Tests/Platform/Scene/Support/TestScene.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509v3.h>

#include <thread>

namespace ZEVO::Tolvane {
namespace {

using namespace Platform;
using zevo::tolvane::proto::PatchDataRequest;
using zevo::tolvane::proto::PatchDataResponse;

/// Answers "/patch" on loopback with what the test sets, or not at all while `Silent` holds.
struct PatchServer {
    // Binding comes first, so the port is known when `Url` is made. The constructor then waits
    // until the server is running, since a stop that came earlier would have no effect and the
    // thread would listen on.
    PatchServer()
    {
        Server.Post("/patch", [this](const httplib::Request& request, httplib::Response& response) {
            // The request is recorded before the wait, so even a silent server has it on file. The
            // wait gives the mutex up, which lets the destructor lift `Silent`.
            std::unique_lock lock(Mutex);
            Requests.push_back(Engine::Proto::Decode<PatchDataRequest>(AsBytes(request.body)));
            Released.wait(lock, [this] { return !Silent; });
            response.set_content(Answer, "application/x-protobuf");
            response.status = Status;
        });
        Url = "http://127.0.0.1:" + std::to_string(Server.bind_to_any_port("127.0.0.1"));
        Thread = std::jthread([this] { Server.listen_after_bind(); });
        while (!Server.is_running())
            std::this_thread::yield();
    }

    // A handler that still waits would keep the server from finishing and its thread from being
    // joined. Silence is therefore lifted and the handler woken before the server is stopped.
    ~PatchServer()
    {
        {
            const std::scoped_lock lock(Mutex);
            Silent = false;
        }
        Released.notify_all();
        Server.stop();
    }

    httplib::Server Server;
    std::mutex Mutex;
    std::condition_variable Released;
    bool Silent = false;
    std::string Answer;
    int Status = 200;
    std::vector<PatchDataRequest> Requests;
    std::string Url;
    // Declared last so that it is destroyed first: its destructor joins the thread while the
    // server, the mutex and the answer still exist.
    std::jthread Thread;
};

PatchDataResponse::PatchFile File(std::string name, std::string data)
{
    PatchDataResponse::PatchFile file;
    file.set_name(std::move(name));
    file.set_data(std::move(data));
    return file;
}

/// A gzipped answer: one file of its own, and three more in its payload.
std::string GzipAnswer(std::string version)
{
    // The payload is itself an encoded `PatchDataResponse` that holds three files. With the one
    // file placed directly in the answer, an applied patch has 1 + 3 = 4 files.
    PatchDataResponse inner;
    for (const char* name : {"Lua/Main.lua", "Lua/Home.lua", "Assets/Bundles/Data/Map.bytes"})
        *inner.add_files() = File(name, std::string("new ") + name);
    PatchDataResponse answer;
    // The answer names the version of the running application as the client version it is meant
    // for.
    answer.set_client_version(ApplicationVersion());
    answer.set_patch_version(std::move(version));
    answer.set_use_gzip(true);
    *answer.add_files() = File("Levels/Sample/data.bytes", "level");
    const Bytes payload = Gzip(Engine::Proto::Encode(inner));
    answer.set_gzip_payload(std::string(AsText(payload)));
    return answer.SerializeAsString();
}

// Gives each test its own scene with a scratch data folder, so the patch cache of one test is not
// seen by another. `Versions` collects what the patch routine reports to its callback.
class PatchData : public testing::Test {
protected:
    PatchData()
    {
        // Clears an app instance that an earlier test in the same process may have left.
        App::SetInstance(nullptr);
        Engine::Player::PlayerServices::Of(Game.Scene).DataDirectory = Game.ScratchFolder();
    }

    // The address is stored before the kernel is created. A test that needs a second kernel after
    // the first destroys the first one beforehand, because the kernel is a singleton.
    GameKernel& StartKernel(const std::string& server)
    {
        Game.Scene.Service<Preferences>().SetString(ShellSettings::ServerAddressKey, server);
        return MonoSingleton<GameKernel>::Create(Game.Scene);
    }

    /// Runs frames of a tenth of a second until the wait for the patch has ended; gives their number.
    int WaitForPatch(GameKernel& kernel)
    {
        // The routine is stepped by hand, outside the kernel, and each step that is not the last
        // is followed by one frame. The first argument allows one second, so with frames of 0.1
        // seconds a full wait counts 10. The limit of 100 frames ends a wait that would not stop.
        Routine wait = kernel.DownloadPatchData(1, [this](const std::string& version) { Versions.push_back(version); });
        int frames = 0;
        for (; wait.Step() && frames < 100; ++frames)
            Game.RunFrames(1, 0.1);
        return frames;
    }

    /// Until the patch routine's answer has been handled.
    void FinishPatch(GameKernel& kernel)
    {
        // The routine's second callback sets this flag, and the loop below runs until then. Unlike
        // `WaitForPatch`, this goes through `StartRoutine`, so the kernel itself drives the
        // routine as frames pass.
        bool complete = false;
        kernel.StartRoutine(kernel.DoPatchData([this](const std::string& version) { Versions.push_back(version); },
                                               [&] { complete = true; }));
        // The transfer gets on in the background; give it the real time it takes.
        for (int frame = 0; !complete && frame < 20000; ++frame) {
            Game.RunFrames(1, 0.01);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // A failed assertion leaves only this helper; the test that called it carries on.
        ASSERT_TRUE(complete);
    }

    // Lies in the data directory set by the constructor, which is where the kernel keeps its
    // cache.
    Path CacheFile() const { return Game.ScratchFolder() / "patch.dat"; }

    Testing::TestScene Game;
    std::vector<std::string> Versions;
};

TEST_F(PatchData, AGzippedPatchIsAppliedCachedAndHoldsOnTheNextStartOffline)
{
    PatchServer server;
    server.Answer = GzipAnswer("7");
    {
        GameKernel& kernel = StartKernel(server.Url);
        FinishPatch(kernel);
        // One file from the answer itself and three from its gzipped payload.
        EXPECT_EQ(kernel.PatchFiles().size(), 4U);
        EXPECT_EQ(AsText(kernel.PatchFiles().At("Lua/Main.lua")), "new Lua/Main.lua");
        EXPECT_EQ(kernel.PatchVersion(), "7");
        ASSERT_EQ(server.Requests.size(), 1U);
        // Nothing has been applied yet, so the request names no patch version. Once a patch is in
        // place, later requests do carry one.
        EXPECT_FALSE(server.Requests[0].has_patch_version());
        EXPECT_EQ(server.Requests[0].language(), "English");
        kernel.Object().DestroyNow();
    }

    // The cache holds the normalised patch: nothing is left to unpack.
    const PatchDataResponse cached = Engine::Proto::Decode<PatchDataResponse>(
        AesDecrypt(ShellSettings::PatchCacheKey(Game.Scene.Service<Preferences>()), ReadFile(CacheFile()), true));
    EXPECT_FALSE(cached.use_gzip());
    EXPECT_EQ(cached.files_size(), 4);

    // Cleared so that the "7" expected below can only come from the second start.
    Versions.clear();
    // Nothing is expected to answer at this address, so the files and the version must come from
    // the cache file the first kernel wrote.
    GameKernel& offline = StartKernel("http://127.0.0.1:9");
    FinishPatch(offline);
    EXPECT_EQ(offline.PatchFiles().size(), 4U);
    EXPECT_EQ(Versions, std::vector<std::string>{"7"});
}

TEST(PatchLanguage, TextsAreImportedOnlyForTheStoredLanguage)
{
    struct Case {
        const char* Stored;
        const char* Text;
        const char* Asked;
    };
    // Without a stored language the request says "English", but nothing is stored to match the patch's language.
    PatchServer server;
    // The patch in the loop is always for English. It may replace the text only where "English" is
    // stored; with "German" stored the request asks for German, and the English text stays as it
    // was.
    for (const Case c : {Case{nullptr, "built-in", "English"}, Case{"", "built-in", "English"},
                         Case{"English", "patched", "English"}, Case{"German", "built-in", "German"}}) {
        Testing::TestScene game;
        Engine::Player::PlayerServices::Of(game.Scene).DataDirectory = game.ScratchFolder();
        Preferences& preferences = game.Scene.Service<Preferences>();
        preferences.SetString(ShellSettings::ServerAddressKey, server.Url);
        if (c.Stored)
            preferences.SetString(Localization::PreferenceKey, c.Stored);
        GameKernel& kernel = MonoSingleton<GameKernel>::Create(game.Scene);
        // The languages have to be loaded before the patch, since the patch changes texts of a
        // language source that already exists.
        for (Routine load = kernel.LoadLanguage(nullptr); load.Step();)
            game.RunFrames(1, 0.1);
        LanguageSource* source = kernel.LoadedLanguageSource();
        ASSERT_NE(source, nullptr);
        std::shared_ptr<Language> english;
        for (const std::shared_ptr<Language>& language : source->Languages)
            if (language->Name == "English")
                english = language;
        ASSERT_NE(english, nullptr);
        // Puts a known text in place, so it shows afterwards whether the patch replaced it.
        english->Terms.Texts.Set("Probe", "built-in");

        PatchDataResponse answer;
        answer.set_patch_language("English");
        answer.set_patch_language_file(R"({ "Probe": "patched" })");
        server.Answer = answer.SerializeAsString();
        bool complete = false;
        // The version callback is left null here; only the completion matters.
        kernel.StartRoutine(kernel.DoPatchData(nullptr, [&] { complete = true; }));
        for (int frame = 0; !complete && frame < 20000; ++frame) {
            game.RunFrames(1, 0.01);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        EXPECT_EQ(*english->Terms.Texts.Find("Probe"), c.Text) << (c.Stored ? c.Stored : "none stored");
        EXPECT_EQ(server.Requests.back().language(), c.Asked) << (c.Stored ? c.Stored : "none stored");
        // The kernel is a singleton, so it has to be gone before its scene ends and the next case
        // creates another.
        kernel.Object().DestroyNow();
    }
}

TEST_F(PatchData, ASilentServerDelaysTheLaunchByOneSecondOfFrameTime)
{
    PatchServer server;
    server.Silent = true;
    GameKernel& kernel = StartKernel(server.Url);
    // Ten frames of 0.1 seconds make up the one second allowed. The limit counts frame time, so
    // the result does not depend on how fast the test runs.
    EXPECT_EQ(WaitForPatch(kernel), 10);
    EXPECT_TRUE(kernel.PatchFiles().empty());
    EXPECT_FALSE(kernel.PatchVersion());
}

TEST_F(PatchData, ADamagedCacheIsDroppedAndTheLaunchGoesOn)
{
    // Written before the kernel starts, so this is the cache the launch finds.
    WriteFile(CacheFile(), AsBytes("not a patch"));
    GameKernel& kernel = StartKernel("");
    // The wait ends on its first step, before any frame has run.
    EXPECT_EQ(WaitForPatch(kernel), 0);
    EXPECT_TRUE(kernel.PatchFiles().empty());
    EXPECT_FALSE(FileExists(CacheFile()));
}

TEST_F(PatchData, AnAnswerWithAPartThatDoesNotUnpackIsRejectedWholeAndTheCacheStays)
{
    PatchServer server;
    server.Answer = GzipAnswer("7");
    GameKernel& kernel = StartKernel(server.Url);
    FinishPatch(kernel);
    const Bytes cache = ReadFile(CacheFile());

    PatchDataResponse broken;
    // Starts from a valid answer and spoils only the language part. The files would still unpack,
    // so keeping version 7 shows that nothing is applied unless every part can be read.
    broken.ParseFromString(GzipAnswer("8"));
    broken.set_patch_language("English");
    broken.set_patch_language_file("not gzip");
    server.Answer = broken.SerializeAsString();
    FinishPatch(kernel);
    EXPECT_EQ(kernel.PatchVersion(), "7");
    EXPECT_EQ(ReadFile(CacheFile()), cache);
    // The second request names the version in use, which the server can compare with what it has.
    EXPECT_EQ(server.Requests.back().patch_version(), "7");

    // Two parts that unpack to more than any real patch together, each small enough alone.
    PatchDataResponse huge;
    huge.ParseFromString(GzipAnswer("9"));
    // The sizes are 40 MiB here and 30 MiB for the language file, 70 MiB together. Each is one
    // repeated byte, so the compressed answer stays small and only the sum of the unpacked sizes
    // can be the reason to refuse it.
    PatchDataResponse inner;
    *inner.add_files() = File("big", std::string(std::size_t{40} << 20, 'x'));
    huge.set_gzip_payload(std::string(AsText(Gzip(Engine::Proto::Encode(inner)))));
    huge.set_patch_language("English");
    huge.set_patch_language_file(std::string(AsText(Gzip(Bytes(std::size_t{30} << 20, 'y')))));
    server.Answer = huge.SerializeAsString();
    FinishPatch(kernel);
    EXPECT_EQ(kernel.PatchVersion(), "7");
    EXPECT_EQ(ReadFile(CacheFile()), cache);
}

TEST_F(PatchData, OnlyASuccessfulReplyCarriesAPatch)
{
    PatchServer server;
    server.Answer = GzipAnswer("7");
    // The body is a valid patch each time, so the status alone decides. A redirect counts as a
    // failure just as an error does.
    for (const int status : {302, 404, 500}) {
        server.Status = status;
        GameKernel& kernel = StartKernel(server.Url);
        // The capture starts after the kernel, so only messages of the patch routine count, and
        // there must be exactly one error.
        const Testing::LogCapture log;
        FinishPatch(kernel);
        EXPECT_TRUE(kernel.PatchFiles().empty()) << status;
        EXPECT_FALSE(FileExists(CacheFile())) << status;
        EXPECT_EQ(log.Errors, std::vector<std::string>{"Download patch network error!"}) << status;
        kernel.Object().DestroyNow();
    }
}

/// A certificate of its own for 127.0.0.1, written as PEM files.
struct LoopbackCertificate {
    explicit LoopbackCertificate(const Path& folder)
        : Certificate(folder / "loopback.crt"), Key(folder / "loopback.key")
    {
        EVP_PKEY* key = EVP_RSA_gen(2048);
        X509* x509 = X509_new();
        ASN1_INTEGER_set(X509_get_serialNumber(x509), 1);
        // The certificate is valid from one hour before now to one hour after, 3600 seconds each
        // way, which leaves room for small clock differences.
        X509_gmtime_adj(X509_getm_notBefore(x509), -3600);
        X509_gmtime_adj(X509_getm_notAfter(x509), 3600);
        X509_set_pubkey(x509, key);
        X509_NAME* name = X509_get_subject_name(x509);
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1,
                                   -1, 0);
        // Issuer and subject are the same name, so the certificate is its own authority and can
        // serve as the CA file.
        X509_set_issuer_name(x509, name);
        X509V3_CTX context;
        X509V3_set_ctx_nodb(&context);
        X509V3_set_ctx(&context, x509, x509, nullptr, nullptr, 0);
        // The client connects to an address and not to a host name, so the address has to stand in
        // the alternative names. The second extension marks the certificate as an authority.
        for (const char* extension : {"IP:127.0.0.1", "critical,CA:TRUE"}) {
            const int id = std::string_view(extension).starts_with("IP") ? NID_subject_alt_name : NID_basic_constraints;
            X509_EXTENSION* made = X509V3_EXT_conf_nid(nullptr, &context, id, extension);
            // The certificate takes a copy of the extension, so the original still has to be
            // freed.
            X509_add_ext(x509, made, -1);
            X509_EXTENSION_free(made);
        }
        // Signing comes after the names, the dates and the extensions, because the signature
        // covers them all; a later change would make it invalid.
        X509_sign(x509, key, EVP_sha256());
        FILE* file = std::fopen(Certificate.c_str(), "w");
        PEM_write_X509(file, x509);
        std::fclose(file);
        file = std::fopen(Key.c_str(), "w");
        // Without a cipher the key is written unencrypted, so the server can load it without a
        // password.
        PEM_write_PrivateKey(file, key, nullptr, nullptr, 0, nullptr, nullptr);
        std::fclose(file);
        X509_free(x509);
        EVP_PKEY_free(key);
    }

    Path Certificate;
    Path Key;
};

TEST_F(PatchData, APatchOverHttpsNeedsACertificateThatLeadsToTheSetCaFile)
{
    const LoopbackCertificate certificate(Game.ScratchFolder());
    httplib::SSLServer server(certificate.Certificate.c_str(), certificate.Key.c_str());
    server.Post("/patch", [](const httplib::Request&, httplib::Response& response) {
        response.set_content(GzipAnswer("9"), "application/x-protobuf");
    });
    const int port = server.bind_to_any_port("127.0.0.1");
    std::jthread thread([&] { server.listen_after_bind(); });
    while (!server.is_running())
        std::this_thread::yield();

    // The kernel is created once and used for both attempts; only the preference for the CA file
    // changes between them.
    GameKernel& kernel = StartKernel("https://127.0.0.1:" + std::to_string(port));
    // Not trusted: the system's certificates do not know this one.
    FinishPatch(kernel);
    EXPECT_FALSE(kernel.PatchVersion());
    EXPECT_FALSE(FileExists(CacheFile()));

    // Setting the preference is enough for the next request: it is read again each time, not just
    // when the kernel starts.
    Game.Scene.Service<Preferences>().SetString(ShellSettings::CaFileKey, certificate.Certificate.string());
    FinishPatch(kernel);
    EXPECT_EQ(kernel.PatchVersion(), "9");
    EXPECT_TRUE(FileExists(CacheFile()));
    // The thread is joined when it goes out of scope, and that join would not end while the server
    // still listens.
    server.stop();
}

TEST(PatchSources, OnlyVerifiedHttpsOrLoopbackMayCarryCode)
{
    struct Case {
        const char* Url;
        bool Trusted;
    };
    for (const Case c : {Case{"https://patches.example/patch", true}, Case{"http://127.0.0.1:8080/patch", true},
                         Case{"http://localhost/patch", true}, Case{"http://[::1]:80/patch", true},
                         Case{"http://patches.example/patch", false}, Case{"http://127.0.0.1@evil.example/", false},
                         Case{"http://localhost.evil.example/", false}, Case{"ftp://127.0.0.1/patch", false},
                         Case{"http://127.0.0.1.evil.example/", false}, Case{"http://127.9.8.7/patch", true}})
        EXPECT_EQ(ShellSettings::IsTrustedForCode(c.Url), c.Trusted) << c.Url;
}

TEST(ServerAddress, JoinsWithExactlyOneSlash)
{
    // Slashes at the end of the base and at the start of the path are all dropped before one is
    // put between them, so "//" and "/" together still give a single slash.
    EXPECT_EQ(GameKernel::CombineUrl("https://a.example//", "/patch"), "https://a.example/patch");
    EXPECT_EQ(GameKernel::CombineUrl("https://a.example", "patch"), "https://a.example/patch");
    Preferences preferences;
    EXPECT_EQ(GameKernel::GetServerAddress(preferences), "");
    preferences.SetString(ShellSettings::ServerAddressKey, "https://b.example/");
    // Without a path the address comes back as it was stored, with its slash at the end; joining
    // happens only when a path is given.
    EXPECT_EQ(GameKernel::GetServerAddress(preferences), "https://b.example/");
    EXPECT_EQ(GameKernel::GetServerAddress(preferences, "patch"), "https://b.example/patch");
}

} // namespace
} // namespace ZEVO::Tolvane
