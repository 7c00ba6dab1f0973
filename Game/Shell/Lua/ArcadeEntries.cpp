// Decides how a launch address `zevo://...?id=N&name=...&token=...` is parsed (`ParseArcadeLaunch`), that its token is
// never logged, and the scene it starts; see ArcadeEntries.h.
#include "Game/Shell/Lua/ArcadeEntries.h"

#include "Game/Shell/Kernel/ShellScenes.h"
#include "Game/Shell/Lua/LuaManager.h"
#include "Platform/Core/Log.h"
#include "Platform/Scene/Scene.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace ZEVO::Tolvane {

namespace {

constexpr std::string_view LaunchScene = "Launch";
constexpr std::string_view Scheme = "zevo://";

// Turns "a%20b" into "a b": at the percent sign the two digits give 32, and the index skips them.
// A broken sequence such as "%2" at the end or "%zz" is copied unchanged, and so is a plus sign.
std::string PercentDecode(std::string_view text)
{
    std::string decoded;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Exactly two hexadecimal digits: no sign, no space.
        const auto isHex = [&](std::size_t at) { return std::isxdigit(static_cast<unsigned char>(text[at])) != 0; };
        int value = 0;
        if (text[i] == '%' && i + 2 < text.size() && isHex(i + 1) && isHex(i + 2) &&
            std::from_chars(text.data() + i + 1, text.data() + i + 3, value, 16).ptr == text.data() + i + 3) {
            decoded.push_back(static_cast<char>(value));
            i += 2;
        } else {
            decoded.push_back(text[i]);
        }
    }
    return decoded;
}

std::string Lower(std::string_view text)
{
    std::string lower(text);
    // The cast to unsigned char is required: `tolower` is undefined for negative values, which
    // bytes above 127 have where char is signed.
    for (char& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

} // namespace

std::string MaskToken(std::string_view argument)
{
    std::string masked(argument);
    const std::size_t question = masked.find('?');
    for (std::size_t start = question; start != std::string::npos && start < masked.size();) {
        // `start` sits on the separator before a piece, and `end` on the one after it or at the
        // end of the text.
        const std::size_t end = std::min(masked.find('&', start + 1), masked.size());
        const std::size_t equals = masked.find('=', start + 1);
        // With no equals sign, `equals` is npos, which is never below `end`, so the piece is
        // passed over. The same holds when the sign belongs to a later piece.
        if (equals < end && Lower(std::string_view(masked).substr(start + 1, equals - start - 1)) == "token") {
            // The value runs up to the next ampersand, so "token=a=b" is hidden whole, although
            // the parser skips such a piece.
            masked.replace(equals + 1, end - equals - 1, "***");
            // The text may have changed its length, so the next separator is searched for again
            // and the old `end` is not used.
            start = masked.find('&', equals + 1);
        } else {
            start = end == masked.size() ? std::string::npos : end;
        }
    }
    return masked;
}

std::optional<ArcadeLaunch> ParseArcadeLaunch(std::string_view argument)
{
    std::optional<std::string> id, name, token;
    const std::size_t question = argument.find('?');
    std::string_view query = question == std::string_view::npos ? "" : argument.substr(question + 1);
    while (!query.empty()) {
        const std::size_t amp = query.find('&');
        const std::string_view piece = query.substr(0, amp);
        query = amp == std::string_view::npos ? "" : query.substr(amp + 1);
        const std::size_t equals = piece.find('=');
        // Pieces that are empty, have no equals sign or have more than one are ignored; they do
        // not make the address fail.
        if (piece.empty() || equals == std::string_view::npos || piece.find('=', equals + 1) != std::string_view::npos)
            continue;
        const std::string key = Lower(piece.substr(0, equals));
        std::optional<std::string>* slot = key == "id"      ? &id
                                           : key == "name"  ? &name
                                           : key == "token" ? &token
                                                            : nullptr;
        // The first occurrence wins, even an empty one: "id=1&id=2" gives 1, and "id=&id=2" gives
        // no launch. Decoding comes after the split, so "name=a%26b" yields "a&b" and not two
        // pieces.
        if (slot && !*slot)
            *slot = PercentDecode(piece.substr(equals + 1));
    }
    ArcadeLaunch launch;
    // The number must use up the whole text: "12abc" stops at the "a" and is refused.
    if (!id || id->empty() ||
        std::from_chars(id->data(), id->data() + id->size(), launch.Id).ptr != id->data() + id->size())
        return std::nullopt;
    launch.Name = name.value_or("");
    // Unlike the name, a missing token stays distinct from an empty one.
    launch.Token = token;
    return launch;
}

void ArcadeEntry::OnCreate()
{
    // Set before the scene is loaded, so that the launch scene finds the mode in place.
    LuaManager::ArcadeMode = true;
    GetScene().Load(std::string(LaunchScene));
}

void ArcadeMapEntry::OnCreate()
{
    for (const std::string& argument : Arguments) {
        if (!argument.starts_with(Scheme))
            continue;
        // An address that cannot be parsed is logged and the loop goes on, so a later good one
        // still starts.
        if (const std::optional<ArcadeLaunch> launch = ParseArcadeLaunch(argument)) {
            LuaManager::ArcadeProject = LuaManager::ArcadeProjectEntry{launch->Name, launch->Id};
            LuaManager::ArcadeProjectToken = launch->Token;
            LuaManager::ArcadeMode = true;
            GetScene().Load(std::string(LaunchScene));
            return;
        }
        Platform::Log::Error("Cannot parse id in {}", MaskToken(argument));
    }
    // Reached only when no argument gave a launch; the success path returns before it.
    GetScene().RequestQuit();
}

void RegisterArcadeScenes(ShellScenes& scenes)
{
    scenes.Register(std::string(ArcadeEntry::SceneName),
                    [](Platform::Scene& scene) { scene.Create("ArcadeEntry").Add<ArcadeEntry>(); });
    scenes.Register(std::string(ArcadeMapEntry::SceneName),
                    [](Platform::Scene& scene) { scene.Create("ArcadeMapEntry").Add<ArcadeMapEntry>(); });
}

std::optional<std::string> TakeLaunchAddresses(const std::vector<std::string>& arguments)
{
    // The scene's component gets no parameters when it is created, so the arguments wait in this
    // static. They are stored before the check, which only decides whether that scene is asked
    // for.
    ArcadeMapEntry::Arguments = arguments;
    const bool any =
        std::ranges::any_of(arguments, [](const std::string& argument) { return argument.starts_with(Scheme); });
    if (!any)
        return std::nullopt;
    return std::string(ArcadeMapEntry::SceneName);
}

} // namespace ZEVO::Tolvane
