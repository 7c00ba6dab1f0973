// Decides which project archives are taken (`CheckBundle`, `PlatformManager::DecodeProject`), how a token rides in an
// address and what the cache keeps; see PlatformManager.h.
#include "Game/Online/Projects/PlatformManager.h"

#include "Game/Online/OnlineTrust.h"
#include "Platform/Core/Json.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/Preferences.h"
#include "Platform/Core/Text.h"
#include "Platform/Graphics/Files/Image.h"
#include "Platform/Net/Archive.h"
#include "Platform/Net/Codecs.h"
#include "Platform/Net/Http.h"
#include "Platform/Scene/Scene.h"

#include <filesystem>

namespace ZEVO::Tolvane {

using namespace Platform;

// Lists the platform's projects, fetches their archives and pictures over HTTP, and judges whether
// a bundle, downloaded or cached, can be deciphered and unpacked. The public calls start routines
// that all rest on RequestBinary, which polls one transfer a frame and ends in a code and a body;
// RequestJson adds parsing to it, and FetchList adds the state of each project's cache. An outer
// routine waits for an inner one with co_await and finds the result in its own locals, which the
// inner callback has filled. Downloads and cached bundles meet in CheckBundle, which needs the
// vector from a manifest and the key of Tolvane2AesKey.
const std::string_view PlatformManager::DefaultPlatformUrl = ZEVO_PLATFORM_URL;
const std::string_view PlatformManager::Tolvane2AesKeyBase64 = ZEVO_PROJECT_KEY;
const std::string_view PlatformManager::KeyName = ZEVO_PROJECT_KEY_NAME;
const PlatformManager::User PlatformManager::User::UnknownUser{"<Unknown>", "<Unknown>", "<Unknown>"};

namespace {

// A manifest is a few lines; a bundle is a whole game, but a small archive must not unpack to any size.
constexpr std::size_t MaxManifestSize = std::size_t{1} << 20;
constexpr std::size_t MaxBundleSize = std::size_t{256} << 20;

// A missing member and one of another type look the same to the caller. An empty text is still a
// text, which is why ManifestVector tests for emptiness itself.
std::optional<std::string> TextMember(const Json& json, std::string_view key)
{
    const Json* const member = json.Find(key);
    if (!member || !member->IsString())
        return std::nullopt;
    return member->AsString();
}

/// The manifest's vector when it names this build's key, else none.
std::optional<std::string> ManifestVector(const Json& manifest)
{
    const std::optional<std::string> key = TextMember(manifest, "key");
    const std::optional<std::string> iv = TextMember(manifest, "iv");
    // The name is compared before anything is deciphered, so a bundle made for another key is
    // turned away by its manifest alone.
    if (!key || !iv || key->empty() || iv->empty() || *key != PlatformManager::KeyName)
        return std::nullopt;
    return iv;
}

/// Deciphers and unpacks a bundle to show that it is whole; what it holds is not kept.
void CheckBundle(ByteSpan bundle, ByteSpan iv)
{
    // Nothing is returned, so a failure can reach the callers only as an exception; LoadProject
    // and DecodeProject both catch it and answer -1. Deciphering comes first because the bundle
    // was compressed before it was encrypted.
    const Bytes decrypted = AesDecrypt({PlatformManager::Tolvane2AesKey(), Bytes(iv.begin(), iv.end())}, bundle);
    Log::Info("Data decrypted size: {}", decrypted.size());
    const Bytes uncompressed = Gunzip(decrypted, MaxBundleSize);
    Log::Info("Data uncompressed size: {}", uncompressed.size());
}

// With the token "abc", "x/list" becomes "x/list?token=abc" and "x/image?size=2" becomes
// "x/image?size=2&token=abc". Without a token the address comes back unchanged.
std::string WithToken(std::string url)
{
    // An address that has a query already, such as a level's remote image, takes the token as one more parameter
    // rather than into its last value.
    if (!PlatformConfiguration::ArcadeToken.empty())
        url += (url.find('?') == url.npos ? "?token=" : "&token=") + EscapeUriData(PlatformConfiguration::ArcadeToken);
    return url;
}

} // namespace

const Bytes& PlatformManager::Tolvane2AesKey()
{
    // Decoded once, at the first use. If the lambda throws, the static stays uninitialized and the
    // next call tries again, so a bad key fails each check of a bundle and not just the first.
    static const Bytes key = [] {
        Bytes decoded = FromBase64(Tolvane2AesKeyBase64);
        if (decoded.size() != 32)
            throw std::logic_error("The project key of this build is not 32 bytes of base64.");
        return decoded;
    }();
    return key;
}

PlatformManager::User PlatformManager::User::FromJson(const Json& json)
{
    return {TextMember(json, "name"), TextMember(json, "email"), TextMember(json, "displayName")};
}

PlatformManager::Project::Project(const Json& json) : Name(TextMember(json, "name"))
{
    // A fraction is cut off; a number beyond 32 bits names no project.
    if (const Json* const id = json.Find("id"); id && id->IsNumber()) {
        const double value = id->AsDouble();
        // The bounds lie one outside the 32-bit range and are themselves excluded, so 2147483647.9
        // is still cut to 2147483647, while 2147483648 leaves Id at 0. The test has to precede the
        // cast, which is undefined for a value that does not fit.
        if (value > -2147483649.0 && value < 2147483648.0)
            Id = static_cast<std::int32_t>(value);
    }
    if (const Json* const user = json.Find("user"))
        User = User::FromJson(*user);
}

std::vector<PlatformManager::Project> PlatformManager::Project::FromJsonList(const Json& array)
{
    std::vector<Project> projects;
    for (const Json& item : array.Items()) {
        // One bad item fails the whole list: the exception discards the projects read so far, and
        // FetchList answers -1.
        if (!item.IsObject())
            throw JsonError(fmt::format("A project is {}, not an object.", ToString(item.Type())));
        projects.emplace_back(item);
    }
    return projects;
}

// The parts are joined as they are, so platformUrl should not end in a slash. Id 7 gives
// platformUrl followed by "/api/store/project/7/icon".
std::string PlatformManager::Project::IconUrl(std::string_view platformUrl) const
{
    return fmt::format("{}/api/store/project/{}/icon", platformUrl, Id);
}

std::string PlatformManager::Project::ImageUrl(std::string_view platformUrl) const
{
    return fmt::format("{}/api/store/project/{}/image", platformUrl, Id);
}

std::string PlatformManager::Project::DownloadUrl(std::string_view platformUrl) const
{
    return fmt::format("{}/api/store/project/{}/download", platformUrl, Id);
}

// The folder depends on Id alone: project 7 uses "map_cache/7" under the data folder, whatever its
// name.
Path PlatformManager::Project::Path(const Platform::Path& dataFolder) const
{
    return dataFolder / "map_cache" / std::to_string(Id);
}

Path PlatformManager::Project::ManifestPath(const Platform::Path& dataFolder) const
{
    // Inside Project, Path is the method above and not the type, which has to be written
    // Platform::Path here.
    return Path(dataFolder) / "manifest.json";
}

Path PlatformManager::Project::DataPath(const Platform::Path& dataFolder) const
{
    return Path(dataFolder) / "bundle.data";
}

Path PlatformManager::Project::IconPath(const Platform::Path& dataFolder) const
{
    return Path(dataFolder) / "icon";
}

Path PlatformManager::Project::ImagePath(const Platform::Path& dataFolder) const
{
    return Path(dataFolder) / "image";
}

bool PlatformManager::Project::LoadMetadata(const Platform::Path& dataFolder)
{
    // Cleared first, so that every way out but the successful one leaves it false, even if an
    // earlier load had set it.
    HasMetadata = false;
    const Platform::Path manifestPath = ManifestPath(dataFolder), dataPath = DataPath(dataFolder);
    // One file without the other counts as no cache, and whichever exists is left in place.
    if (!FileExists(manifestPath) || !FileExists(dataPath))
        return false;
    try {
        const std::optional<std::string> iv = ManifestVector(Json::Parse(ReadTextFile(manifestPath)));
        if (!iv) {
            // Made for another build's key, so it can never be read here.
            std::filesystem::remove(manifestPath);
            std::filesystem::remove(dataPath);
            return false;
        }
        IV = FromBase64(*iv);
        // Set only once the vector is decoded: an exception on the way leaves the flag false.
        HasMetadata = true;
        return true;
    } catch (const std::exception& error) {
        Log::Error("The cache of project {} cannot be read: {}", Id, error.what());
        return false;
    }
}

std::string PlatformManager::PlatformUrl() const
{
    const auto& preferences = GetScene().Service<Preferences>();
    // The presence of the key decides, not its text, so an address stored as empty still replaces
    // the default.
    return preferences.HasKey(PlatformUrlStorageKey) ? preferences.GetString(PlatformUrlStorageKey)
                                                     : std::string(DefaultPlatformUrl);
}

void PlatformManager::SetPlatformUrl(std::string_view url)
{
    GetScene().Service<Preferences>().SetString(PlatformUrlStorageKey, url);
}

void PlatformManager::SetArcadeToken(std::string_view token, bool force)
{
    // After "A", a call with "B" changes nothing unless it is forced. Forcing an empty token
    // removes the old one, and WithToken then adds nothing.
    if (PlatformConfiguration::ArcadeToken.empty() || force)
        PlatformConfiguration::ArcadeToken = token;
}

void PlatformManager::FetchProjectList(ListCallback callback)
{
    StartRoutine(FetchList(std::move(callback)));
}

void PlatformManager::DownloadProject(const Project& project, CodeCallback callback)
{
    StartRoutine(Download(project, std::move(callback)));
}

void PlatformManager::LoadImage(const Project& project, ImageCallback callback)
{
    StartRoutine(FetchImage(project, std::move(callback)));
}

void PlatformManager::LoadProject(const Project& project, CodeCallback callback)
{
    int code = 0;
    try {
        // LoadProject does not read the manifest itself. It relies on an earlier LoadMetadata on
        // this very object, or on the one it was copied from, for the vector.
        if (project.IV.empty())
            throw std::runtime_error("its metadata was not loaded");
        CheckBundle(ReadFile(project.DataPath(DataFolder)), project.IV);
    } catch (const std::exception& error) {
        Log::Error("Project {} cannot be loaded: {}", project.Id, error.what());
        code = -1;
    }
    // Called outside the try block, so that an exception from the callback is not taken for a
    // failed load and the callback is not run a second time. It runs before LoadProject returns.
    callback(code);
}

// The project serves only the log lines; the verdict depends on the archive alone.
int PlatformManager::DecodeProject(const Project& project, ByteSpan archive)
{
    try {
        const Bytes manifestData = ExtractFromZip(archive, "manifest.json", MaxManifestSize);
        const Bytes bundle = ExtractFromZip(archive, "bundle.data", MaxBundleSize);
        Log::Info("Manifest file size: {}, bundle file size: {}", manifestData.size(), bundle.size());
        // An archive without either has nothing to play, whatever it holds besides.
        if (manifestData.empty() || bundle.empty()) {
            Log::Error("The archive of project {} lacks its manifest or its bundle.", project.Id);
            return -1;
        }
        const Json manifest = Json::Parse(AsText(manifestData));
        Log::Info("Manifest file: {}", manifest.Dump());
        const std::optional<std::string> iv = ManifestVector(manifest);
        if (!iv) {
            Log::Error("The manifest of project {} does not name this build's key.", project.Id);
            return -1;
        }
        CheckBundle(bundle, FromBase64(*iv));
        return 0;
    } catch (const std::exception& error) {
        Log::Error("The archive of project {} cannot be read: {}", project.Id, error.what());
        return -1;
    }
}

std::string PlatformManager::StripImageExtension(std::string_view name)
{
    // At most one extension goes: "a.png.jpg" becomes "a.png".
    if (name.ends_with(".png") || name.ends_with(".jpg"))
        name.remove_suffix(4);
    return std::string(name);
}

Routine PlatformManager::RequestBinary(std::string url, BinaryCallback callback)
{
    std::optional<HttpTransfer> transfer;
    transfer.emplace(HttpRequest{.Url = WithToken(std::move(url)), .CaFile = StoredCaFile(GetScene())});
    while (!transfer->Poll())
        co_await NextFrame();
    int code = 0;
    std::optional<Bytes> body;
    // A transport error is looked at before the status, which means something only if the server
    // answered. A 404 gives code 404 and no body, a 204 gives code 0. The body is set exactly when
    // the code is 0, and the callers dereference it on the strength of that.
    if (!transfer->Error().empty())
        code = -1;
    else if (const int status = transfer->Status(); status < 200 || status > 299)
        code = status;
    else
        body = transfer->Reply();
    // Ends the transfer before the callback runs, so that it is not held open for as long as the
    // callback takes.
    transfer.reset();
    callback(code, std::move(body));
}

Routine PlatformManager::RequestJson(std::string url, JsonCallback callback)
{
    int code = 0;
    std::optional<Bytes> body;
    // The lambda may capture locals by reference because they live in this routine's frame, which
    // stays suspended until the inner routine is done.
    co_await RequestBinary(std::move(url), [&](int c, std::optional<Bytes> b) {
        code = c;
        body = std::move(b);
    });
    if (code != 0)
        co_return callback(code, std::nullopt);
    std::optional<Json> json;
    try {
        // Thrown only to share the handler below, so that bad text and bad JSON are logged alike
        // and both give -1.
        if (!IsValidUtf8(AsText(*body)))
            throw std::runtime_error("The reply is not UTF-8 text.");
        json = Json::Parse(AsText(*body));
    } catch (const std::exception& error) {
        Log::Error("The platform's reply cannot be read: {}", error.what());
        co_return callback(-1, std::nullopt);
    }
    callback(0, std::move(json));
}

Routine PlatformManager::FetchList(ListCallback callback)
{
    int code = 0;
    std::optional<Json> reply;
    co_await RequestJson(ProjectListUrl(), [&](int c, std::optional<Json> json) {
        code = c;
        reply = std::move(json);
    });
    if (code != 0)
        co_return callback(code, std::nullopt);
    std::vector<Project> projects;
    try {
        projects = Project::FromJsonList(reply->At("results"));
    } catch (const std::exception& error) {
        Log::Error("The project list cannot be read: {}", error.what());
        co_return callback(-1, std::nullopt);
    }
    for (Project& project : projects) {
        // This reads the disk for every listed project in the frame of the reply. It also deletes
        // the caches among them that were made for another key.
        const bool has = project.LoadMetadata(DataFolder);
        Log::Info("Project {} {} metadata.", project.Name.value_or(""), has ? "has" : "has not");
    }
    callback(0, std::move(projects));
}

// The project is taken by value: the routine goes on after DownloadProject has returned, when a
// reference to the caller's project might dangle.
Routine PlatformManager::Download(Project project, CodeCallback callback)
{
    const std::string name = project.Name.value_or("");
    Log::Info("Start downloading data for {}", name);
    int code = 0;
    std::optional<Bytes> archive;
    co_await RequestBinary(project.DownloadUrl(PlatformUrl()), [&](int c, std::optional<Bytes> body) {
        code = c;
        archive = std::move(body);
    });
    Log::Info("Downloading {} returns {} and {} bytes", name, code, archive ? archive->size() : 0);
    // An HTTP error such as 404 is passed on unchanged. The archive is dereferenced only for code
    // 0, and DecodeProject then settles the answer, 0 or -1.
    callback(code != 0 ? code : DecodeProject(project, *archive));
}

Routine PlatformManager::FetchImage(Project project, ImageCallback callback)
{
    int code = 0;
    std::optional<Bytes> file;
    co_await RequestBinary(project.ImageUrl(PlatformUrl()), [&](int c, std::optional<Bytes> body) {
        code = c;
        file = std::move(body);
    });
    if (code != 0)
        co_return callback(code, std::nullopt);
    std::optional<Image> image;
    try {
        // An answer with a good status can still hold no readable picture; that ends as -1, like a
        // network failure.
        image = DecodeImage(*file);
    } catch (const std::exception& error) {
        Log::Error("The image of project {} cannot be decoded: {}", project.Id, error.what());
        co_return callback(-1, std::nullopt);
    }
    callback(0, std::move(image));
}

} // namespace ZEVO::Tolvane
