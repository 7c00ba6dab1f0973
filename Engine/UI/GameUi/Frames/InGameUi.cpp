// Decides what a host of frames does each frame: its roots, its frame budget (`Admits`), the block and whitelist of
// input, and layout late in the frame.

#include "Engine/UI/GameUi/Frames/InGameUi.h"

#include "Engine/UI/GameUi/Frames/HitTest.h"
#include "Engine/UI/GameUi/Frames/ListComponent.h"
#include "Engine/UI/GameUi/UiManager.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/Text.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Ui/Canvas/Canvas.h"
#include "Platform/Ui/Canvas/RectTransform.h"

#include <algorithm>
#include <cstdint>
#include <utility>

namespace ZEVO::Engine::UI {
namespace {

using namespace Platform;

/// A listener that keeps asking for one more layout goes on in the next rendered frame, rather than hang this one.
constexpr int MostLayoutCycles = 64;

// Throws for a null parent as well as for a missing child, so callers can use the reference
// without a check.
SceneObject& Require(SceneObject* parent, std::string_view path)
{
    SceneObject* found = parent ? parent->Find(path) : nullptr;
    if (!found)
        throw std::runtime_error(fmt::format("The in-game UI needs an object named \"{}\".", path));
    return *found;
}

// Grids, lists and skeletons share the plain frame's template, and a stencil mask's goes by
// another name. For the rest, the name in the scene has to match `ToString(type)`.
std::string TemplatePath(FrameType type)
{
    if (type == FrameType::Grid || type == FrameType::List || type == FrameType::Skeleton)
        return "Template/Frame";
    return type == FrameType::StencilMask ? "Template/ReverseMask" : fmt::format("Template/{}", ToString(type));
}

// Visits each frame before its children. It walks the live lists, so `visit` must not add or
// remove frames.
void ForEachFrame(const std::vector<FramePtr>& frames, const std::function<void(Frame&)>& visit)
{
    for (const FramePtr& frame : frames) {
        visit(*frame);
        ForEachFrame(frame->Children(), visit);
    }
}

// The left mouse button goes first. Of the touches only the first one counts, and only in the
// frame in which it begins.
std::optional<Vec2> NewPress(const InputState& input)
{
    if (input.WasPressed(Key::MouseLeft))
        return input.MousePosition();
    if (!input.Touches().empty() && input.Touches()[0].Phase == TouchPhase::Began)
        return input.Touches()[0].Position;
    return std::nullopt;
}

} // namespace

InGameUi::InGameUi(UiManager& manager, bool isPresentationUI) : IsPresentationUI(isPresentationUI), m_manager(manager)
{
    // The HUD is looked up at each request rather than captured, since there may be none at the
    // time.
    Bindings.RequestSnapshots = [&manager](Entity unit) {
        if (manager.Hud)
            manager.Hud->RegisterEntityForUiBinding(unit);
    };
}

void InGameUi::OnCreate()
{
    m_worldUiContainer = Require(Object().Parent(), "CustomWorldUi");
    Inspector.SetUp(Require(Object().Parent(), "DebugUi"), IsPresentationUI);
    Require(&Object(), "Template").SetActive(false);
    Tooltip.SetUp(Require(&Object(), "Tooltip"));
    Tooltip.Object().SetActive(false);
    // Comes last because `AddRoots` needs the world container and moves the tooltip. This main
    // pair takes the first two places in `m_roots`, which `GetRootForPlayer` leaves out of its
    // sorting.
    AddRoots(Require(&Object(), "Root"), "WorldRoot", 0, false);
}

void InGameUi::OnUpdate()
{
    Tooltip.Update();
    Inspector.Update(*this);
}

void InGameUi::OnDestroy()
{
    // The scripts may be gone already, so no controller hears of this.
    SetScriptingEngine(nullptr);
    for (const FramePtr& root : m_roots)
        root->Destroy();
    // The sets own their frames, and no synchronization follows that would empty them.
    Pending = {};
}

// Null detaches the scripts: callbacks, states, controllers and list callbacks are let go, while
// the frames themselves stay. With an engine only the two references are set.
void InGameUi::SetScriptingEngine(UiScripts* scripts)
{
    m_scripts = scripts;
    Bindings.SetSource(scripts);
    if (scripts)
        return;
    m_afterLayout.clear();
    ForEachFrame(m_roots, [](Frame& frame) {
        frame.Script.Release();
        if (frame.m_list)
            frame.m_list->SetItemDataCallback(nullptr);
    });
}

UiScripts& InGameUi::Scripts() const
{
    if (!m_scripts)
        throw std::logic_error("The in-game UI has no scripts to keep states or controllers.");
    return *m_scripts;
}

void InGameUi::ReportError(const std::string& message) const
{
    if (m_scripts)
        m_scripts->ReportError(message);
    else
        Log::Error("{}", Escaped(message));
}

namespace {

/// Each kind of `InGameUi::RepeatedError`, in the plural, as the reports' closing line names it.
constexpr std::array<std::string_view, InGameUi::RepeatedErrorCount> RepeatedErrorKinds{"invalid ease values"};

} // namespace

auto InGameUi::RepeatedErrorBudgets() -> std::array<Platform::LogBudget, RepeatedErrorCount>
{
    const auto budget = [](std::string_view kind) {
        return Platform::LogBudget(
            RepeatedReports, LogLevel::Warning,
            fmt::format("The scripts gave more than {} {}; the others are not reported.", RepeatedReports, kind));
    };
    // One budget for each kind, in the order of the enumeration, because `ReportRepeatedError`
    // uses the kind as an index. A new kind needs an entry here and a name above.
    return {budget(RepeatedErrorKinds[0])};
}

void InGameUi::ReportRepeatedError(RepeatedError kind, const std::string& message) const
{
    const auto index = static_cast<std::size_t>(kind);
    // The scripts keep their own count of what reaches the log, and throw every report of a level that asks for it:
    // a count taken here first would stop the throws with the log.
    if (m_scripts)
        m_scripts->ReportRepeatedError(RepeatedErrorKinds[index], message);
    else if (m_repeatedErrors[index].Take())
        Log::Error("{}", Escaped(message));
}

// Makes a player's pair of roots, one on the screen and one in the world, and returns the
// screen's. Both wrap objects that already exist, so they have no template and no parent.
Frame& InGameUi::AddRoots(SceneObject& screenRoot, const std::string& worldRootName, int player, bool hidden)
{
    SceneObject& worldRoot = GetScene().Instantiate(Require(&Object(), "RootTemplate"), m_worldUiContainer.Get());
    worldRoot.Name = worldRootName;
    for (SceneObject* object : {&screenRoot, &worldRoot}) {
        Frame& root = *m_roots.emplace_back(std::make_shared<Frame>(*this, FrameType::Frame, nullptr));
        root.m_isRoot = true;
        root.m_object = object;
        root.Name = object->Name;
        root.Player = player;
        root.EditLayout().MatchParent = {true, true};
        root.SetActive(true);
        if (hidden) {
            CanvasGroup& group = object->Add<CanvasGroup>();
            group.Alpha = 0;
            // `SynchronizeWidgets` takes a group that does not block raycasts as the sign to keep
            // alpha at 0, so this flag is what keeps the root hidden when a script sets its alpha.
            group.Interactable = group.BlocksRaycasts = false;
        }
    }
    // Moves the tooltip behind any root that was added after it, so that it stays the last
    // sibling.
    Tooltip.Object().SetSiblingIndex(static_cast<int>(Object().Children().size()));
    // The screen root is the last but one: with four roots it is at index 2 and its world root at
    // 3. This holds only until the roots are sorted.
    Frame& root = **(m_roots.end() - 2);
    root.m_worldRoot = m_roots.back();
    return root;
}

// Makes the pair at the first request and remembers its screen root. The sort has to be stable,
// since both roots of a pair have the same player and the screen's must stay first: asking for
// player 7 and then 3 leaves main, main, 3, 3, 7, 7.
Frame& InGameUi::GetRootForPlayer(int player)
{
    Frame*& root = m_playerRoots[player];
    if (!root) {
        SceneObject& object = GetScene().Instantiate(Require(&Object(), "RootTemplate"), &Object());
        object.Name = fmt::format("Root{}", player);
        root = &AddRoots(object, fmt::format("WorldRoot{}", player), player, player != m_currentPlayer);
        // Passes and the inspector visit the players' pairs by player id, after the main pair.
        std::stable_sort(m_roots.begin() + 2, m_roots.end(),
                         [](const FramePtr& a, const FramePtr& b) { return a->Player < b->Player; });
    }
    return *root;
}

Vec2 InGameUi::GetSize(bool ignoreSafeArea) const
{
    return RectOf(ignoreSafeArea ? *m_worldUiContainer : Object()).Size();
}

float InGameUi::CanvasScaleFactor() const
{
    const Canvas* canvas = Object().GetInParents<Canvas>();
    return canvas ? canvas->ScaleFactor() : 1;
}

// Only answers whether so much more would fit; it counts nothing. Frames and text draw on the same
// entries. With 100 entries of 50 bytes, 90 live frames and 400 bytes of text, 60 more bytes make
// 9 entries: one more frame fits (91 + 9), two do not.
bool InGameUi::Admits(std::size_t frames, std::size_t textBytes) const
{
    if (!Budget)
        return true;
    // Keeps the sum below from wrapping round to a small number.
    if (textBytes > SIZE_MAX - m_textBytes)
        return false;
    const std::size_t framesAfter = static_cast<std::size_t>(m_liveFrames) + frames;
    const std::size_t textEntries = (m_textBytes + textBytes) / Budget->TextBytesPerEntry;
    // The first comparison protects the subtraction in the second from going below zero.
    return framesAfter <= Budget->MostEntries && textEntries <= Budget->MostEntries - framesAfter;
}

// Replaces the caller's share of the total, `shown`, by `bytes`. With a limit of 1000, a total of
// 900 and a share of 300, the others hold 600, so 400 bytes pass and 401 do not. A refusal changes
// neither the share nor the total.
bool InGameUi::TakeBoundText(std::size_t& shown, std::size_t bytes)
{
    const std::size_t others = m_boundTextBytes - shown;
    const std::size_t most = Budget ? Budget->MostEntries * Budget->TextBytesPerEntry : SIZE_MAX;
    // The minimum keeps the subtraction from wrapping if the others already hold more than the
    // limit.
    if (bytes > most - std::min(others, most)) {
        if (!std::exchange(m_boundTextLogged, true))
            Log::Warning("The UI's bindings would show more than {} bytes of text at once, the most that they show: a "
                         "text past it is not shown.",
                         most);
        return false;
    }
    m_boundTextBytes = others + bytes;
    shown = bytes;
    return true;
}

Frame& InGameUi::NewFrame(Frame& parent, FrameType type)
{
    return NewObject(parent, type, &Require(&Object(), TemplatePath(type)));
}

Frame& InGameUi::NewJoystick(Frame& parent, const SceneObject& joystick)
{
    return NewObject(parent, FrameType::Joystick, &joystick);
}

Frame& InGameUi::NewObject(Frame& parent, FrameType type, const SceneObject* source)
{
    if (parent.Destroyed())
        throw std::logic_error("Cannot create UI frame under a destroyed parent.");
    // The search begins at the parent itself and finds the nearest scroll along one axis; a
    // `Scroll` does not count. Both checks come before the frame is made, so a throw leaves the
    // tree as it was.
    Frame* scrollView = &parent;
    while (scrollView && scrollView->Type() != FrameType::VScroll && scrollView->Type() != FrameType::HScroll)
        scrollView = scrollView->Parent();
    if (type == FrameType::List && !scrollView)
        throw std::logic_error("List frame must be placed inside a HScroll or VScroll.");

    const auto frame = std::make_shared<Frame>(*this, type, source);
    // The number starts over after FF, so names can repeat. `IdOf` gives an identity that does
    // not.
    frame->Name = fmt::format("{} {:02X}", ToString(type), m_frameCount++ % 256);
    frame->Player = parent.Player;
    frame->Attach(parent);
    if (type == FrameType::Button)
        frame->m_layout.Padding = {12, 12, 12, 12};
    if (type == FrameType::List)
        frame->m_list = std::make_unique<ListComponent>(*frame, *scrollView);
    if (frame->IsScroll()) {
        const FrameType content = type == FrameType::VScroll   ? FrameType::VStack
                                  : type == FrameType::HScroll ? FrameType::HStack
                                                               : FrameType::Frame;
        // The content has no template, because its object comes from the scroll rect in
        // `SetUpScroll`. A `Scroll` gets a plain frame, which stacks nothing.
        frame->m_content = NewObject(*frame, content, nullptr).weak_from_this();
        // Lets `UpdateBlockScrolling` reach the new frame if input is blocked already.
        m_scrollDirty = true;
    }
    frame->SetActive(true);
    frame->MarkDirty(true);
    return *frame;
}

std::uint64_t InGameUi::IdOf(Frame& frame)
{
    // The lowest bit tells which UI owns the frame: a count of 5 gives 10, or 11 in the
    // presentation UI. Zero stays free to mean that no id has been given.
    if (frame.m_id == 0)
        frame.m_id = 2 * ++m_idCount + IsPresentationUI;
    // The map holds plain pointers, so a destroyed frame still gets its id but is not entered.
    if (!frame.Destroyed())
        m_framesById[frame.m_id] = &frame;
    return frame.m_id;
}

FramePtr InGameUi::FrameOf(std::uint64_t id)
{
    InGameUi& owner = m_manager.GetInGameUi(id % 2 == 1);
    if (const auto found = owner.m_framesById.find(id); found != owner.m_framesById.end())
        return found->second->shared_from_this();
    // An unknown id yields a fresh frame that is already destroyed, so callers never get null and
    // can treat it like any other frame that is gone.
    const auto gone = std::make_shared<Frame>(owner, FrameType::Frame, nullptr);
    gone->Destroy();
    return gone;
}

// Each block starts with an empty whitelist, even if input was blocked before. The dirty flag then
// makes the scrolls follow.
void InGameUi::BlockInput()
{
    m_inputBlocked = m_scrollDirty = true;
    m_inputWhitelist.clear();
    m_whitelistSweepAt = 64;
}

void InGameUi::Whitelist(Frame& frame)
{
    m_scrollDirty = true;
    if (!m_inputWhitelist.emplace(&frame, frame.shared_from_this()).second ||
        m_inputWhitelist.size() < m_whitelistSweepAt)
        return;
    // The list owns its frames and would keep destroyed ones alive, so they are swept out when it
    // reaches the threshold. That then moves to twice what is left, at least 64: 50 survivors put
    // the next sweep at 100.
    std::erase_if(m_inputWhitelist, [](const auto& listed) { return listed.second->Destroyed(); });
    m_whitelistSweepAt = std::max<std::size_t>(64, 2 * m_inputWhitelist.size());
}

// Only the frame itself is looked up; a whitelisted parent does not free its children.
bool InGameUi::IsInputBlocked(const Frame& frame) const
{
    return m_inputBlocked && !m_inputWhitelist.contains(&frame);
}

void InGameUi::SetListensForClickOutside(Frame& frame, bool listens)
{
    // Removed first, so that a frame is listed at most once however often it is switched on.
    std::erase(m_onClickOutsideListeners, frame.shared_from_this());
    if (listens)
        m_onClickOutsideListeners.push_back(frame.shared_from_this());
}

bool InGameUi::ReplacesSystemCursor() const
{
    const FramePtr cursor = m_mouseCursor.lock();
    return cursor && cursor->ActiveInHierarchy();
}

void InGameUi::UpdateUiState()
{
    std::vector<FramePtr> modified;
    if (m_scripts)
        m_scripts->GetModifiedStates(modified);
    for (const FramePtr& frame : modified) {
        if (frame)
            frame->Script.StateUpdate();
    }
}

void InGameUi::UpdateBinding()
{
    for (const FramePtr& root : m_roots)
        root->Bindings.UpdateBinding();
}

void InGameUi::UpdateLayout(bool paused)
{
    const FramePtr cursor = m_mouseCursor.lock();
    if (cursor)
        cursor->SetActive(!paused);
    for (int cycle = 1;; ++cycle) {
        // Scene objects have to exist and be in order before the layout can measure and place
        // them.
        Pending.SynchronizeVirtualHierarchyToGameObjectHierarchy();
        for (const FramePtr& root : m_roots)
            root->UpdateLayoutIfDirty(GetSize(false));
        ForceLayout = false;
        if (m_afterLayout.empty() || cycle == MostLayoutCycles)
            break;
        // Listeners may change frames, so another cycle follows. Those added meanwhile go into the
        // emptied list and run after the next layout. In the last cycle none are taken, so they
        // wait for the next rendered frame.
        for (const Action& listener : std::exchange(m_afterLayout, {}))
            RunGuarded(*this, listener);
    }
    // Follows the layout, because the hit test reads the rectangles that it has just set.
    NotifyClickOutside();
    if (cursor)
        cursor->SetPosition(Vec3(GetScene().Input().MousePosition(), 0));
}

void InGameUi::NotifyClickOutside()
{
    const std::optional<Vec2> press = NewPress(GetScene().Input());
    if (!press)
        return;
    std::vector<FramePtr> missed = m_onClickOutsideListeners;
    // All frames are tested before any callback runs, on a copy of the list, since a callback may
    // move frames or change who listens.
    std::erase_if(missed, [&](const FramePtr& frame) { return HitTest(*frame, *press); });
    for (const FramePtr& frame : missed)
        frame->Script.Raise(FrameEvent::ClickOutside);
}

void InGameUi::UpdateBlockScrolling()
{
    // Goes on if the block was switched on or off, or if it is on and a scroll or the whitelist
    // has changed. Without a block the dirty flag just stays set until the next one.
    if (std::exchange(m_lastInputBlocked, m_inputBlocked) == m_inputBlocked && !(m_inputBlocked && m_scrollDirty))
        return;
    m_scrollDirty = false;
    ForEachFrame(m_roots, [this](Frame& frame) {
        if (frame.IsScroll())
            frame.EditLook().Scroll.Enabled = !IsInputBlocked(frame);
    });
}

} // namespace ZEVO::Engine::UI
