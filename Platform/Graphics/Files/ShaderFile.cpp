// Decides what a ".glsl" shader file and a ".mat" material file say: the pragmas, the properties and the words of
// render state.

#include "Platform/Graphics/Files/ShaderFile.h"

#include "Platform/Core/Json.h"
#include "Platform/Core/Text.h"
#include "Platform/Graphics/Resources/Texture.h"
#include "Platform/Scene/Assets/AssetCatalogue.h"
#include "Platform/Scene/Assets/Fields.h"

#include <fmt/core.h>

#include <algorithm>

namespace ZEVO::Platform {

namespace {

// `ShaderAddress` puts these around a name and `ImportShader` cuts them off again, so "Blit" and
// "Assets/Shaders/Blit.glsl" belong together. An `#include` gets only the folder and must give its
// extension itself.
constexpr std::string_view ShaderFolder = "Assets/Shaders/";
constexpr std::string_view ShaderExtension = ".glsl";

/// The words that stand for the numbers of a render-state property; none for other properties.
std::span<const std::string_view> StateNames(PropertyId id)
{
    // A word's place in its list is its number, counted from 0: "Back" is 2. Reordering a list
    // would change what existing files mean. The lists are static because the returned span only
    // points to them.
    static constexpr std::string_view Culls[] = {"Off", "Front", "Back"};
    static constexpr std::string_view Comparisons[] = {"Off",     "Never",    "Less",         "Equal", "LessEqual",
                                                       "Greater", "NotEqual", "GreaterEqual", "Always"};
    static constexpr std::string_view Blends[] = {"Zero",
                                                  "One",
                                                  "DstColor",
                                                  "SrcColor",
                                                  "OneMinusDstColor",
                                                  "SrcAlpha",
                                                  "OneMinusSrcColor",
                                                  "DstAlpha",
                                                  "OneMinusDstAlpha",
                                                  "SrcAlphaSaturate",
                                                  "OneMinusSrcAlpha"};
    static constexpr std::string_view StencilOps[] = {"Keep", "Zero", "Replace", "Increment", "Decrement", "Invert"};
    if (id == Property::Cull)
        return Culls;
    if (id == Property::DepthTest || id == Property::StencilTest)
        return Comparisons;
    if (id == Property::SourceBlend || id == Property::DestinationBlend)
        return Blends;
    if (id == Property::StencilPass)
        return StencilOps;
    return {};
}

void ReadProperty(PropertyBlock& block, PropertyId id, const FieldReader& reader)
{
    // The property's id decides first, then the kind of JSON value. `[1, 2]` becomes the vector
    // (1, 2, 0, 0), other arrays and strings that begin with '#' are colours, and what remains
    // names a texture. The order matters: the text is looked at only once the other kinds are
    // ruled out.
    const Json& value = reader.Value();
    if (!StateNames(id).empty()) {
        block.SetInt(id, reader.ReadEnum(StateNames(id)));
    } else if (value.IsBool()) {
        block.SetInt(id, value.AsBool());
    } else if (value.IsNumber()) {
        // A number is stored as a float even when it is written without a fraction; only state
        // words and booleans become integers.
        block.SetFloat(id, value.AsFloat());
    } else if (value.IsArray() && value.Size() == 2) {
        block.SetVector(id, Vec4(reader.Read<Vec2>(), 0, 0));
    } else if (value.IsArray() || value.AsString().starts_with('#')) {
        block.SetColor(id, reader.Read<Color>());
    } else {
        block.SetTexture(id, reader.Read<std::shared_ptr<Texture>>());
    }
}

/// Takes the first word off `text`.
std::string_view TakeWord(std::string_view& text)
{
    // Without a space `find` gives `npos`, so the whole text is the word and `text` ends up empty.
    // From "queue 2000" it takes "queue" and leaves "2000".
    const std::string_view word = text.substr(0, text.find(' '));
    text = Trim(text.substr(word.size()));
    return word;
}

class ShaderParser {
public:
    ShaderParser(AssetCatalogue& assets, Shader& shader) : m_assets(assets), m_shader(shader) {}

