// Decides which names a level's scripts and UI templates declare with literals, such as `ZEVO.Unit("Soldier")`.

#include "Engine/Data/Shared/Declarations.h"

#include "Platform/Core/Log.h"

#include <pugixml.hpp>

#include <optional>

namespace ZEVO::Engine::Data {
namespace {

namespace Log = Platform::Log;
using Constants = Platform::OrderedMap<std::string, std::string>;

// Pairs the function's name in a script with the member that collects its names. Both script scans
// loop over this table, so a row here is enough to have a further function searched for.
constexpr std::pair<std::string_view, Declarations::Users Declarations::*> Functions[] = {
    {"Texture", &Declarations::Textures},  {"Actor", &Declarations::Actors},       {"Unit", &Declarations::Units},
    {"Effect", &Declarations::Effects},    {"Behavior", &Declarations::Behaviors}, {"Sound", &Declarations::Sounds},
    {"Tag", &Declarations::Tags},          {"Upgrade", &Declarations::Upgrades},   {"Font", &Declarations::Fonts},
    {"Ability", &Declarations::Abilities}, {"Weapon", &Declarations::Weapons},
};

/// Each operation moves on only if it succeeds, though it may pass white space.
class Scanner {
public:
    explicit Scanner(std::string_view text) : m_rest(text) {}

    bool SkipPast(std::string_view token)
    {
        // The token may lie anywhere ahead, and the text before it is dropped; `Take` instead
        // wants it next.
        const std::size_t place = m_rest.find(token);
        if (place == std::string_view::npos)
            return false;
        m_rest.remove_prefix(place + token.size());
        return true;
    }

    bool Take(std::string_view token)
    {
        // In a rest that is all white space the search gives `npos`, which `std::min` cuts to the
        // length, so that the rest becomes empty.
        m_rest.remove_prefix(std::min(m_rest.find_first_not_of(" \t\n\v\f\r"), m_rest.size()));
        return m_rest.starts_with(token) && SkipPast(token);
    }

    /// The text before a closing quote; it must not be empty.
    std::optional<std::string_view> TakeUntil(std::string_view quote)
    {
        // Without a closing quote this is the whole rest, and `SkipPast` then fails.
        const std::string_view text = m_rest.substr(0, m_rest.find(quote));
        return !text.empty() && SkipPast(quote) ? std::optional(text) : std::nullopt;
    }

