// Decides which of a module's assets load and from where, how an image becomes a sprite, and where a default
// `X.png.json` may be written; see CustomAssets.h. Assets come from the module's first disk location, then its first
// catalogue location, whose ones replace those of one name; a listed catalogue asset is stored under its own name.
// Of one name, images load first, then sounds, then skeletons, the later winning. An image is clamped, or repeated
// with the border (left, bottom, right, top) of its `X.png.json` when nine-slice; one that does not decode is a 1 x 1
// sprite, and a broken `X.png.json` throws naming its file.
#include "Engine/Player/Modules/CustomAssets.h"

#include "Engine/Assets/AssetLoader.h"
#include "Platform/Audio/AudioClip.h"
#include "Platform/Core/Log.h"
#include "Platform/Graphics/Resources/Sprite.h"
#include "Platform/Ui/Skeleton/SkeletonGraphic.h"

#include <algorithm>

namespace ZEVO::Engine::Player {

using namespace Platform;

namespace {

using AssetMap = Data::AssetMap<Asset>;

constexpr std::string_view ImagesFolder = "Assets/Images";
constexpr std::string_view SoundsFolder = "Assets/Sounds";
constexpr std::string_view SkeletonsFolder = "Assets/Skeletons";

/// Gives the author a file to edit. A level in a read-only folder does without, and so does one whose file would be
/// written through a link that leads out of the level's folder: the defaults hold all the same.
void WriteDefaultMetadata(const Path& module, const Path& file)
{
    if (!StaysInside(module, file)) {
        Log::Warning("The default metadata file \"{}\" is not written: its place leads out of the folder \"{}\".",
                     file.string(), module.string());
        return;
    }
    try {
        WriteTextFile(file, R"({"isNineSlice":false,"border":{"left":0,"bottom":0,"right":0,"top":0}})");
    } catch (const std::runtime_error& error) {
        Log::Info("{}", error.what());
    }
}

Data::CustomSpriteMetadata GetImageMetadata(const Path& module, const Path& file)
{
    if (!FileExists(file)) {
        WriteDefaultMetadata(module, file);
        return {};
    }
    try {
        const Json json = Json::Parse(ReadTextFile(file));
        const Json border = json.GetMembers("border");
        return {json.GetBool("isNineSlice"),
                {border.GetInt("left"), border.GetInt("bottom"), border.GetInt("right"), border.GetInt("top")}};
    } catch (const JsonError& error) {
        throw JsonError(fmt::format("{}: {}", file.string(), error.what()));
    }
}

std::shared_ptr<Sprite> ConvertTexture2DToSprite(std::shared_ptr<Texture> texture,
                                                 const Data::CustomSpriteMetadata& metadata)
{
    texture->Mipmaps = true;
    texture->Wrap = metadata.IsNineSlice ? TextureWrap::Repeat : TextureWrap::Clamp;
    auto sprite = std::make_shared<Sprite>(std::move(texture));
    if (const Data::SpriteBorder& border = metadata.Border; metadata.IsNineSlice)
        sprite->Border = Vec4(border.Left, border.Bottom, border.Right, border.Top);
    return sprite;
}

/// A file that does not decode still names a sprite, of one pixel, so that it replaces what came before it. The file
/// belongs to the module in the folder `module`.
std::shared_ptr<Sprite> GetImage(const Path& module, const Path& file)
{
    const auto slice = LoaderSlice("GetImage", file.string());
    std::shared_ptr<Texture> texture;
    try {
        texture = std::make_shared<Texture>(DecodeImage(ReadFile(file)));
    } catch (const std::runtime_error& error) {
        Log::Warning("Custom image \"{}\" does not decode: {}", file.string(), error.what());
        texture = std::make_shared<Texture>(1, 1);
    }
    return ConvertTexture2DToSprite(std::move(texture), GetImageMetadata(module, file.string() + ".json"));
}

/// A sound that does not decode is stored as none, so it still replaces an image of its name.
void Store(AssetMap& assets, const std::string& name, const std::shared_ptr<Asset>& asset)
{
    if (asset)
        asset->Name = name;
    assets.Set(name, asset);
}

template <typename Make>
void StoreSkeleton(AssetMap& assets, const std::string& name, Make make)
{
    try {
        Store(assets, name, make());
    } catch (const std::runtime_error& error) {
        Log::Error("Skeletal animation \"{}\" cannot be loaded: {}", name, error.what());
    }
}

void LoadFromDisk(const Path& module, AssetMap& assets)
{
    for (const Path& file : GetFiles(module / ImagesFolder, {".png", ".jpg"}))
        Store(assets, file.stem(), GetImage(module, file));
    for (const Path& file : GetFiles(module / SoundsFolder, {".wav", ".ogg", ".mp3"}))
        Store(assets, file.stem(), GetAudioClip(file, ReadFile(file)));

    for (const Path& folder : ListDirectories(module / SkeletonsFolder)) {
        const std::string name = folder.filename();
        const std::string stem = folder / name;
        if (!FileExists(stem + ".json") || !FileExists(stem + ".atlas.txt") || !FileExists(stem + ".png"))
            continue;
        StoreSkeleton(assets, name, [&] {
            return std::make_shared<SkeletonAsset>(name, ReadTextFile(stem + ".json"),
                                                   ReadTextFile(stem + ".atlas.txt"),
                                                   std::make_shared<Texture>(DecodeImage(ReadFile(stem + ".png"))));
        });
    }
}

Json::Object ReadAssetList(const ModuleFiles& files, const ModuleLocation& location, std::string_view folder)
{
    const Json list = files.LoadJsonData(location, std::string(folder) + "/AssetList.json");
    return list.IsNull() ? Json::Object() : list.Members();
}

template <typename T>
void LoadListed(const ModuleFiles& files, const ModuleLocation& location, std::string_view folder, AssetMap& assets)
{
    std::vector<std::string> addresses;
    for (const Json::Member& member : ReadAssetList(files, location, folder))
        addresses.push_back(member.Value.AsString());
    for (const auto& asset : files.Assets.LoadAssetSync<T>(addresses)) {
        if (asset)
            assets.Set(asset->Name, asset);
    }
}

void LoadFromCatalogue(const ModuleFiles& files, const ModuleLocation& location, AssetMap& assets)
{
    LoadListed<Sprite>(files, location, ImagesFolder, assets);
    LoadListed<AudioClip>(files, location, SoundsFolder, assets);

    for (const Json::Member& member : ReadAssetList(files, location, SkeletonsFolder)) {
        const std::string& name = member.Key;
        const std::string stem = member.Value.AsString() + "/" + name;
        const auto json = files.Assets.LoadAssetSync<TextAsset>(stem + ".json");
        const auto atlas = files.Assets.LoadAssetSync<TextAsset>(stem + ".atlas.txt");
        const auto picture = files.Assets.LoadAssetSync<Texture>(stem + ".png");
        if (json && atlas && picture)
            StoreSkeleton(assets, name,
                          [&] { return std::make_shared<SkeletonAsset>(name, json->Text(), atlas->Text(), picture); });
    }
}

} // namespace

AssetMap LoadCustomAssets(const ModuleFiles& files, std::span<const ModuleLocation> locations)
{
    const auto slice = LoaderSlice("LoadCustomAssets");
    AssetMap assets;
    const auto first = [&](ModuleLocationType type) {
        return std::ranges::find(locations, type, &ModuleLocation::Type);
    };
    if (const auto disk = first(ModuleLocationType::DiskPath); disk != locations.end())
        LoadFromDisk(disk->Path, assets);
    if (const auto catalogue = first(ModuleLocationType::AssetCatalogue); catalogue != locations.end())
        LoadFromCatalogue(files, *catalogue, assets);
    return assets;
}

std::shared_ptr<Sprite> ConvertImageDataBytesToSprite(ByteSpan file, const Data::CustomSpriteMetadata& metadata)
{
    std::shared_ptr<Texture> texture;
    try {
        texture = std::make_shared<Texture>(DecodeImage(file));
    } catch (const std::runtime_error&) {
        return nullptr;
    }
    return ConvertTexture2DToSprite(std::move(texture), metadata);
}

std::shared_ptr<AudioClip> GetAudioClip(const Path& name, ByteSpan file)
{
    if (const Path extension = name.extension(); extension != ".wav" && extension != ".ogg" && extension != ".mp3") {
        Log::Error("Unsupported audio file extension for 'file://{}'.", name.string());
        return nullptr;
    }
    try {
        return DecodeAudio(file);
    } catch (const std::runtime_error& error) {
        Log::Error("{}: {}", name.string(), error.what());
        return nullptr;
    }
}

} // namespace ZEVO::Engine::Player
