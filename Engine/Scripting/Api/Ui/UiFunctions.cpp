// The frame functions that deal in script values, callbacks, units or recorded values.

#include "Engine/Scripting/Api/LoggedValues.h"
#include "Engine/Scripting/Api/ScriptFunctions.h"
#include "Engine/Scripting/Api/Ui/FrameArguments.h"
#include "Engine/Scripting/ScriptingSystem.h"
#include "Engine/UI/GameUi/Frames/InGameUi.h"
#include "Engine/UI/GameUi/Frames/ListComponent.h"
#include "Engine/UI/GameUi/Functions/PlacementFunctions.h"
#include "Engine/UI/GameUi/Functions/TreeFunctions.h"
#include "Engine/UI/GameUi/Functions/ViewFunctions.h"
#include "Engine/UI/GameUi/UiManager.h"

namespace ZEVO::Engine::Scripting {
namespace {

using UI::Frame;
using UI::FrameEvent;
using UI::FrameType;
using UI::InGameUi;
using UI::Vec3;

// Registers the Lua functions that build the frame tree, set callbacks, read and set positions and
// steer the pause menu. Functions written against a frame or a host are wrapped in FrameFunction,
// while those that need the side's world, triggers or log take the side and resolve handles
// through FrameOf. Lua callbacks are turned into triggers, UI callbacks or registered ids, which
// run through the side's Owner. DeclareUiFunctions registers the groups on an unrecorded Api, so
// the getters whose results depend on the screen log their values themselves.
struct InGameUiHandle {
    static constexpr const char* HandleName = "InGameUi";

    std::uint64_t Id = 0;

    Lua::Handle ToHandle() const { return {.Id = Id}; }
    static InGameUiHandle FromHandle(const Lua::Handle& handle) { return {handle.Id}; }
};

struct ChildFrameInfo {
    std::string id, frame_type;

    void Describe(Lua::Fields& fields) { fields.Of("ChildFrameInfo")("id", id)("frame_type", frame_type); }
};

struct XmlFrameInfo {
    std::string name, frame_type;