    /// The same for a literal that the trigger compiler wrote, whose escapes are undone.
    std::optional<std::string> TakeEscapedUntil(char quote)
    {
        // In the order of their codes, 7 to 13, so that the index is the distance from `\a`: `n`
        // is at 3 and gives 10, the line feed.
        constexpr std::string_view Controls = "abtnvfr";
        std::string text;
        std::size_t at = 0;
        for (; at < m_rest.size() && m_rest[at] != quote; ++at) {
            char character = m_rest[at];
            if (character == '\\' && at + 1 < m_rest.size()) {
                character = m_rest[++at];
                if (character == 'x') {
                    // `\x41` gives the character 65. Adding 2 leaves `at` on the last digit, and
                    // the loop's own step passes it.
                    character = static_cast<char>(std::stoi(std::string(m_rest.substr(at + 1, 2)), nullptr, 16));
                    at += 2;
                } else if (const std::size_t control = Controls.find(character); control != Controls.npos)
                    character = static_cast<char>('\a' + control);
            }
            // An escaped quote or backslash arrives here as itself; the loop does not see it as
            // the end, because `at` has already moved onto it.
            text += character;
        }
        // An escape cut off by the end of the text can carry `at` beyond the size, hence `>=`.
        if (text.empty() || at >= m_rest.size())
            return std::nullopt;
        m_rest.remove_prefix(at + 1);
        return text;
    }

private:
    std::string_view m_rest;
};

struct Quoting {
    std::string_view Quote;
    bool Escaped = false;
};

/// Reads `.Function("name")`.
std::optional<std::string> TakeCall(Scanner& scanner, std::string_view function, Quoting quoting)
{
    // Works on a copy, which is handed back only after the closing parenthesis. A failed attempt
    // thus leaves the scanner just behind `ZEVO`, and a call nested in the arguments is still
    // found. The parenthesis must follow the name at once, so `Unit` does not match `UnitGroup(`,
    // and an argument that is more than one literal is no match.
    Scanner call = scanner;
    if (!call.Take(".") || !call.Take(function) || !call.Take("(") || !call.Take(quoting.Quote))
        return std::nullopt;
    const std::optional<std::string> name = quoting.Escaped ? call.TakeEscapedUntil(quoting.Quote[0])
                                                            : std::optional<std::string>(call.TakeUntil(quoting.Quote));
    if (!name || !call.Take(")"))
        return std::nullopt;
    scanner = call;
    return name;
}

void ScanCalls(std::string_view script, std::string_view function, Quoting quoting, const std::string& usedBy,
               Declarations::Users& users)
{
    // Needs no step of its own: the condition moves past one more `ZEVO` each time, which also
    // ends the loop after failed calls.
    for (Scanner scanner(script); scanner.SkipPast("ZEVO");) {
        const std::optional<std::string> name = TakeCall(scanner, function, quoting);
        if (!name)
            continue;
        // A null can come from the escape `\x00`. Such a name is logged and not declared.
        if (name->find('/') != std::string_view::npos || name->find('\0') != std::string_view::npos)
            Log::Error("{} contains Invalid File Name Characters!", *name);
        else
            users.Set(*name, usedBy);
    }
}

void ScanScript(std::string_view script, const std::string& usedBy, Declarations& declared)
{
    // Reads the script once for each function and kind of quote, 22 times in all. A literal must
    // close with the quote that opened it, and its backslashes stay as written.
    for (const auto& [function, users] : Functions) {
        for (const std::string_view quote : {"'", "\""})
            ScanCalls(script, function, {quote}, usedBy, declared.*users);
    }
}

/// The first definition of a name holds, in document order. The walk keeps no stack of its own: a level's document
/// may nest its elements any number of levels deep. A `Constant` element's own children are not searched.
void CollectConstants(pugi::xml_node root, Constants& constants)
{
    for (pugi::xml_node node = root.first_child(); node;) {
        const bool isConstant = std::string_view(node.name()) == "Constant";
        if (isConstant) {
            const std::string_view name = node.attribute("name").value();
            const std::string_view value = GetConstantValue(node);
            // A constant without a name or value is passed over, so it does not take the name from
            // a later, complete one.
            if (!name.empty() && !value.empty())
                constants.Add(name, std::string(value));
        }
        if (!isConstant && node.first_child()) {
            node = node.first_child();
            continue;
        }
        // Climbs from a last child to the nearest ancestor with a sibling. For
        // `<r><a><b/></a><c/></r>` the walk takes a, b, then c, and ends on reaching r; without
        // the test for `root` it would leave the tree.
        while (node != root && !node.next_sibling())
            node = node.parent();
        node = node == root ? pugi::xml_node() : node.next_sibling();
    }
}

void ScanUIXmlUsedSprites(std::string_view xml, const Constants& constants, Declarations::Users& textures)
{
    for (Scanner scanner(xml); scanner.SkipPast("backgroundImage=\"");) {
        // An empty image is refused here and declares nothing.
        const std::optional<std::string_view> image = scanner.TakeUntil("\"");
        if (!image)
            continue;
        // `@icon` stands for the constant `icon`, whose value is taken as the texture's name
        // without a second lookup.
        if (!image->starts_with('@'))
            textures.Set(*image, "UIXML");
        else if (const std::string* value = constants.Find(image->substr(1)))
            textures.Set(*value, "UIXML");
        else
            Log::Error("Constant named {} used in backgroundImage=\"{}\" doesn't exist!", image->substr(1), *image);
    }
}

} // namespace

Declarations ScanUsedResourcesInScriptAndUiXML(const LevelFiles& files)
{
    Declarations declared;
    for (const auto& [name, text] : files.ScriptData)
        ScanScript(text, "Trigger: " + name, declared);
    for (const auto& [module, scripts] : files.AdditionalScriptData) {
        for (const auto& [name, text] : scripts)
            ScanScript(text, fmt::format("Trigger: {}://{}", module, name), declared);
    }
    // Generated scripts are searched for double quotes only, with escapes undone, so that a name
    // is declared as the script will see it.
    for (const auto& [name, text] : files.GeneratedScriptData) {
        for (const auto& [function, users] : Functions)
            ScanCalls(text, function, {.Quote = "\"", .Escaped = true}, "Trigger: " + name, declared.*users);
    }

    // Constants of all documents are gathered before any template is scanned, since a template may
    // use one that another document defines.
    Constants constants;
    for (const UiXmlDocument& ui : files.UiXmlDocuments())
        CollectConstants(ui.Document->document_element(), constants);
    for (const NamedText& ui : files.UiXmls)
        ScanUIXmlUsedSprites(ui.Text, constants, declared.Textures);
    return declared;
}

} // namespace ZEVO::Engine::Data
