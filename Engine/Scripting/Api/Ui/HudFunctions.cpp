// The level's requests of this machine's HUD: the tutorial helpers, messages, screen effects, joysticks and input
// blocking. They act on this machine alone, and without a HUD they do nothing. The views of units, which every machine
// shows, are in UnitViewFunctions.cpp. What each request does is decided in Engine/UI/HudManager: joysticks in
// HudJoysticks.cpp, the block and whitelists in HudPlayerInput.cpp, the screen effects in ScreenElements.cpp.

#include "Engine/Assets/DeviceProfile.h"
#include "Engine/Data/Combat/AbilityData.h"
#include "Engine/Scripting/Api/Game/Arguments.h"
#include "Engine/Scripting/Api/ScriptFunctions.h"
#include "Engine/Scripting/Api/Ui/FrameArguments.h"
#include "Engine/Scripting/Api/Ui/HudAccess.h"
#include "Engine/Scripting/Events/EventManager.h"
#include "Engine/Scripting/ScriptingSystem.h"
#include "Engine/Simulation/LevelLimits.h"
#include "Engine/Simulation/Ports/Outbox.h"
#include "Engine/Simulation/Waves/SpawnSystem.h"
#include "Engine/UI/GameUi/Frames/InGameUi.h"
#include "Engine/UI/GameUi/UiManager.h"
#include "Platform/Core/Text.h"

#include <fmt/format.h>

namespace ZEVO::Engine::Scripting {
namespace {

using Components::UiCommand;
using Components::UiCommandType;

/// What is wrong with an address for the desktop to open, or nothing for an absolute http or https address with a host.
/// Only the scheme or the kind of fault is told: the rest may hold a token.
std::optional<std::string> RefusalOf(std::string_view url)
{
    // The checks run from the front of the address to the back, and the first that fails gives the
    // reason. An empty address has no colon, so it is refused here.
    const std::size_t colon = url.find(':');
    // The bound of 16 also limits how much of the address can be quoted back, since the text
    // before the colon is what an unsupported scheme returns.
    if (colon == std::string_view::npos || colon > 16)
        return "no scheme";
    const std::string scheme = Platform::ToLower(url.substr(0, colon));
    if (scheme != "http" && scheme != "https")
        return std::string(url.substr(0, colon));
    // The desktop's opener may cut an address at a space or a line break and read what follows as more of its own
    // arguments, or mend it into another address. An escape is longer than what it stands for.
    if (url.find_first_of(" \\") != std::string_view::npos || Platform::Escaped(url).size() != url.size())
        return "a space, backslash or control character";
    // "http:/etc/passwd" and "https:" name no host: an opener may take them for files of this machine.
    if (url.substr(colon + 1, 2) != "//")
        return "no host";
    const std::size_t start = colon + 3;
    // The authority ends at the first slash, question mark or hash, here "a.b:80". Without one,
    // the search gives `npos` and the count is far too large, which `substr` cuts to the rest of
    // the address.
    const std::string_view authority = url.substr(start, url.find_first_of("/?#", start) - start);
    // A user name and password end at the last '@'. Where there is none, `npos + 1` wraps to 0 and
    // the whole authority is kept, so both cases need no branch.
    const std::string_view hostAndPort = authority.substr(authority.rfind('@') + 1);
    // An address in brackets holds colons of its own, so its end is the closing bracket and not
    // the first colon: "[::1]:80" splits after the fifth character. If the bracket is never
    // closed, `npos + 1` wraps to 0, the host is empty and the address is refused below. A plain
    // host without a port gives `npos`, which the minimum turns into the full length.
    const std::size_t hostEnd =
        std::min(hostAndPort.starts_with('[') ? hostAndPort.find(']') + 1 : hostAndPort.find(':'), hostAndPort.size());
    // The port keeps its colon: "a.b:80" gives "a.b" and ":80". That is what tells a missing port,
    // which is allowed, from a colon with nothing after it, which is not.
    const std::string_view host = hostAndPort.substr(0, hostEnd), port = hostAndPort.substr(hostEnd);
    // The colon and one to five digits make the two to six characters. Anything else left behind a
    // bracketed host, such as the "x" of "[::1]x", fails here too.
    const bool goodPort =
        port.empty() || (port.size() >= 2 && port.size() <= 6 && port[0] == ':' &&
                         std::ranges::all_of(port.substr(1), [](char c) { return c >= '0' && c <= '9'; }));
    // A name's characters, or an address of IPv6 between brackets: "http://]/" or "http://a|b/" names no host.
    const bool bracketed = host.starts_with('[');
    // A host that starts with a bracket was cut just behind its closing one, so it has at least
    // two characters and the subtraction can't wrap. "[]" leaves nothing and counts as no host.
    const std::string_view hostChars = bracketed ? host.substr(1, host.size() - 2) : host;
    // Bytes from 0x80 up are let through so that names written in UTF-8 pass. The cast is needed
    // because `char` may be signed, and such bytes would then compare as negative. A colon is
    // allowed only between brackets, where it separates the groups of the address.
    const bool goodHost = !hostChars.empty() && std::ranges::all_of(hostChars, [bracketed](char c) {
        const std::string_view allowed = bracketed ? ":.%-_~" : "-._~%!$&'()*+,;=";
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
               static_cast<unsigned char>(c) >= 0x80 || allowed.find(c) != std::string_view::npos;
    });
    if (!goodHost || !goodPort)
        return "no host";
    return std::nullopt;
}

/// The desktop opens whatever it is handed: a file, another program's address or a terminal session. Each address
/// starts a program, so a level opens only a few at a time; the count is kept whether or not there is a desktop, and
/// what it refuses is no error, so that a replay, which has none, runs the script alike.
void OpenUrl(ScriptingApi& side, const std::string& url)
{
    // The address is judged by its text alone and before it is counted, so a refused one fails the
    // call on every machine alike and uses up none of the addresses that the level may open.
    if (const std::optional<std::string> refusal = RefusalOf(url))
        throw std::invalid_argument(
            fmt::format("OpenUrl opens only http and https addresses; \"{}\" is refused.", *refusal));
    if (!side.TakeAddress(url))
        return;
    if (UI::UiManager* ui = UiManagerOf(side))
        Assets::OpenUrl(ui->GetScene(), url);
}

// This machine's HUD

/// How a talking head shows, as scripts give it.
struct BigHeadMessageOptions {
    // The defaults here are what a script gets for a field that it leaves out, and also what the
    // short form of the call uses: no pause, no delay and no callback.
    bool pause = false;
    /// A function, run once when the player dismisses the message, or nil.
    Lua::Value on_dismiss;
    double delay = 0;
    ColorRGBA message_box_color, title_box_color;