    void Describe(Lua::Fields& fields) { fields.Of("XmlFrameInfo")("name", name)("frame_type", frame_type); }
};

// Info is filled by position, so its first member must take the name and its second the type. An
// entry named "Title" sets `id` in a ChildFrameInfo but `name` in an XmlFrameInfo.
template <typename Info>
std::vector<Info> ToInfos(const std::vector<UI::NamedFrameType>& entries)
{
    std::vector<Info> infos;
    for (const UI::NamedFrameType& entry : entries)
        infos.push_back({entry.Name, entry.Type});
    return infos;
}

FrameArgument FrameOf(ScriptingApi& side, FrameHandle handle)
{
    return FromScript(ScriptedUi::Of(side), handle);
}

/// A host drops the callbacks of its frames when its own side ends, and so must hold no others.
Frame& OwnFrame(ScriptingApi& side, Frame& frame)
{
    // Hosts are compared by address, so only the very host of this side passes, not another one of
    // the same kind.
    if (&frame.Host() != &ScriptedUi::Of(side).Host())
        throw std::invalid_argument("A callback can only be set on a UI frame that the same side has made.");
    return frame;
}

Vec3 ToVector(const Offset& offset)
{
    // right, up and front become x, y and z in that order: right 1, up 2, front 3 gives (1, 2, 3).
    return {offset.right, offset.up, offset.front};
}

UI::Action ToAction(ScriptingApi& side, const Lua::Value& callback)
{
    // The trigger is made once and captured by value, so every run of the action uses the same
    // one. The side is captured by reference and must outlive the action.
    return [&side, trigger = MakeTrigger(callback)] { side.Owner.RunTrigger(trigger); };
}

// The tree

UI::FramePtr GetUiRootFrame(InGameUi& host)
{
    // The root must already be owned by a shared_ptr, or shared_from_this throws.
    return host.GetRoot().shared_from_this();
}

UI::FramePtr GetUiRootFrameForPlayer(InGameUi& host, int player)
{
    return host.GetRootForPlayer(player).shared_from_this();
}

UI::Vec2 GetUiCanvasSize(InGameUi& host, bool ignoreSafeArea)
{
    return host.GetSize(ignoreSafeArea);
}

// Fixing the type as a template argument gives each Create...Frame entry in DeclareTree a function
// of its own to register, with the parent as its one argument.
template <FrameType Type>
UI::FramePtr Create(Frame& parent)
{
    return UI::CreateFrame(parent, Type);
}

void SetFrameActive(Frame& ui, bool value)
{
    ui.SetActive(value);
}

bool IsFrameActive(const Frame& ui)
{
    // Reads the state within the hierarchy, not the value that SetFrameActive sets, so the two
    // need not agree.
    return ui.ActiveInHierarchy();
}

// Axis is an index into RectSize: DeclareTree registers 0 as the width and 1 as the height.
template <int Axis>
float GetFrameSize(const Frame& ui)
{
    return ui.RectSize()[Axis];
}

void WaitForUiUpdateToComplete(ScriptingApi& side, Lua::Value callback)
{
    ScriptedUi::Of(side).Host().AfterLayoutUpdate(ToAction(side, callback));
}

void UpdateFrame(ScriptingApi& side, FrameHandle ui, Lua::Value callback)
{
    UI::ActivateUiFrameAndRunCallback(FrameOf(side, ui), ToAction(side, callback));
}

Lua::Value GetFrameState(const Frame& ui)
{
    return ScriptedUi::TableOf(UI::GetFrameState(ui));
}

Lua::Value GetFrameController(const Frame& ui)
{
    // This overload of TableOf takes a reference, so unlike a missing state, a missing controller
    // cannot be answered here and has to be dealt with inside UI::GetFrameController.
    return ScriptedUi::TableOf(UI::GetFrameController(ui));
}

std::optional<std::vector<ChildFrameInfo>> GetChildrenFramesIdAndFrameType(const Frame& ui)
{
    const auto children = UI::GetChildrenFramesIdAndFrameType(ui);
    // Keeps a missing list apart from an empty one: nullopt is passed on as it is, while an empty
    // list becomes an empty vector.
    return children ? std::optional(ToInfos<ChildFrameInfo>(*children)) : std::nullopt;
}

std::vector<XmlFrameInfo> GetXmlFrames(const InGameUi& host)
{
    return ToInfos<XmlFrameInfo>(UI::GetXmlFrames(host));
}

void DeclareTree(Api api)
{
    // The flag adds 0 or 1, so the id is 1 for an ordinary host and 2 for a presentation one. It
    // is never 0, the id that means nil for frame handles.
    api.Add("InGameUi",
            [](ScriptingApi& side) { return InGameUiHandle{1u + ScriptedUi::Of(side).Host().IsPresentationUI}; });
    api.Add("GetUiRootFrame", FrameFunction<GetUiRootFrame>).Doc(CustomUi);
    api.Add("GetUiRootFrameForPlayer", FrameFunction<GetUiRootFrameForPlayer>, {"player"}).Doc(CustomUi);
    api.Add("GetUiCanvasSize", FrameFunction<GetUiCanvasSize>, {Arg("ignoreSafeArea") = false}).Doc(CustomUi);
    api.Add("WaitForUiUpdateToComplete", WaitForUiUpdateToComplete, {"callback"}).Doc(CustomUi);
    api.Add("CreateFrame", FrameFunction<Create<FrameType::Frame>>, {"parent"}).Doc(CustomUi);
    api.Add("CreateButtonFrame", FrameFunction<Create<FrameType::Button>>, {"parent"}).Doc(CustomUi);
    api.Add("CreateTextFrame", FrameFunction<Create<FrameType::Text>>, {"parent"}).Doc(CustomUi);
    api.Add("CreateInputFrame", FrameFunction<Create<FrameType::Input>>, {"parent"}).Doc(CustomUi);
    api.Add("CreateUserInputTextFrame", FrameFunction<Create<FrameType::UserInputText>>, {"parent"}).Doc(CustomUi);
    api.Add("CreateVStackFrame", FrameFunction<Create<FrameType::VStack>>, {"parent"}).Doc(CustomUi);
    api.Add("CreateHStackFrame", FrameFunction<Create<FrameType::HStack>>, {"parent"}).Doc(CustomUi);
    api.Add("CreateGridFrame", FrameFunction<Create<FrameType::Grid>>, {"parent"}).Doc(CustomUi);
    api.Add("CreateVScrollFrame", FrameFunction<Create<FrameType::VScroll>>, {"parent"}).Doc(CustomUi);
    api.Add("CreateHScrollFrame", FrameFunction<Create<FrameType::HScroll>>, {"parent"}).Doc(CustomUi);
    api.Add("CreateScrollFrame", FrameFunction<Create<FrameType::Scroll>>, {"parent"}).Doc(CustomUi);
    api.Add("CreateMaskFrame", FrameFunction<Create<FrameType::Mask>>, {"parent"}).Doc(CustomUi);
    api.Add("CreateStencilMaskFrame", FrameFunction<Create<FrameType::StencilMask>>, {"parent"}).Doc(CustomUi);
    api.Add("CreateHighlightFrame", FrameFunction<Create<FrameType::Highlight>>, {"parent"}).Doc(CustomUi);
    api.Add("CreateCameraFrame", FrameFunction<Create<FrameType::Camera>>, {"parent"}).Doc(CustomUi);
    api.Add("CreateListFrame", FrameFunction<Create<FrameType::List>>, {"parent"}).Doc(CustomUi);
    api.Add("CreateSkeletonFrame", FrameFunction<Create<FrameType::Skeleton>>, {"parent"});
    api.Add("CreateMiniMapFrame", FrameFunction<UI::CreateMiniMapFrame>, {"parent", Arg("hideTerrain") = false})
        .Doc(CustomUi);
    api.Add("SetFrameActive", FrameFunction<SetFrameActive>, {"ui", "value"}).Doc(CustomUi);
    api.Add("IsFrameActive", FrameFunction<IsFrameActive>, {"ui"}).Doc(CustomUi);
    api.Add("GetFrameWidth", FrameFunction<GetFrameSize<0>>, {"ui"}).Doc(CustomUi);
    api.Add("GetFrameHeight", FrameFunction<GetFrameSize<1>>, {"ui"}).Doc(CustomUi);
    // Both this name and UpdateFrame run the same function, so a change to it shows under both.
    api.Add("ActivateUiFrameAndRunCallback", UpdateFrame, {"ui", "callback"});
    api.Add("UpdateFrame", UpdateFrame, {"ui", "callback"}).Doc(CustomUi);
    api.Add("GetFrameState", FrameFunction<GetFrameState>, {"ui"}).Doc(CustomUi);
    api.Add("GetFrameController", FrameFunction<GetFrameController>, {"ui"}).Doc(CustomUi);
    api.Add("GetChildrenFramesIdAndFrameType", FrameFunction<GetChildrenFramesIdAndFrameType>, {"ui"}).Doc(CustomUi);
    api.Add("GetXmlFrames", FrameFunction<GetXmlFrames>).Doc(CustomUi);
}

// Callbacks and data

/// Nil removes the callback.
template <FrameEvent Event>
void SetCallback(ScriptingApi& side, FrameHandle ui, Lua::Value callback)
{
    // Kept in a local because `frame` refers to what it resolves to and is used in the statements
    // that follow.
    const FrameArgument argument = FrameOf(side, ui);
    Frame& frame = OwnFrame(side, argument);
    // Passed as a function rather than a value, so the block can be tested when input arrives
    // instead of being fixed at the moment the callback is set. It refers to the frame, so it must
    // not be called once the frame is gone.
    const auto isBlocked = [&frame] { return frame.Host().IsInputBlocked(frame); };
    frame.Script.SetCallback(Event, callback.IsNil() ? nullptr : side.Owner.Ui.NewUiCallback(callback, isBlocked));
}

void SetListFrameItemDataCallback(ScriptingApi& side, FrameHandle ui, Lua::Value callback)
{
    // The list fills its items while it is laid out, so the callback runs to its end at once and cannot wait.
    Trigger trigger = MakeTrigger(callback, /*simple=*/true);
    side.Owner.Triggers.NoteListItemCallback();
    OwnFrame(side, FrameOf(side, ui))
        .List()
        .SetItemDataCallback([&side, trigger = std::move(trigger)](Frame& item, int index) {
            // The item goes to the script as a handle, and the index exactly as the list counts
            // it, with no shift to Lua's counting from 1.
            side.Owner.RunTrigger(trigger, {ScriptedUi::ToScript(&item), index});
        });
}

void BindUnitData(InGameUi& host, const std::string& name, const Unit& unit)
{
    // Takes the entity as the unit holds it, without the world lookup that Resolve does, since
    // only the host is at hand here and not the side.
    host.Bindings.RegisterBinding(name, unit.UnsafeEntity);
}

void BindLuaTable(ScriptingApi& side, std::string name, Lua::Value value)
{
    ScriptedUi::Of(side).BindLuaTable(name, value);
}

void DeclareCallbacks(Api api)
{
    api.Add("SetOnDownCallback", SetCallback<FrameEvent::Down>, {"ui", "callback"}).Doc("Input");
    api.Add("SetOnUpCallback", SetCallback<FrameEvent::Up>, {"ui", "callback"}).Doc("Input");
    api.Add("SetOnClickCallback", SetCallback<FrameEvent::Click>, {"ui", "callback"}).Doc("Input");
    api.Add("SetOnClickOutsideCallback", SetCallback<FrameEvent::ClickOutside>, {"ui", "callback"}).Doc("Input");
    api.Add("SetListFrameItemDataCallback", SetListFrameItemDataCallback, {"ui", "itemDataCallback"}).Doc(CustomUi);
    api.Add("BindUnitData", FrameFunction<BindUnitData>, {"name", "unit"}).Doc(CustomUi);
    api.Add("BindLuaTable", BindLuaTable, {"name", "value"}).Doc(CustomUi);
}

// Positions

Entity Resolve(ScriptingApi& side, const Unit& unit)
{
    // A unit with no entity in this side's world becomes Entity::Null instead of an error, so the
    // UI functions that attach frames must accept Null.
    return unit.GetEntity(side.Sim.World).value_or(Entity::Null);
}

// What the screen shows differs between a game and its replay, so the replay is told what the game saw.

float GetScrollPosition(ScriptingApi& side, FrameHandle ui)
{
    // The frame is looked up inside the lambda, so when a logged value is used in place of running
    // it, the handle need not resolve at all.
    return GetLoggedTriggerValue(side, "GetScrollPosition",
                                 [&] { return UI::GetScrollFrameScrollPosition(FrameOf(side, ui)); });
}

Float2 GetScrollPosition2D(ScriptingApi& side, FrameHandle ui)
{
    return GetLoggedTriggerValue(side, "GetScrollPosition",
                                 [&] { return Float2::From(UI::GetScrollFrameScrollPosition2D(FrameOf(side, ui))); });
}

Float3 GetFrameCanvasPosition3D(ScriptingApi& side, FrameHandle ui)
{
    // This is the name in the log, not the one scripts call. The three Lua names registered for
    // this function all log under it, so it has to stay the same for all of them.
    return GetLoggedTriggerValue(side, "GetUiPosition3D",
                                 [&] { return Float3::From(UI::GetFrameCanvasPosition3D(FrameOf(side, ui))); });
}

void MoveFrameToPosition(Frame& ui, Vec3 canvasPosition, Offset offset)
{
    UI::MoveFrameToCanvasPosition(ui, canvasPosition, ToVector(offset));
}

void AttachFrameToUnit(ScriptingApi& side, FrameHandle ui, Unit unit, UnitLabelOptions options, bool useCurrentUiRoot)
{
    // Takes the side and not a ready frame, because the unit can only be resolved in the side's
    // world.
    UI::AttachFrameToUnit(FrameOf(side, ui), Resolve(side, unit), options.GetUnitAttachmentPosition(),
                          ToVector(options.offset), useCurrentUiRoot);
}

void AttachOffscreenUnitIndicatorFrame(ScriptingApi& side, FrameHandle ui, Unit unit, FrameHandle pointer)
{
    // The pointer is optional for scripts, and FrameOf is called on its handle even when it is
    // nil, so a FrameArgument must be able to stand for no frame.
    UI::AttachOffscreenUnitIndicatorFrame(FrameOf(side, ui), Resolve(side, unit), FrameOf(side, pointer));
}

void DeclarePositions(Api api)
{
    api.Add("GetScrollFrameScrollPosition", GetScrollPosition, {"ui"}).Doc(CustomUi);
    api.Add("GetScrollFrameScrollPosition2D", GetScrollPosition2D, {"ui"}).Doc(CustomUi);
    api.Add("GetFrameCanvasPosition3D", GetFrameCanvasPosition3D, {"ui"}).Doc(CustomUi);
    // Older names for the same function, each marked as deprecated in favour of the current one.
    // The odd spelling of the second is what scripts call, so correcting it would break them.
    for (const auto& [name, since] :
         {std::pair{"GetFramePosition3D", "2022-11-14"}, std::pair{"GetFrameCanavasPosition3D", "2022-10-26"}}) {
        api.Add(name, GetFrameCanvasPosition3D, {"ui"})
            .Doc(CustomUi)
            .Deprecated(since, "0.0.0", "Use GetFrameCanvasPosition3D() instead.", "GetFrameCanvasPosition3D");
    }
    // Shares its function with MoveFrameToCanvasPosition below; only the deprecation note differs.
    api.Add("MoveFrameToPosition", FrameFunction<MoveFrameToPosition>, {"ui", "canvasPosition", "offset"})
        .Doc(CustomUi)
        .Deprecated("2022-11-14", "0.0.0", "Use MoveFrameToCanvasPosition() instead", "MoveFrameToCanvasPosition");
    api.Add("MoveFrameToCanvasPosition", FrameFunction<MoveFrameToPosition>, {"ui", "canvasPosition", "offset"})
        .Doc(CustomUi);
    api.Add("AttachFrameToUnit", AttachFrameToUnit, {"ui", "unit", "options", Arg("useCurrentUiRoot") = false})
        .Doc(CustomUi);
    api.Add("AttachOffscreenUnitIndicatorFrame", AttachOffscreenUnitIndicatorFrame,
            {"ui", "unit", Arg("rotatingPointerChildFrame") = nullptr})
        .Doc(CustomUi);
}

// The pause menu

template <void (UI::MatchHud::*Command)()>
void TellHud(InGameUi& host)
{
    // With no HUD the command is silently skipped, so scripts can call it without checking for
    // one.
    if (UI::MatchHud* hud = host.GetUiManager().Hud)
        (hud->*Command)();
}

void SetPauseMenuCallback(ScriptingApi& side, Lua::Value callback)
{
    // Registered with or without a HUD, so that the ids of later callbacks are the same everywhere.
    const int id = side.Owner.Callbacks.RegisterPersistent(callback);
    // The HUD keeps the callback and may call it after the host is gone, so the callback holds a
    // handle that can be tested and not a reference.
    const Platform::Handle host(ScriptedUi::Of(side).Host());
    if (UI::MatchHud* hud = host->GetUiManager().Hud) {
        hud->SetPauseMenuCallback([&side, host, id](bool shown) {
            // Both tests must come before `side` is used: it is captured by reference, and is only
            // touched while the host still exists and has scripts.
            if (host && host->HasScripts())
                side.Owner.Callbacks.Answer(id, shown);
        });
    }
}

void DeclarePauseMenu(Api api)
{
    using UI::MatchHud;
    api.Add("ShowPauseMenuFrame", FrameFunction<TellHud<&MatchHud::ShowPauseMenu>>).Doc(CustomUi);
    api.Add("HidePauseMenuFrame", FrameFunction<TellHud<&MatchHud::HidePauseMenu>>).Doc(CustomUi);
    api.Add("SetPauseMenuCallback", SetPauseMenuCallback, {"callback"}).Doc("Input");
    api.Add("SuppressPauseMenuOnApplicationPause", FrameFunction<TellHud<&MatchHud::SuppressPauseMenuOnGamePause>>)
        .Doc(CustomUi);
}

} // namespace

void DeclareUiFunctions(Api api)
{
    // The list needs one common type, so a new group must have the signature void(Api), and it
    // reaches scripts only once it is added here. Each group gets its own unrecorded Api.
    for (const auto declare :
         {DeclareTree, DeclareCallbacks, DeclarePositions, DeclarePauseMenu, DeclarePlainFrameFunctions})
        declare(api.Unrecorded());
}

} // namespace ZEVO::Engine::Scripting
