#pragma once

// The project platform's client (`PlatformManager`, with its `Project` and `User`): the list, downloads, images and the
// cached projects.

#include "Platform/Core/Bytes.h"
#include "Platform/Core/Files.h"
#include "Platform/Core/Routine.h"
#include "Platform/Scene/Component.h"

#include <any>
#include <functional>
#include <optional>

namespace ZEVO::Platform {
class Json;
struct Image;
} // namespace ZEVO::Platform

namespace ZEVO::Tolvane {

/// What every request to the project platform carries.
struct PlatformConfiguration {
    /// Given by the link that started the program; when it is not empty, requests end in "?token=" and it, escaped
    /// ("&token=" for an address that has a query).
    static inline std::string ArcadeToken;
};

/// Talks to the project platform, the web server that lists the games that players make and serves their archives
/// and pictures. Each request is a GET that runs as a routine of this component, one step a frame, and ends in one
/// callback on the main thread, with 0 for success, -1 for a network failure or a reply, archive or cache that cannot
/// be read, or the HTTP status of a server that answered with an error. Nothing is thrown to the caller, and nothing is
/// retried.
class PlatformManager final : public Platform::Component {
public:
    static constexpr std::string_view PlatformUrlStorageKey = "PlatformUrl";
    /// The build's platform server, used until another is stored.
    static const std::string_view DefaultPlatformUrl;
    /// The build's key of project bundles, 32 bytes as base64 text.
    static const std::string_view Tolvane2AesKeyBase64;
    /// What a project's manifest must name as its key.
    static const std::string_view KeyName;
    static const Platform::Bytes& Tolvane2AesKey();

    struct User {
        std::optional<std::string> Name, Email, DisplayName;

        /// Members that are missing or not texts stay absent.
        static User FromJson(const Platform::Json& json);
        static const User UnknownUser;
    };

    /// A project of the platform, and where its files are on the server and on the device.
    struct Project {
        /// "id" (0 when it is missing or no number), "name" (absent when it is no text) and "user" (`UnknownUser` when
        /// it is missing).
        explicit Project(const Platform::Json& json);
        Project(std::string name, std::int32_t id) : Id(id), Name(std::move(name)) {}

        /// Throws `Platform::JsonError` for something that is no array, or holds something that is no object.
        static std::vector<Project> FromJsonList(const Platform::Json& array);

        std::int32_t Id = 0;
        std::optional<std::string> Name;
        PlatformManager::User User = PlatformManager::User::UnknownUser;
        /// Both are set by `LoadMetadata`.
        bool HasMetadata = false;
        Platform::Bytes IV;
        /// A slot for what a project's bundle holds once something plays it. This build only checks bundles, so
        /// nothing fills it and it stays empty.
        std::any BundleData;

        std::string IconUrl(std::string_view platformUrl) const;
        std::string ImageUrl(std::string_view platformUrl) const;
        std::string DownloadUrl(std::string_view platformUrl) const;
        // The project's cache, in the persistent data folder. Nothing here writes it.
        Platform::Path Path(const Platform::Path& dataFolder) const;
        Platform::Path ManifestPath(const Platform::Path& dataFolder) const;
        Platform::Path DataPath(const Platform::Path& dataFolder) const;
        Platform::Path IconPath(const Platform::Path& dataFolder) const;
        Platform::Path ImagePath(const Platform::Path& dataFolder) const;

        /// Reads the cached manifest's vector. A manifest that names another key is deleted with its bundle; one that
        /// cannot be read is logged and kept.
        bool LoadMetadata(const Platform::Path& dataFolder);
    };

    using CodeCallback = std::function<void(int code)>;
    using ListCallback = std::function<void(int code, std::optional<std::vector<Project>>)>;
    using ImageCallback = std::function<void(int code, std::optional<Platform::Image>)>;
    using JsonCallback = std::function<void(int code, std::optional<Platform::Json>)>;
    using BinaryCallback = std::function<void(int code, std::optional<Platform::Bytes>)>;

    /// Holds the project caches. The program sets it before the first request.
    Platform::Path DataFolder;

    /// The stored "PlatformUrl", or the build's. Setting it stores it.
    std::string PlatformUrl() const;
    void SetPlatformUrl(std::string_view url);
    std::string ProjectListUrl() const { return PlatformUrl() + "/api/store/project/list"; }

    void Initialize() { m_initialized = true; }
    bool IsInitialized() const { return m_initialized; }
    /// Keeps a token that is already set, unless `force`.
    static void SetArcadeToken(std::string_view token, bool force);

    /// Each of these starts its request and returns at once.
    void FetchProjectList(ListCallback callback);
    /// Downloads the archive and checks that it deciphers and unpacks; nothing of it is kept on the device.
    void DownloadProject(const Project& project, CodeCallback callback);
    /// Checks that the cached bundle deciphers and unpacks, in the frame of the call.
    void LoadProject(const Project& project, CodeCallback callback);
    void LoadImage(const Project& project, ImageCallback callback);
    void GetJson(std::string url, JsonCallback callback)
    {
        StartRoutine(RequestJson(std::move(url), std::move(callback)));
    }
    void GetBinary(std::string url, BinaryCallback callback)
    {
        StartRoutine(RequestBinary(std::move(url), std::move(callback)));
    }

    /// Whether an archive holds a manifest that names this build's key and a bundle that deciphers and unpacks: 0 if
    /// so, else -1. The reason is logged.
    static int DecodeProject(const Project& project, Platform::ByteSpan archive);

    // This build checks projects but has nothing that plays or dumps their bundles: playing a level reports that it
    // was started, playing a whole project that it was not, and dumping does nothing.
    bool PlayProjectLevel(const Project&, std::string_view, std::string_view) { return true; }
    bool PlayProject(const Project&, std::string_view) { return false; }
    void DumpProject(const Project&) {}
    void DumpProjectToPath(const Project&, const Platform::Path&, bool) {}

    /// "a.png" and "a.jpg" lose their extension; anything else, "a.PNG" included, stays as it is.
    static std::string StripImageExtension(std::string_view name);

private:
    Platform::Routine RequestBinary(std::string url, BinaryCallback callback);
    Platform::Routine RequestJson(std::string url, JsonCallback callback);
    Platform::Routine FetchList(ListCallback callback);
    Platform::Routine Download(Project project, CodeCallback callback);
    Platform::Routine FetchImage(Project project, ImageCallback callback);

    bool m_initialized = false;
};

} // namespace ZEVO::Tolvane