    // The quoted names are the keys that scripts use for the fields. A new field has to be named
    // here as well as declared above, and renaming a key changes what existing levels have to
    // write.
    void Describe(Lua::Fields& fields)
    {
        fields.Of("BigHeadMessageOptions")("pause", pause)("on_dismiss", on_dismiss)("delay", delay);
        fields("message_box_color", message_box_color)("title_box_color", title_box_color);
    }
};

/// The colour that the screen mask fades to, with an alpha of its own, and how long the fade takes.
struct ScreenBackgroundOptions {
    // There is no alpha here: it is an argument of the call itself, and `ShowScreenMaskWithAlpha`
    // joins the two.
    ColorRGB color;
    float duration = 0;

    void Describe(Lua::Fields& fields) { fields.Of("ScreenBackgroundOptions")("color", color)("duration", duration); }
};

// The channels are passed on one by one without scaling, so scripts and the HUD must use the same
// range for them.
UI::Color ToColor(const ColorRGBA& color)
{
    return {color.r, color.g, color.b, color.a};
}

// The positions are brought up to date before the HUD is told to show the buttons; in the other
// order they could show where the waves entered before. The update does not depend on a HUD, and a
// game without a spawn system skips it.
void ShowCallWaveIndicators(ScriptingApi& side)
{
    // The buttons stand where the waves enter the area that shows now.
    if (side.Sim.Spawn)
        side.Sim.Spawn->UpdateWaveIndicators();
    TellHud<&UI::MatchHud::SetCallWaveIndicators>(side, true);
}

// The short form fills in what the long one takes from the script: no offset, a stay of 0,
// animation type 0 and an animation duration of 1.
void ShowFloatingText(ScriptingApi& side, float x, float y, float z, const std::string& content)
{
    TellHud<&UI::MatchHud::ShowFloatingText>(side, UI::Vec3(x, y, z), content, UI::Vec3(0), 0.0f, 0, 1.0f);
}

// Scripts reach this under two names, as the six-argument form of `ShowFloatingText` and as
// `ShowFloatingTextWithOptions`, so a change here affects both.
void ShowFloatingTextWithOptions(ScriptingApi& side, Float3 position, const std::string& content, float stayDuration,
                                 int animationType, float animationDuration, const TextOptions& options)
{
    TellHud<&UI::MatchHud::ShowFloatingText>(side, position.ToVector(), content, ToVector(options.offset), stayDuration,
                                             animationType, animationDuration);
}

// The HUD gets the entity and not a position, with the attachment point and the offset kept apart.
// A unit that no longer resolves shows nothing and is no error.
void ShowFloatingTextAtUnit(ScriptingApi& side, const Unit& unit, const std::string& content, float stayDuration,
                            int animationType, float animationDuration, const UnitLabelOptions& options)
{
    if (const std::optional<Entity> entity = Resolve(side, unit))
        TellHud<&UI::MatchHud::ShowFloatingTextAtUnit>(side, *entity, content, options.GetUnitAttachmentPosition(),
                                                       ToVector(options.offset), stayDuration, animationType,
                                                       animationDuration);
}

// The error is reported only when the unit and the HUD both exist and the HUD still finds no frame
// for this hero. A missing unit or a side without a HUD is passed over silently, and the order of
// the tests in the condition keeps the call from using a null HUD.
void OnUnitSpawning(ScriptingApi& side, const Unit& unit, float duration)
{
    const std::optional<Entity> entity = Resolve(side, unit);
    UI::MatchHud* hud = MatchHudOf(side);
    if (entity && hud && !hud->SetHeroRespawnDuration(*entity, duration))
        side.ReportError("Can not find hero status frame");
}

// The images are optional one by one: those that are given move up in order, so a call with only
// `image1` and `image3` hands the HUD a list of two. An image given as an empty string is still an
// entry, because the test is for presence and not for content.
void ShowMessageWithButtonText(ScriptingApi& side, const std::string& title, const std::string& content,
                               const std::string& button, std::optional<std::string> image1,
                               std::optional<std::string> image2, std::optional<std::string> image3)
{
    std::vector<std::string> images;
    std::size_t bytes = title.size() + content.size() + button.size();
    // The loop goes over pointers because the elements of a braced list are constant copies;
    // through the pointers the strings can be moved out of the parameters.
    for (std::optional<std::string>* image : {&image1, &image2, &image3}) {
        if (*image) {
            // The size has to be read before the move on the next line, which leaves the string in
            // an unspecified state. The image names count towards the limit like the other texts:
            // a title of 10 bytes, a content of 200, a button of 2 and one image of 8 make 220.
            bytes += (*image)->size();
            images.push_back(std::move(**image));
        }
    }
    // This comes before the HUD is told, so a message that is too large throws and no part of it
    // shows.
    RequireHudMessageFits("ShowMessageWithButtonText", bytes);
    TellHud<&UI::MatchHud::ShowMessage>(side, title, content, button, images);
}

void ShowBigHeadMessageWithOptions(ScriptingApi& side, const std::string& title, const std::string& message,
                                   const std::string& image, const BigHeadMessageOptions& options)
{
    // The check comes before the callback is registered, so a message that is refused leaves no
    // callback behind that nothing could ever answer. Both forms of the call report under the one
    // name that scripts know them by.
    RequireHudMessageFits("ShowBigHeadMessage", title.size() + message.size() + image.size());
    std::function<void()> onDismiss;
    // Anything but a function, nil included, leaves `onDismiss` empty and registers nothing. The
    // registration itself does not ask for a HUD, so the callback numbers that follow are the same
    // on a machine without one.
    if (options.on_dismiss.IsFunction()) {
        // The simulation's scripts hear of the tap in a later frame, through the input, on every machine.
        const int id = side.Owner.Callbacks.RegisterOnce(options.on_dismiss);
        // The number is captured by value and the manager by reference, so the manager has to
        // outlive whatever the HUD keeps of this function. The script's function itself stays with
        // the manager, and the HUD never holds it.
        onDismiss = [&callbacks = side.Owner.Callbacks, id] { callbacks.Answer(id); };
    }
    const UI::BigHeadMessageOptions shown{.Pause = options.pause,
                                          .Delay = options.delay,
                                          .MessageBoxColor = ToColor(options.message_box_color),
                                          .TitleBoxColor = ToColor(options.title_box_color)};
    TellHud<&UI::MatchHud::ShowBigHeadMessage>(side, title, message, image, shown, std::move(onDismiss));
}

// The empty braces give the default options, so the message goes through the same limit and the
// same path as the long form.
void ShowBigHeadMessage(ScriptingApi& side, const std::string& title, const std::string& message,
                        const std::string& image)
{
    ShowBigHeadMessageWithOptions(side, title, message, image, {});
}

// The objective has one text, so its size alone is what counts against the limit.
void ShowObjectiveText(ScriptingApi& side, const std::string& text)
{
    RequireHudMessageFits("ShowObjectiveText", text.size());
    TellHud<&UI::MatchHud::ShowObjective>(side, text);
}

// The point is whitelisted with a radius of 1 before the helper shows, so a player whose input is
// blocked can still act on the place that the helper points at. The whitelist takes fixed-point
// numbers and the helper floats, which is why the same x and z are converted for one and passed as
// they are to the other. The height is 0 in both.
void ShowWorldPositionHelper(ScriptingApi& side, float x, float z)
{
    TellHud<&UI::MatchHud::WhitelistWorldPosition>(side, FVector(FP::FromFloat(x), 0, FP::FromFloat(z)), FP(1));
    TellHud<&UI::MatchHud::ShowPositionHelper>(side, UI::Vec3(x, 0, z));
}

/// The tower's menu (`Show` the tower menu's) or the ship's spell bar.
template <auto Show>
void ShowAbilityHelper(ScriptingApi& side, const Unit& unit, const std::string& abilityName)
{
    // The name is looked up before the unit is resolved, so a name is treated the same whether or
    // not the unit is still there. The HUD is then given the number and never sees the name.
    const int abilityId = side.AbilityNamed(abilityName).Id;
    if (const std::optional<Entity> entity = Resolve(side, unit))
        TellHud<Show>(side, *entity, abilityId);
}

// The lookup is an argument of the call, so it runs before `TellHud` looks for a HUD: a name is
// checked alike on machines with and without one.
void UnblockShipSpell(ScriptingApi& side, const std::string& abilityName)
{
    TellHud<&UI::MatchHud::UnblockShipSpell>(side, side.AbilityNamed(abilityName).Id);
}

// The colour comes from the options and the alpha from its own argument. When a script gives no
// options, the default ones apply, with a duration of 0.
void ShowScreenMaskWithAlpha(ScriptingApi& side, float alpha, std::optional<ScreenBackgroundOptions> options)
{
    const ScreenBackgroundOptions mask = options.value_or(ScreenBackgroundOptions());
    TellHud<&UI::MatchHud::ShowScreenMask>(side, UI::Color{mask.color.r, mask.color.g, mask.color.b, alpha},
                                           mask.duration);
}

/// What a press of one of the HUD's buttons does: it answers the callback on the side whose script set it, which on
/// the simulation side goes through the input, so that it runs on every machine and in the replay. The callback is
/// registered with or without a HUD, which keeps the numbers of later ones the same on every machine.
std::function<void()> PressOf(ScriptingApi& side, std::optional<int>& registered, Lua::Value callback)
{
    TriggerCallbackManager& callbacks = side.Owner.Callbacks;
    // `registered` is the side's own slot for this button, and it is filled on the first call. If
    // that call gets number 7, a later one puts its function in place of the old one under 7, so
    // presses that still answer 7 run the new function, and no second persistent callback piles
    // up.
    if (registered)
        callbacks.Replace(*registered, std::move(callback));
    else
        registered = callbacks.RegisterPersistent(std::move(callback));
    // The number is copied, because the slot is only borrowed here, while the manager is held by
    // reference and must outlive the button.
    return [&callbacks, id = *registered] { callbacks.Answer(id); };
}

// `PressOf` is evaluated as an argument, before `TellHud` looks for a HUD, and that is what makes
// the registration independent of one. Moving it behind a test for the HUD would shift the
// callback numbers between machines.
void SetQuestionButton(ScriptingApi& side, Lua::Value callback)
{
    TellHud<&UI::MatchHud::ShowQuestionButton>(side,
                                               PressOf(side, side.Owner.Triggers.QuestionButton, std::move(callback)));
}

// The back button has a slot of its own, so setting it leaves the callback of the question button
// alone.
void SetBackButton(ScriptingApi& side, Lua::Value callback)
{
    TellHud<&UI::MatchHud::SetBackButton>(side, PressOf(side, side.Owner.Triggers.BackButton, std::move(callback)));
}

/// The wave counter (0), the gold counter (1) and the speed button (2).
template <bool Show>
void SetShowSystemUi(ScriptingApi& side, int typeId)
{
    // The range is tested before the HUD is looked up, so a wrong number is reported on every
    // side. It is an error report and not an exception: the script goes on after the call.
    if (typeId < 0 || typeId > 2) {
        constexpr std::string_view error =
            Show ? "ShowSystemUi error: unsupported type id <{0}>" : "HideSystemUi error: unsupported type id <{0}>";
        side.ReportRepeatedError("system UI type ids that are not supported", fmt::format(fmt::runtime(error), typeId));
        return;
    }
    TellHud<&UI::MatchHud::SetShowSystemUi>(side, Show, typeId);
}

// Only the HUD knows which joysticks exist, so a missing one is reported only where there is a
// HUD; elsewhere the call passes silently.
template <bool Show>
void SetShowJoystick(ScriptingApi& side, int joystickId)
{
    UI::MatchHud* hud = MatchHudOf(side);
    if (hud && !hud->SetShowJoystick(joystickId, Show)) {
        constexpr std::string_view error = Show ? "ShowJoystick called on non-exist joystick with id <{0}>"
                                                : "HideJoystick called on non-exist joystick with id <{0}>";
        side.ReportRepeatedError("calls of joysticks that are missing", fmt::format(fmt::runtime(error), joystickId));
    }
}

// The buttons are looked up among the script's own triggers and not in the HUD, so an unregistered
// one is reported with or without a HUD. A level therefore has to register a button's trigger
// before it shows or hides the button.
template <bool Show>
void SetShowJoystickButton(ScriptingApi& side, int joystickButtonId)
{
    if (!side.Owner.Triggers.JoystickButtons.HasTriggers(joystickButtonId)) {
        side.ReportRepeatedError("calls of joystick buttons that are not registered",
                                 fmt::format("Joystick button {0} is not registered.", joystickButtonId));
        return;
    }
    TellHud<&UI::MatchHud::SetShowJoystickButton>(side, joystickButtonId, Show);
}

// Tutorials

template <bool Block>
void BlockGameWorld(ScriptingApi& side)
{
    // The two script functions differ only in this flag, which is fixed when the template is named
    // in `DeclareInputBlocking`.
    TellHud<&UI::MatchHud::BlockGameWorld>(side, Block);
}

// A unit that does not resolve adds nothing to the whitelist and raises no error here.
void WhitelistUnit(ScriptingApi& side, const Unit& unit)
{
    if (const std::optional<Entity> entity = Resolve(side, unit))
        TellHud<&UI::MatchHud::WhitelistUnit>(side, *entity);
}

// The numbers arrive in fixed point and stay so, unlike those of `ShowWorldPositionHelper`, which
// come as floats. The script chooses the radius, and the height is 0.
void WhitelistWorldPosition(ScriptingApi& side, FP x, FP z, FP radius)
{
    TellHud<&UI::MatchHud::WhitelistWorldPosition>(side, FVector(x, 0, z), radius);
}

// This one does not go through `TellHud`: frames belong to the scripted UI, so the handle is first
// turned into a frame there, and the whitelist is that of the UI manager of its host.
void WhitelistUi(ScriptingApi& side, FrameHandle ui)
{
    ScriptedUi& scripted = ScriptedUi::Of(side);
    const FrameArgument frame = FromScript(scripted, ui);
    scripted.Host().GetUiManager().WhitelistUi(frame);
}

void DeclareMessages(Api api)
{
    using UI::MatchHud;
    // The two option tables are declared ahead of the functions that take them as parameters.
    api.AddType<BigHeadMessageOptions>({.NeedCheck = true});
    api.AddType<ScreenBackgroundOptions>({.NeedCheck = true, .HideInWiki = true});
    // The images default to nil, which arrives as an empty optional. In the editor's sentence, %1
    // to %6 stand for the parameters by their place in the list, so reordering the list means
    // renumbering the sentence.
    api.Add("ShowMessageWithButtonText", ShowMessageWithButtonText,
            {"title", "content", "button", Arg("image1") = nullptr, Arg("image2") = nullptr, Arg("image3") = nullptr})
        .Editor("UI", "Show Message Board",
                "Show message title %1 content %2 button %3 (image1 %4 image2 %5 image3 %6)");
    api.Add("ShowBigHeadMessage", ShowBigHeadMessage, {"title", "message", "image"}).Doc("UI");
    // The same script name is added twice, and the two forms differ in the number of arguments,
    // three or four. The sentence may use the parameters in another order than the list: here %2
    // is the message and %1 the title.
    api.Add("ShowBigHeadMessage", ShowBigHeadMessageWithOptions, {"title", "message", "image", "options"})
        .Editor("UI", "Show BigHead Message", "Show big head message %2 with title %1 (image %3 options %4)");
    // A HUD command without arguments needs no function of its own: `TellHud` with that command
    // already has the form of a script function.
    api.Add("HideBigHeadMessage", TellHud<&MatchHud::HideBigHeadMessage>)
        .Editor("UI", "Hide BigHead Message", "Hide big head message");
    api.Add("ShowObjectiveText", ShowObjectiveText, {"text"}).Editor("UI", "Show Objective Text", "Show objective %1");
    api.Add("HideObjective", TellHud<&MatchHud::HideObjective>).Editor("UI", "Hide Objective", "Hide objective");
    // One HUD command serves both showing and hiding, so each script function is a small lambda
    // that fixes the flag.
    api.Add("ShowMessageClickHelper",
            [](ScriptingApi& side) { TellHud<&MatchHud::ShowMessageClickHelper>(side, true); })
        .Doc("Tower Defense");
    api.Add("HideMessageClickHelper",
            [](ScriptingApi& side) { TellHud<&MatchHud::ShowMessageClickHelper>(side, false); })
        .Doc("Tower Defense");
    // This form takes four arguments, with the position as three numbers; the next takes six, with
    // the position as one value.
    api.Add("ShowFloatingText", ShowFloatingText, {"x", "y", "z", "content"})
        .Editor("UI", "Show Floating Text", "Show floating text %4 at (%1, %2, %3)");
    api.Add("ShowFloatingText", ShowFloatingTextWithOptions,
            {"pos", "content", "stayDuration", "animationType", "animationDuration", "options"})
        .Doc("UI");
    api.Add("ShowFloatingTextWithOptions", ShowFloatingTextWithOptions,
            {"pos", "content", "stayDuration", "animationType", "animationDuration", "options"})
        .Doc("UI");
    api.Add("ShowFloatingTextAtUnit", ShowFloatingTextAtUnit,
            {"unit", "content", "stayDuration", "animationType", "animationDuration", "options"})
        .Doc("UI");
    api.Add("OnUnitSpawning", OnUnitSpawning, {"unit", "duration"}).Doc("Unit").HideInWiki();
    // The argument type has to be spelled out here, because `TellHud` is named and not called, so
    // there are no arguments to deduce it from.
    api.Add("SetHeroStatusUiVisibility", TellHud<&MatchHud::SetAllHeroStatusVisible, bool>, {"visible"})
        .Editor("UI", "Set Hero Status UI Visibility", "Set hero status UI visibility to %1");
    api.Add("ShowSystemUi", SetShowSystemUi<true>, {"typeId"}).Editor("UI", "Show System UI", "Show system UI %1");
    api.Add("HideSystemUi", SetShowSystemUi<false>, {"typeId"}).Editor("UI", "Hide System UI", "Hide system UI %1");
    api.Add("SetUnitHealthBarUiScale", TellHud<&MatchHud::SetUnitHealthBarUiScale, float>, {"scale"}).Doc("UI");
    api.Add("SetGoldRewardTextScale", TellHud<&MatchHud::SetGoldRewardTextScale, float>, {"scale"}).Doc("UI");
}

void DeclareHelpers(Api api)
{
    using UI::MatchHud;
    api.Add("ShowCallWaveIndicators", ShowCallWaveIndicators)
        .Editor("Tower Defense", "Show Call Wave Indicators", "Show call wave indicators");
    // Hiding needs no update of the indicators' positions, so it goes straight to the HUD.
    api.Add("HideCallWaveIndicators",
            [](ScriptingApi& side) { TellHud<&MatchHud::SetCallWaveIndicators>(side, false); })
        .Editor("Tower Defense", "Hide Call Wave Indicators", "Hide call wave indicators");
    api.Add("ShowWaveIndicatorHelper",
            [](ScriptingApi& side) { TellHud<&MatchHud::SetWaveIndicatorHelper>(side, true); })
        .Editor("Tutorial", "Show Wave Indicator Helper", "Show wave indicator helper")
        .HideInWiki();
    api.Add("HideWaveIndicatorHelper",
            [](ScriptingApi& side) { TellHud<&MatchHud::SetWaveIndicatorHelper>(side, false); })
        .Editor("Tutorial", "Hide Wave Indicator Helper", "Hide wave indicator helper")
        .HideInWiki();
    api.Add("UseBossWaveIndicator", [](ScriptingApi& side) { TellHud<&MatchHud::SetHasBoss>(side, true); })
        .Editor("Tower Defense", "Use Boss Wave Indicator", "Use boss wave indicator");
    api.Add("ShowWorldPositionHelper", ShowWorldPositionHelper, {"x", "z"})
        .Editor("Tutorial", "Show Helper At Position", "Show position helper at (%1, %2)");
    api.Add("HideWorldPositionHelper", TellHud<&MatchHud::HidePositionHelper>)
        .Editor("Tutorial", "Hide Position Helper", "Hide position helper");
    // The old name runs the very same function as the new one, so levels that still use it behave
    // alike; the last argument of `Deprecated` names the replacement.
    api.Add("ShowPositionHelper", ShowWorldPositionHelper, {"x", "z"})
        .Editor("Tutorial", "Show Helper At Position", "Show position helper at (%1, %2)")
        .Deprecated("2022-11-14", "0.0.0", "Use ShowWorldPositionHelper() instead.", "ShowWorldPositionHelper");
    api.Add("HidePositionHelper", TellHud<&MatchHud::HidePositionHelper>)
        .Editor("Tutorial", "Hide Position Helper", "Hide position helper")
        .Deprecated("2022-11-14", "0.0.0", "Use HideWorldPositionHelper() instead.", "HideWorldPositionHelper");
    // The second parameter is a plain string for the function; marking it as an ability tells what
    // kind of name it is.
    api.Add("ShowTowerMenuHelper", ShowAbilityHelper<&MatchHud::ShowTowerMenuHelper>,
            {"unit", Arg("abilityName", TriggerDataType::Ability)})
        .Editor("Tower Defense", "Show Tower Menu Helper", "Show tower menu helper for %1 ability %2");
    api.Add("HideTowerMenuHelper", TellHud<&MatchHud::HideTowerMenuHelper>)
        .Editor("Tower Defense", "Hide Tower Menu Helper", "Hide tower menu helper");
    api.Add("ShowShipSpellHelper", ShowAbilityHelper<&MatchHud::ShowShipSpellHelper>,
            {"unit", Arg("abilityName", TriggerDataType::Ability)})
        .Editor("Tower Defense", "Show Ship Spell Helper", "Show ship spell helper for %1 ability %2");
    api.Add("HideShipSpellHelper", TellHud<&MatchHud::HideShipSpellHelper>)
        .Editor("Tower Defense", "Hide Ship Spell Helper", "Hide ship spell helper");
    api.Add("ShowHeroHelper",
            [](ScriptingApi& side, int slot) { TellHud<&MatchHud::ShowHeroClickHelper>(side, slot, true); }, {"slot"})
        .Editor("Tower Defense", "Show Hero Helper", "Show hero helper in slot %1");
    api.Add("HideHeroHelper",
            [](ScriptingApi& side, int slot) { TellHud<&MatchHud::ShowHeroClickHelper>(side, slot, false); }, {"slot"})
        .Editor("Tower Defense", "Hide Hero Helper", "Hide hero helper in slot %1");
    api.Add("ShowHeroSkillHelper",
            [](ScriptingApi& side, int slot) { TellHud<&MatchHud::ShowHeroSkillClickHelper>(side, slot, true); },
            {"slot"})
        .Editor("Tower Defense", "Show Hero Skill Helper", "Show hero skill helper in slot %1");
    api.Add("HideHeroSkillHelper",
            [](ScriptingApi& side, int slot) { TellHud<&MatchHud::ShowHeroSkillClickHelper>(side, slot, false); },
            {"slot"})
        .Editor("Tower Defense", "Hide Hero Skill Helper", "Hide hero skill helper in slot %1");
    api.Add("ShowVictoryContinueHelper", TellHud<&MatchHud::ShowVictoryContinueHelper>).Doc("Tower Defense");
    api.Add("ShowDefeatReplayHelper", TellHud<&MatchHud::ShowDefeatReplayHelper>).Doc("Tower Defense");
    // This and `SetEndgamePause` below set the same switch of the HUD with opposite meanings:
    // `SuppressEndgamePause(true)` and `SetEndgamePause(false)` do the same, and the later call
    // wins.
    api.Add("SuppressEndgamePause", TellHud<&MatchHud::SetSuppressEndgamePause, bool>, {"suppress"})
        .Doc("Tower Defense");
    api.Add("HideFastForwardButton", TellHud<&MatchHud::HideFastForwardButton>).Doc("Tower Defense");
    api.Add("DisableQuitButton", TellHud<&MatchHud::DisableQuitButton>).Doc("Tower Defense");
    // The first flag is whether the menu shows and the second whether the change is animated, so
    // the four functions cover the four combinations.
    api.Add("ShowShipSpellMenu",
            [](ScriptingApi& side) { TellHud<&MatchHud::SetShipSpellMenuShown>(side, true, false); })
        .Doc("Tower Defense");
    api.Add("ShowShipSpellMenuAnimated",
            [](ScriptingApi& side) { TellHud<&MatchHud::SetShipSpellMenuShown>(side, true, true); })
        .Doc("Tower Defense");
    api.Add("HideShipSpellMenu",
            [](ScriptingApi& side) { TellHud<&MatchHud::SetShipSpellMenuShown>(side, false, false); })
        .Doc("Tower Defense");
    api.Add("HideShipSpellMenuAnimated",
            [](ScriptingApi& side) { TellHud<&MatchHud::SetShipSpellMenuShown>(side, false, true); })
        .Doc("Tower Defense");
    api.Add("UnblockShipSpell", UnblockShipSpell, {Arg("abilityName", TriggerDataType::Ability)}).Doc("Tower Defense");
    api.Add("BlockAllShipSpells", TellHud<&MatchHud::BlockAllShipSpells>).Doc("Tower Defense");
    api.Add("UnblockAllShipSpells", TellHud<&MatchHud::UnblockAllShipSpells>).Doc("Tower Defense");
    // Both names run the same function. Only `ShowScreenMask` declares defaults, an alpha of 0 and
    // no options, so it can be called without arguments.
    api.Add("ShowScreenMaskWithAlpha", ShowScreenMaskWithAlpha, {"alpha", "options"});
    api.Add("ShowScreenMask", ShowScreenMaskWithAlpha, {Arg("alpha") = 0.0, Arg("options") = nullptr}).Doc("UI");
    api.Add("HideScreenMask", TellHud<&MatchHud::HideScreenMask>).Editor("UI", "Hide Screen Mask", "Hide screen mask");
    api.Add("ShowSlowMotionEffect", [](ScriptingApi& side) { TellHud<&MatchHud::ShowSlowMotionEffect>(side, true); })
        .Editor("UI", "Show Slow Motion Effect", "Show slow motion effect");
    api.Add("HideSlowMotionEffect", [](ScriptingApi& side) { TellHud<&MatchHud::ShowSlowMotionEffect>(side, false); })
        .Editor("UI", "Hide Slow Motion Effect", "Hide slow motion effect");
    api.Add("SetQuestionButton", SetQuestionButton, {"callback"}).Doc("Input").HideInWiki();
    api.Add("SetBackButton", SetBackButton, {"callback"}).Doc("Input");
    // At the end of a game the HUD pauses the input unless told not to.
    api.Add("SetEndgamePause",
            [](ScriptingApi& side, bool toPause) { TellHud<&MatchHud::SetSuppressEndgamePause>(side, !toPause); },
            {"toPause"})
        .Doc("Game")
        .HideInWiki();
    api.Add("OpenUrl", OpenUrl, {"url"}).Doc("Game");
}

void DeclareJoysticks(Api api)
{
    // The joystick's number defaults to 0, so a level with one joystick under that number can
    // leave it out. The buttons below have no default and must be named.
    api.Add("ShowJoystick", SetShowJoystick<true>, {Arg("joystickId") = 0})
        .Editor("Input", "Show Joystick", "Show joystick %1");
    api.Add("HideJoystick", SetShowJoystick<false>, {Arg("joystickId") = 0})
        .Editor("Input", "Hide Joystick", "Hide joystick %1");
    api.Add("ShowJoystickButton", SetShowJoystickButton<true>, {"joystickButtonId"})
        .Editor("Input", "Show Joystick Button", "Show joystick button %1");
    api.Add("HideJoystickButton", SetShowJoystickButton<false>, {"joystickButtonId"})
        .Editor("Input", "Hide Joystick Button", "Hide joystick button %1");
}

void DeclareInputBlocking(Api api)
{
    api.Add("BlockGameWorld", BlockGameWorld<true>).Editor("Tutorial", "Block All User Input", "Block all user input");
    api.Add("UnblockGameWorld", BlockGameWorld<false>)
        .Editor("Tutorial", "Unblock All User Input", "Unblock all user input");
    api.Add("WhitelistUnit", WhitelistUnit, {"u"}).Editor("Tutorial", "Whitelist Unit", "Whitelist %1");
    api.Add("WhitelistWorldPosition", WhitelistWorldPosition, {"x", "z", "radius"})
        .Editor("Tutorial", "Whitelist Position", "Whitelist position (%1, %2) radius %3");
    api.Add("WhitelistPosition", WhitelistWorldPosition, {"x", "z", "radius"})
        .Editor("Tutorial", "Whitelist Position", "Whitelist position (%1, %2) radius %3")
        .Deprecated("2022-11-14", "0.0.0", "Use WhitelistWorldPosition() instead", "WhitelistWorldPosition");
    api.Add("WhitelistUi", WhitelistUi, {"ui"}).Doc("Tutorial");
    // `HudOf` gives an object and not a pointer that may be null, so the call is made without the
    // test that `TellHud` makes.
    api.Add("ExitTargetingModeAndDeselectUnits", [](ScriptingApi& side) { HudOf(side).ExitTargetingMode(); })
        .Editor("Tower Defense", "Unblock All User Input", "Exit targeting mode");
}

} // namespace

// The result depends on the size alone: no side is passed in, so it can't differ between machines.
// A message that counts exactly `MaxHudMessages` still passes, as only a larger count throws.
// Messages shown before are not added in, so this judges each message by itself.
void RequireHudMessageFits(std::string_view call, std::size_t textBytes)
{
    using namespace Simulation;
    if (EntriesOfHudMessage(textBytes) > MaxHudMessages)
        throw LevelLimitError(
            fmt::format("{} would show a message of {} bytes on the HUD, past the {} messages that it "
                        "holds (each {} bytes of their texts counted as one more), the most that a "
                        "level may show.",
                        call, textBytes, MaxHudMessages, UiTextBytesPerEntry));
}

void DeclareHudFunctions(Api api)
{
    // The four groups share this one `Api`, so a function added to any of them is declared
    // unrecorded too. That suits calls that act on this machine's HUD; one that changes the
    // simulation does not belong in these groups.
    const Api local = api.Unrecorded();
    DeclareMessages(local);
    DeclareHelpers(local);
    DeclareJoysticks(local);
    DeclareInputBlocking(local);
}

} // namespace ZEVO::Engine::Scripting
