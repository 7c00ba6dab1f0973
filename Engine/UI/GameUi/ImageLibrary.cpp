// Decides where an image of a given name comes from, and fetches and keeps a level's remote images.

#include "Engine/UI/GameUi/ImageLibrary.h"

#include "Engine/Data/Shared/SharedData.h"
#include "Platform/Core/Files.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/Text.h"
#include "Platform/Graphics/Files/Image.h"
#include "Platform/Graphics/Resources/Sprite.h"
#include "Platform/Scene/Assets/Fields.h"

#include <algorithm>
#include <cctype>
#include <utility>

namespace ZEVO::Engine::UI {
namespace {

using namespace Platform;

// Resolves image names to sprites and brings a project's remote images into memory. FindImage
// answers from m_spriteCache and otherwise runs Search, which tries the declared sources through
// FindDeclared, then undeclared atlases, then the fallback finders. LoadRemoteImages fills
// m_remoteImageCache, which FindDeclared reads, first from files on disk and then by request.
// Remembered answers are not revised here when a source changes, so sources should be in place
// before names are asked for.
std::string EscapeQueryValue(std::string_view text)
{
    std::string escaped;
    for (const char character : text) {
        const auto byte = static_cast<unsigned char>(character);
        // The cast to an unsigned byte comes first because std::isalnum must not be given a
        // negative value, and the limit of 128 keeps the locale from accepting further letters.
        // Other bytes are escaped one by one: "a b" becomes "a%20b", and a two-byte UTF-8 letter
        // becomes two escapes.
        const bool plain = (byte < 128 && std::isalnum(byte)) || std::string_view("-._~").find(character) != text.npos;
        escaped += plain ? std::string(1, character) : fmt::format("%{:02X}", byte);
    }
    return escaped;
}

/// Each project has its own folder, so one project's image never stands in for another's of the same name.
Path CacheFolder(const RemoteImageSource& source, int projectId)
{
    // The numeric id is the folder name, so nothing from a script enters this part of the path.
    return Path(source.DataDirectory) / "remoteImages" / std::to_string(projectId);
}

/// Nothing for a name that is not a plain file name.
std::optional<Path> CacheFile(const RemoteImageSource& source, int projectId, const std::string& name)
{
    // Without a data directory nothing is kept on disk, and images come by request alone.
    if (source.DataDirectory.empty() || !IsPlainFileName(name))
        return std::nullopt;
    return JoinInside(CacheFolder(source, projectId), name);
}

/// What a remembered name counts toward `ImageLibrary::MaxRememberedNames`.
std::size_t EntriesOf(const std::string& name)
{
    // Long names weigh more, which bounds the memory that names take and not just their number:
    // 500 bytes count 1, and 2048 bytes count 1 + 2 = 3.
    return 1 + name.size() / 1024;
}

} // namespace

SpritePtr ImageLibrary::FindImage(const std::string& name)
{
    if (name.empty())
        return nullptr;
    // A stored null is an answer as well: a name that was missed once is not searched or warned of
    // again.
    if (const auto found = m_spriteCache.find(name); found != m_spriteCache.end())
        return found->second;
    const std::size_t entries = EntriesOf(name);
    // The subtraction is unsigned and relies on m_rememberedEntries never exceeding the maximum.
    // This check keeps that true, since a name is added only when it fits in what is left.
    if (entries > MaxRememberedNames - m_rememberedEntries) {
        // The exchange sets the flag and returns its old value, so the warning appears once per
        // library.
        if (!std::exchange(m_pastRememberedNames, true))
            Log::Warning("The HUD was asked for more than {} image names (each KiB of a name counted as one more), the "
                         "most that it remembers: {} and the names after it are looked up at each use, and a missing "
                         "one is not warned of.",
                         MaxRememberedNames, Log::Name(name));
        return Search(name, false);
    }
    m_rememberedEntries += entries;
    return m_spriteCache[name] = Search(name);
}

std::size_t ImageLibrary::RememberedEntries() const
{
    // Counts afresh from the cache, by the same measure that FindImage adds to its running total.
    std::size_t entries = 0;
    for (const auto& [name, sprite] : m_spriteCache)
        entries += EntriesOf(name);
    return entries;
}

// The first source with the name wins, so the order here is the precedence: LevelSprites, remote
// images, the two shared atlases, single added sprites, the level's atlases and last its loaded
// sprites. Only the last two need Level.
SpritePtr ImageLibrary::FindDeclared(const std::string& name) const
{
    if (SpritePtr sprite = LevelSprites ? LevelSprites(name) : nullptr)
        return sprite;
    if (const auto remote = m_remoteImageCache.find(name); remote != m_remoteImageCache.end())
        return remote->second;
    for (const auto& atlas : {InGameSpriteAtlas, BaseSpriteAtlas}) {
        if (SpritePtr sprite = atlas ? atlas->Find(name) : nullptr)
            return sprite;
    }
    for (const SpritePtr& sprite : AdditionalSprites) {
        if (sprite && sprite->Name == name)
            return sprite;
    }
    if (!Level)
        return nullptr;
    for (const auto& [atlasName, atlas] : Level->UsedAtlases) {
        if (SpritePtr sprite = atlas ? atlas->Find(name) : nullptr)
            return sprite;
    }
    const SpritePtr* own = Level->LoadedSprites.Find(name);
    return own ? *own : nullptr;
}

// With `warn` off the search gives the same result but logs neither of its warnings. FindImage
// uses that for names it does not remember, which would otherwise warn at each use.
SpritePtr ImageLibrary::Search(const std::string& name, bool warn) const
{
    if (SpritePtr sprite = FindDeclared(name))
        return sprite;
    // These atlases still serve the image, but with a warning that it is undeclared. They come
    // after all declared sources, so they cannot replace one of those.
    for (const auto& atlas : AdditionalSpriteAtlases) {
        if (SpritePtr sprite = atlas ? atlas->Find(name) : nullptr) {
            if (warn)
                Log::Warning(
                    "Used image \"{0}\" in atlas \"{1}\" but the atlas is not declared in trigger settings. Please "
                    "declare used atlases in trigger settings.",
                    Escaped(name), Escaped(atlas->Name));
            return sprite;
        }
    }
    for (const ImageFinder& finder : FallbackImageFinders) {
        if (SpritePtr sprite = finder(name))
            return sprite;
    }
    if (warn)
        Log::Warning(
            "Cannot find a sprite named \"{0}\". Please declare this asset in your code with ZEVO.Texture(\"{0}\").",
            Log::Name(name));
    return nullptr;
}

SpritePtr ImageLibrary::DecodeRemoteImage(const std::string& name, ByteSpan file)
{
    // Only std::runtime_error is turned into a logged null; other exceptions pass on to the
    // caller.
    try {
        const auto sprite = std::make_shared<Sprite>(std::make_shared<Texture>(DecodeImage(file)));
        sprite->Name = name;
        // Clamping keeps filtering at an edge from mixing in pixels of the opposite one.
        sprite->Texture->Wrap = TextureWrap::Clamp;
        return sprite;
    } catch (const std::runtime_error&) {
        Log::Error("Failed to convert remote image {} data bytes to image sprite.", Log::Name(name));
        return nullptr;
    }
}

// A name that was asked for in vain before its image arrived stays a miss for the level: answers are remembered.
// The file system's errors end the routine with their reason, and the callback is then not called.
Routine ImageLibrary::LoadRemoteImages(RemoteImageSource source, int projectId, std::vector<std::string> names,
                                       std::function<void(const std::vector<std::string>&)> callback)
{
    if (!source.DataDirectory.empty())
        std::filesystem::create_directories(CacheFolder(source, projectId));
    std::vector<std::string> loaded;
    for (const std::string& name : names) {
        const std::optional<Path> file = CacheFile(source, projectId, name);
        // Also skips a name listed twice once its first copy has loaded.
        if (m_remoteImageCache.contains(name) || !file || !FileExists(*file))
            continue;
        const Bytes bytes = ReadFile(*file);
        // Reading and decoding are put in separate frames, and a further wait follows each decoded
        // image, so that many stored files do not all burden one frame.
        co_await NextFrame();
        if (SpritePtr sprite = DecodeRemoteImage(name, bytes)) {
            m_remoteImageCache[name] = std::move(sprite);
            loaded.push_back(name);
            co_await NextFrame();
        }
    }
    // Takes up what the disk did not supply, including names that are no plain file name and
    // stored files that failed to decode.
    for (const std::string& name : names) {
        if (m_remoteImageCache.contains(name))
            continue;
        std::optional<Bytes> body;
        const std::string target =
            fmt::format("/api/public/project/{0}/remoteImage?key={1}", projectId, EscapeQueryValue(name));
        // With no Get set, an empty routine is awaited, the body stays unset and the name counts
        // as a failed fetch.
        Routine request = source.Get ? source.Get(target, body) : Routine();
        co_await request;
        if (!body) {
            if (m_failedFetches.Take())
                Log::Error("Failed to fetch remote image {}.", Log::Name(name));
        } else if (SpritePtr sprite = DecodeRemoteImage(name, *body)) {
            // Only a body that decoded is written, so a bad answer is not stored. It replaces a
            // stored file that could not be decoded.
            if (const std::optional<Path> file = CacheFile(source, projectId, name))
                WriteFile(*file, *body);
            m_remoteImageCache[name] = std::move(sprite);
            loaded.push_back(name);
        }
    }
    // Called once at the end, even when nothing was loaded.
    callback(loaded);
}

void ImageLibrary::Describe(Fields& fields)
{
    // Lists only the shared atlases and added sprites; neither cache is among them.
    fields.Add("InGameSpriteAtlas", InGameSpriteAtlas);
    fields.Add("BaseSpriteAtlas", BaseSpriteAtlas);
    fields.Add("AdditionalSprites", AdditionalSprites);
    fields.Add("AdditionalSpriteAtlases", AdditionalSpriteAtlases);
}

} // namespace ZEVO::Engine::UI