    void Parse(std::string_view text)
    {
        // The main file is number 0 and the first included one is 1, because `Include` adds the
        // name before it calls this. The number is fetched once, since nested includes lengthen
        // the list while this file is still being read.
        const std::size_t file = m_included.size();
        int number = 0;
        m_shader.Source += fmt::format("#line 1 {}\n", file);
        for (const std::string_view line : Split(text, '\n')) {
            ++number;
            try {
                if (ReadDirective(Trim(line)))
                    m_shader.Source += fmt::format("#line {} {}\n", number + 1, file);
                else
                    m_shader.Source.append(line).push_back('\n');
            } catch (const std::exception& error) {
                throw std::runtime_error(fmt::format("line {}: {}", number, error.what()));
            }
        }
    }

private:
    /// False for a line that is the compiler's business.
    bool ReadDirective(std::string_view line)
    {
        const std::string_view directive = TakeWord(line);
        if (directive == "#include") {
            Include(Json::Parse(line).AsString());
            return true;
        }
        const std::string_view pragma = directive == "#pragma" ? TakeWord(line) : "";
        if (pragma == "queue") {
            m_shader.Queue = Json::Parse(line).AsInt();
        } else if (pragma == "tag") {
            const std::string_view name = TakeWord(line);
            // The value is the rest of the line, so it may contain spaces.
            m_shader.Tags.emplace_back(name, line);
        } else if (pragma == "default") {
            const PropertyId id = TakeWord(line);
            // A state word such as Back stands without quotes in the shader and is not JSON, so it
            // is wrapped as a string. Any other value must be valid JSON.
            const bool isWord = std::ranges::count(StateNames(id), line) > 0;
            ReadProperty(m_shader.Defaults, id, {isWord ? Json(line) : Json::Parse(line), m_assets});
        } else {
            return false;
        }
        return true;
    }

    void Include(const std::string& name)
    {
        // A file is included once per shader, however many others ask for it. Its name is listed
        // before it is parsed, so two included files that name each other do not recurse for ever.
        if (std::ranges::count(m_included, name) > 0)
            return;
        m_included.push_back(name);
        Parse(m_assets.Require<TextAsset>(std::string(ShaderFolder) + name)->Text());
    }

    AssetCatalogue& m_assets;
    Shader& m_shader;
    std::vector<std::string> m_included;
};

} // namespace

std::string ShaderAddress(std::string_view name)
{
    return fmt::format("{}{}{}", ShaderFolder, name, ShaderExtension);
}

std::shared_ptr<Shader> ImportShader(const AssetSource& source)
{
    auto shader = std::make_shared<Shader>();
    // A shader from outside the folder keeps an empty name. The extension is cut off by its length
    // alone.
    if (std::string_view name = source.Address; name.starts_with(ShaderFolder))
        shader->Name = name.substr(ShaderFolder.size(), name.size() - ShaderFolder.size() - ShaderExtension.size());
    ShaderParser(source.Assets, *shader).Parse(source.Text());
    return shader;
}

std::shared_ptr<Material> ImportMaterial(const AssetSource& source)
{
    const Json document = source.ParseJson();
    // The shader is fetched ahead of the other settings because the material is constructed with
    // it. The loop below therefore only lets the key "Shader" pass.
    auto material =
        std::make_shared<Material>(source.Assets.Require<Shader>(ShaderAddress(document.At("Shader").AsString())));
    FieldReader(document, source.Assets).ForEachMember([&](const std::string& key, const FieldReader& value) {
        if (key == "Queue") {
            ReadValue(value, material->Queue);
        } else if (key == "Keywords") {
            for (const std::string& keyword : value.Read<std::vector<std::string>>())
                material->SetKeyword(keyword);
        } else if (key == "Properties") {
            value.ForEachMember(
                [&](const std::string& name, const FieldReader& property) { ReadProperty(*material, name, property); });
        } else if (key != "Shader") {
            // An unknown key is an error, so a misspelt setting does not go unnoticed.
            throw std::runtime_error("A material has no such setting.");
        }
    });
    return material;
}

} // namespace ZEVO::Platform
