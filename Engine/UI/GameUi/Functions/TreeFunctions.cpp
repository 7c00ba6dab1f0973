// Decides the tree frame functions of scripts: creating frames and templates, finding, moving and destroying them.

#include "Engine/UI/GameUi/Functions/TreeFunctions.h"

#include "Engine/UI/GameUi/Frames/InGameUi.h"
#include "Platform/Core/ScopeExit.h"

namespace ZEVO::Engine::UI {
namespace {

// Carries out what scripts ask of the frame tree: creating, finding, ordering and destroying
// frames, and reading the instances and definitions of templates. A frame counts as the root of a
// template instance exactly when its XmlChildren is set, and the lookups by state, controller and
// id go through this check first. Script indices are turned into the tree's zero-based ones here.
// Some mistakes are reported to the host and the call goes on, while others throw.
const Frame& RequireXmlRoot(const Frame& ui, const char* message)
{
    // Tests whether the collection is there, not whether it holds anything: an instance without
    // named children still passes.
    if (!ui.XmlChildren)
        throw std::invalid_argument(message);
    return ui;
}

void MoveToEnd(Frame& ui, bool top)
{
    // Climbs from the frame to the root, which has no parent and ends the loop. Among 4 siblings,
    // top gives index 3 and bottom gives 0. Each ancestor is moved among its own siblings too, as
    // otherwise the frame would stay behind whatever its parent is behind.
    for (Frame* frame = &ui; frame->Parent(); frame = frame->Parent())
        frame->SetSiblingIndex(top ? static_cast<int>(frame->Parent()->Children().size()) - 1 : 0);
}

} // namespace

float SetUiSizeMultiplier(InGameUi& host, float multiplier)
{
    // Handing back the old value lets a caller restore it after building a part of the UI at
    // another scale.
    return std::exchange(host.UiSizeMultiplier, multiplier);
}

float AdjustUiSize(const InGameUi& host, float size)
{
    return size * host.UiSizeMultiplier;
}

FramePtr CreateFrame(Frame& parent, FrameType type)
{
    return parent.Host().NewFrame(parent, type).shared_from_this();
}

FramePtr CreateFrameFromXml(Frame& parent, const std::string& name)
{
    std::string error;
    // An error does not rule out a frame, so the result is returned even after a report.
    FramePtr frame = parent.Host().Xml.Build(parent, name, error);
    if (!error.empty())
        parent.Host().ReportError(error);
    return frame;
}

FramePtr CreateMiniMapFrame(Frame&, bool /*hideTerrain*/)
{
    throw std::runtime_error(
        "Minimap is disabled for performance considerations, contact engineers if you need minimap");
}

void DestroyFrame(Frame* ui)
{
    // Nil is ignored without a report. A root is reported and stays.
    if (ui && ui->IsRoot())
        ui->Host().ReportError("Destroy error: cannot dstroy Ui root.");
    else if (ui)
        ui->Destroy();
}

bool FrameExists(const Frame* ui)
{
    return ui && !ui->Destroyed();
}

FramePtr GetParentFrame(const Frame& item)
{
    return item.Parent() ? item.Parent()->shared_from_this() : nullptr;
}

int GetFrameIndexInParent(const Frame& item)
{
    return item.GetSiblingIndex() + 1;
}

void SetFrameIndexInParent(Frame& item, int index)
{
    // Converts to the tree's zero-based index: 3 becomes 2 and 1 becomes 0. Zero and all negative
    // values become -1.
    item.SetSiblingIndex(std::max(index, 0) - 1);
}

int GetChildrenFrameCount(const Frame& parent)
{
    return static_cast<int>((parent.ScrollContent() ? *parent.ScrollContent() : parent).Children().size());
}

void MoveFrameToTop(Frame& ui)
{
    MoveToEnd(ui, true);
}

void MoveFrameToBottom(Frame& ui)
{
    MoveToEnd(ui, false);
}

// Works upwards by recursion: each level switches its frame on and passes the callback to the
// parent until the frame is active in the hierarchy. The callback then runs once, inside all the
// levels, and each level restores its own frame on the way out, the topmost first. If a frame
// without a parent is still not active, the callback does not run.
void ActivateUiFrameAndRunCallback(Frame& ui, const Action& callback)
{
    if (ui.Destroyed())
        throw std::logic_error("Cannot update a destroyed UI frame.");
    // The former state must be captured before SetActive(true) below. The guard also restores when
    // the callback throws, and its shared pointer keeps the frame object alive even if the
    // callback drops the other references.
    const Platform::ScopeExit restore([frame = ui.shared_from_this(), wasActive = ui.ActiveSelf()] {
        if (!wasActive)
            frame->SetActive(false);
    });
    ui.SetActive(true);
    if (ui.ActiveInHierarchy())
        callback();
    else if (ui.Parent())
        ActivateUiFrameAndRunCallback(*ui.Parent(), callback);
}

bool IsUiRootFrame(const Frame& ui)
{
    return ui.XmlChildren.has_value();
}

FrameState* GetFrameState(const Frame& ui)
{
    return RequireXmlRoot(ui, "GetXmlUiState can only be called on the root UI frame created from NewUiFromXml.")
        .Script.GetState();
}

ILuaController& GetFrameController(const Frame& ui)
{
    RequireXmlRoot(ui, "GetFrameController can only be called on the root UI frame of a XML UI definition.");
    if (!ui.Script.GetLuaController())
        throw std::invalid_argument("The UI frame has no controller.");
    return *ui.Script.GetLuaController();
}

FramePtr GetChildFrameById(const Frame& ui, const std::string& id)
{
    RequireXmlRoot(ui, "FindXmlUiById can only be called on the root UI frame created from NewUiFromXml.");
    // An unknown id gives null, whereas a frame that is not a root has already thrown.
    const FramePtr* child = ui.XmlChildren->Find(id);
    return child ? *child : nullptr;
}

std::optional<std::vector<NamedFrameType>> GetChildrenFramesIdAndFrameType(const Frame& ui)
{
    // Keeps "not a root" apart from a root without named children, which gives an empty list.
    if (!ui.XmlChildren)
        return std::nullopt;
    std::vector<NamedFrameType> children;
    for (const auto& [id, child] : *ui.XmlChildren)
        children.push_back({id, std::string(ToString(child->Type()))});
    return children;
}

std::vector<NamedFrameType> GetXmlFrames(const InGameUi& host)
{
    std::vector<NamedFrameType> templates;
    for (const auto& [name, entry] : host.Xml.GetUiXmls())
        templates.push_back({name, entry.Element->Name});
    return templates;
}

std::string GetXmlConstant(const InGameUi& host, const std::string& name)
{
    if (!name.empty())
        return host.Xml.GetConstant(name);
    host.ReportError("GetXmlConstant error: key is empty.");
    return {};
}

} // namespace ZEVO::Engine::UI
