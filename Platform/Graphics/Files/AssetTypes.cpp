// Decides how images, atlases and meshes load as assets, and what an image's "<file>.json" sets (`ReadImageSettings`).

#include "Platform/Core/Json.h"
#include "Platform/Graphics/Components/Camera.h"
#include "Platform/Graphics/Components/Light.h"
#include "Platform/Graphics/Components/Renderer.h"
#include "Platform/Graphics/Files/MeshFile.h"
#include "Platform/Graphics/Files/ShaderFile.h"
#include "Platform/Graphics/Graphics.h"
#include "Platform/Graphics/Particles/ParticleSystem.h"
#include "Platform/Graphics/Particles/TrailRenderer.h"
#include "Platform/Scene/Assets/AssetCatalogue.h"
#include "Platform/Scene/Assets/Fields.h"

namespace ZEVO::Platform {

namespace {

/// Applies "<image>.json", which holds the settings of the image both as a texture and as a sprite.
void ReadImageSettings(const AssetSource& source, Texture& texture, Sprite& sprite)
{
    // The suffix goes after the full name, so "hero.png" is set by "hero.png.json". The file is
    // optional: without it, what the importer set before the call stands.
    const auto settings = source.Assets.Load<TextAsset>(std::string(source.Address) + ".json");
    if (!settings)
        return;
    // The sprite's fields and the three of the texture go into one list, so a single JSON object
    // can hold both kinds and is read in one go.
    Fields fields = FieldsOf(sprite);
    fields.Add("Filter", texture.Filter);
    fields.Add("Wrap", texture.Wrap);
    fields.Add("Mipmaps", texture.Mipmaps);
    FieldReader(Json::Parse(settings->Text()), source.Assets).ReadFields(fields);
}

std::shared_ptr<Asset> ImportTexture(const AssetSource& source)
{
    auto texture = std::make_shared<Texture>(DecodeImage(source.Data));
    // Set before the settings are read, so that the file can still turn mipmaps off.
    texture->Mipmaps = true;
    // Gives the sprite's settings in the shared file somewhere to go. It is thrown away on return.
    Sprite unused(texture);
    ReadImageSettings(source, *texture, unused);
    return texture;
}

/// A lone sprite has a texture of its own, since its edges must not wrap round.
std::shared_ptr<Asset> ImportSprite(const AssetSource& source)
{
    // Decodes the image again instead of sharing the one from `ImportTexture`, because the wrap
    // mode belongs to the texture: clamping a shared one would also stop it from repeating on
    // meshes.
    auto sprite = std::make_shared<Sprite>(std::make_shared<Texture>(DecodeImage(source.Data)));
    // Clamping is only the default here, as a "Wrap" in the settings is read afterwards and wins.
    sprite->Texture->Wrap = TextureWrap::Clamp;
    sprite->Texture->Mipmaps = true;
    ReadImageSettings(source, *sprite->Texture, *sprite);
    return sprite;
}

std::shared_ptr<Asset> ImportAtlas(const AssetSource& source)
{
    auto atlas = std::make_shared<SpriteAtlas>();
    const Json document = source.ParseJson();
    FieldReader(document.At("Sprites"), source.Assets)
        .ForEachMember([&](const std::string& name, const FieldReader& entry) {
            // An entry is an image of its own, or an area of the atlas's texture.
            if (entry.Value().IsString()) {
                // Copied because the name is changed below, and the loaded sprite may be in use
                // under its own address.
                atlas->Sprites.push_back(std::make_shared<Sprite>(*entry.Read<std::shared_ptr<Sprite>>()));
            } else {
                // "Texture" is looked up only for entries that are areas, so an atlas made up
                // solely of separate images can do without it.
                atlas->Sprites.push_back(
                    std::make_shared<Sprite>(source.Assets.Require<Texture>(document.At("Texture").AsString())));
                ReadValue(entry, *atlas->Sprites.back());
            }
            // Set last, so the entry's key wins over any name that came with the copied sprite or
            // was read from the entry.
            atlas->Sprites.back()->Name = name;
        });
    return atlas;
}

std::shared_ptr<Asset> ImportAtlasSprite(const AssetSource& source)
{
    // Loads the same address again, but as an atlas, which leads to `ImportAtlas`. The fragment
    // then picks the sprite by the name it was given there.
    const auto atlas = source.Assets.Require<SpriteAtlas>(source.Address);
    // Throws instead of returning null, so a misspelt sprite name shows up as a failed load.
    if (!atlas->Find(source.Fragment))
        throw std::runtime_error("The atlas has no such sprite.");
    return atlas->Find(source.Fragment);
}

std::shared_ptr<Asset> ImportMesh(const AssetSource& source)
{
    return DecodeGltf(source.Data, source.Fragment);
}

} // namespace

void AddGraphicsAssetTypes(AssetCatalogue& assets)
{
    // Each image extension is registered once per asset type, so one file can be loaded as a
    // texture or as a sprite, depending on the type asked for.
    for (const char* extension : {".png", ".jpg", ".jpeg"}) {
        assets.AddImporter(extension, Texture::Type, ImportTexture);
        assets.AddImporter(extension, Sprite::Type, ImportSprite);
    }
    assets.AddImporter(".spriteatlas", SpriteAtlas::Type, ImportAtlas);
    assets.AddImporter(".spriteatlas", Sprite::Type, ImportAtlasSprite);
    // Both extensions share an importer that passes on only the data and the fragment, so
    // `DecodeGltf` has to tell the binary form from the text form by the data itself.
    assets.AddImporter(".glb", Mesh::Type, ImportMesh);
    assets.AddImporter(".gltf", Mesh::Type, ImportMesh);
    assets.AddImporter(".glsl", Shader::Type, ImportShader);
    assets.AddImporter(".mat", Material::Type, ImportMaterial);

    // Made right here and stored under names without an extension, so no file or importer is
    // involved.
    assets.Put("Builtin/Quad", MakeQuad());
    assets.Put("Builtin/Cube", MakeCube());
    assets.Put("Builtin/White", MakeSolidTexture(Color::White));
    assets.Put("Builtin/Black", MakeSolidTexture(Color::Clear));

    // The names are spelled out as strings, so renaming a class does not change the name it is
    // registered under.
    assets.AddComponentType<Camera>("Camera");
    assets.AddComponentType<Light>("Light");
    assets.AddComponentType<MeshRenderer>("MeshRenderer");
    assets.AddComponentType<SpriteRenderer>("SpriteRenderer");
    assets.AddComponentType<ParticleSystem>("ParticleSystem");
    assets.AddComponentType<TrailRenderer>("TrailRenderer");
}

} // namespace ZEVO::Platform
