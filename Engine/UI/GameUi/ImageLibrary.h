#pragma once

// The images that the interface finds by name, and a level's remote images.

#include "Engine/UI/GameUi/Frames/Forward.h"
#include "Platform/Core/Bytes.h"
#include "Platform/Core/LogBudget.h"
#include "Platform/Core/Routine.h"

#include <map>

namespace ZEVO::Platform {
class Fields;
class SpriteAtlas;
} // namespace ZEVO::Platform

namespace ZEVO::Engine::Data {
class SharedData;
}

namespace ZEVO::Engine::UI {

/// Where a project's remote images come from.
struct RemoteImageSource {
    /// The app's persistent data folder, in which "remoteImages" keeps what was downloaded, a folder for each project.
    std::string DataDirectory;
    /// An HTTP GET of a path and query on the project platform. Leaves `body` empty when the request fails.
    std::function<Platform::Routine(std::string target, std::optional<Platform::Bytes>& body)> Get;
};

/// Finds the sprite for a name, among the level's images and the HUD's own.
class ImageLibrary {
public:
    using ImageFinder = std::function<SpritePtr(const std::string& name)>;

    // The sources, in the order in which they are asked. Downloaded images come second.

    /// The sprites that the level's renderers have loaded.
    ImageFinder LevelSprites;
    std::shared_ptr<Platform::SpriteAtlas> InGameSpriteAtlas, BaseSpriteAtlas;
    std::vector<SpritePtr> AdditionalSprites;
    /// Its declared atlases, then its own images.
    const Data::SharedData* Level = nullptr;
    /// A level ought to declare these before it uses them, and is warned.
    std::vector<std::shared_ptr<Platform::SpriteAtlas>> AdditionalSpriteAtlases;
    std::vector<ImageFinder> FallbackImageFinders;

    /// The names whose answers `FindImage` remembers, each counted as one and each KiB of it as one more. Scripts name
    /// the images (`SetFrameImage`, bound image expressions), and a loop of new names made the library keep every one:
    /// 3.6 GB of 100 KB names. A level names a few hundred images.
    static constexpr std::size_t MaxRememberedNames = 10'000;

    /// Null for an empty or unknown name. Each answer is remembered, so a name is warned of once, while the names stay
    /// within `MaxRememberedNames`; a name past them is looked up again at each call, and a miss is not warned of (the
    /// first such name is logged).
    SpritePtr FindImage(const std::string& name);
    /// What the remembered names count toward `MaxRememberedNames`, counted from the names that are held.
    std::size_t RememberedEntries() const;

    static constexpr int ReportedFailedFetches = 10;

    /// Loads the images that this level does not have yet, from the disk or else the network, and calls back with their
    /// names. One that fails is left out, and logged the first `ReportedFailedFetches` times: a script may ask again in
    /// every frame.
    Platform::Routine LoadRemoteImages(RemoteImageSource source, int projectId, std::vector<std::string> names,
                                       std::function<void(const std::vector<std::string>&)> callback);

    void Describe(Platform::Fields& fields);

private:
    SpritePtr FindDeclared(const std::string& name) const;
    /// `warn`: whether a miss is warned of.
    SpritePtr Search(const std::string& name, bool warn = true) const;
    /// Null, with the error logged, for bytes that are no image.
    static SpritePtr DecodeRemoteImage(const std::string& name, Platform::ByteSpan file);

    std::map<std::string, SpritePtr> m_spriteCache, m_remoteImageCache;
    /// What `m_spriteCache` counts under `MaxRememberedNames`.
    std::size_t m_rememberedEntries = 0;
    bool m_pastRememberedNames = false;
    Platform::LogBudget m_failedFetches{
        ReportedFailedFetches, Platform::LogLevel::Warning,
        fmt::format("More than {} remote images failed to be fetched; the others are not reported.",
                    ReportedFailedFetches)};
};

} // namespace ZEVO::Engine::UI
