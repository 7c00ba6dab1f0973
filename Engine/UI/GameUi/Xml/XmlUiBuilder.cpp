// Decides how a template becomes frames: includes, constants, `bind:` states, and the limits of one build.

#include "Engine/UI/GameUi/Xml/XmlUiBuilder.h"

#include "Engine/Common/Tracing.h"
#include "Engine/UI/GameUi/Frames/InGameUi.h"
#include "Engine/UI/GameUi/UiManager.h"
#include "Engine/UI/GameUi/Xml/AttributeValues.h"
#include "Engine/UI/GameUi/Xml/Attributes.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/NumberFormat.h"
#include "Platform/Core/ScopeExit.h"
#include "Platform/Core/Text.h"

#include <algorithm>
#include <array>

namespace ZEVO::Engine::UI {

/// One build of one template.
struct XmlUiBuilder::Instance {
    // Both refer to the caller's strings, which must outlive the build. An include passes on the
    // same error string, so a later fault replaces an earlier one.
    const std::string& Name;
    std::string& Error;
    /// Holds the state that the instance's bindings read.
    FramePtr Root;
    // The frames with an id that this instance's own elements made. `BuildInstanceElements` hands
    // them to the root's `XmlChildren`, where `MergeAttributes` looks for them.
    Platform::OrderedMap<std::string, FramePtr> Children;
};

namespace {

using namespace Platform;

/// Building recurses into each element and each include, so a long chain of includes would exhaust the stack. A
/// template may nest frames as deeply as one document nests elements, with room for a few includes on top.
constexpr int MaxBuildDepth = 256;

std::string GetConstantValue(const XmlElement& constant)
{
    // A "value" attribute wins even when it is empty; the CDATA then goes unread.
    return constant.Find("value") ? constant.Get("value") : constant.CData.value_or("");
}

std::size_t TextSize(const XmlAttribute& attribute)
{
    return attribute.Name.size() + attribute.Value.size();
}

/// An element's own text: its attributes and its CDATA.
std::size_t TextSize(const XmlElement& element)
{
    std::size_t size = element.CData ? element.CData->size() : 0;
    for (const XmlAttribute& attribute : element.Attributes)
        size += TextSize(attribute);
    return size;
}

/// The attributes that give a frame a text of its own to show, which counts toward its host's budget as the template
/// gives it, but for a translated text, which counts its key's longest text in any language.
bool GivesCountedText(const XmlAttribute& attribute)
{
    // Names match exactly, so a "bind:" form is not among them; `ApplyAttributes` asks the host
    // again after applying each attribute.
    static constexpr std::array<std::string_view, 6> Names{
        "text", "textExpression", "placeholder", "tooltipText", "translationKey", "placeholderTranslationKey"};
    return std::ranges::find(Names, attribute.Name) != Names.end();
}

bool IsTranslated(const XmlAttribute& attribute)
{
    return attribute.Name == "translationKey" || attribute.Name == "placeholderTranslationKey";
}

std::optional<FrameType> KindOfElement(std::string_view name)
{
    // Relies on the kinds being numbered from 0 without gaps, with `List` the last: a kind added
    // after it would not be found. `Joystick` cannot be made from a template.
    for (int i = 0; i <= static_cast<int>(FrameType::List); ++i) {
        if (const auto type = static_cast<FrameType>(i); ToString(type) == name && type != FrameType::Joystick)
            return type;
    }
    return std::nullopt;
}

std::string ChildPath(const std::string& path, const XmlElement& parent, const XmlElement& child)
{
    // The index comes from subtracting addresses, so `child` must be an element of
    // `parent.Children` itself, not a copy. The third child of "Hud,0" gets "Hud,0,2".
    return fmt::format("{},{}", path, &child - parent.Children.data());
}

void ApplyState(Frame& target, const XmlElement& state)
{
    const std::string name = state.Get("name");
    if (name.empty())
        throw std::invalid_argument("XML UI state must have a name.");
    // Attributes are taken in document order, and several kinds on one element are set in turn
    // under the same name. Other attributes are ignored.
    for (const auto& [kind, value] : state.Attributes) {
        if (kind == "stringValue") {
            target.Script.SetStateValue(name, value);
        } else if (kind == "numberValue") {
            // Commas are dropped wherever they stand: "1,250" gives 1250, and "1,5" gives 15.
            const std::optional<double> number = ParseNumber<double>(ReplaceAll(value, ",", ""));
            if (!number)
                throw std::invalid_argument(fmt::format("Invalid number value \"{}\" for state \"{}\".", value, name));
            target.Script.SetStateValue(name, *number);
        } else if (kind == "booleanValue") {
            // Case and surrounding blanks do not matter, so " True " is accepted, while "1"
            // throws.
            const std::string word = ToLower(Trim(value));
            if (word != "true" && word != "false")
                throw std::invalid_argument(fmt::format("Invalid boolean value \"{}\" for state \"{}\".", value, name));
            target.Script.SetStateValue(name, word == "true");
        }
    }
}

} // namespace

void XmlUiBuilder::LoadUiXml(const std::string& module, XmlElement document)
{
    for (XmlElement& element : document.Children) {
        // A copy, because the attribute that it comes from is erased below.
        const std::string name = element.Get("name");
        if (name.empty())
            continue;
        // An include needs "name" for the template that it extends, and spells it "_name" at this level.
        std::erase_if(element.Attributes, [](const XmlAttribute& attribute) { return attribute.Name == "name"; });
        // `<include name="A" _name="B">` is thus stored as template "A", whose root includes "B".
        for (XmlAttribute& attribute : element.Attributes) {
            if (attribute.Name == "_name" && !attribute.Value.empty())
                attribute.Name = "name";
        }
        AddTemplate(module, name, std::move(element));
    }
}

void XmlUiBuilder::AddTemplate(const std::string& module, const std::string& name, XmlElement element)
{
    // The element is shared and const from here on, so `LoadUiXmls` and running builds can hold it
    // without copying the tree.
    m_uiXmls.Set(name, {module, std::make_shared<XmlElement>(std::move(element))});
}

void XmlUiBuilder::LoadUiXmls(const XmlUiBuilder& other)
{
    for (const auto& [name, entry] : other.m_uiXmls)
        m_uiXmls.Set(name, entry);
}

std::string XmlUiBuilder::GetConstant(const std::string& name) const
{
    if (const std::string* value = FindConstant(name))
        return *value;
    throw std::invalid_argument(fmt::format("Unknown constant with name \"{}\".", name));
}

const std::string* XmlUiBuilder::FindConstant(const std::string& name) const
{
    // Static because the caller gets a pointer to it. An empty global constant is a known one with
    // an empty value, not a missing one.
    static const std::string empty;
    // Searched from the back, so that an inner constant hides an outer one of the same name.
    const auto local = std::find_if(m_localConstants.rbegin(), m_localConstants.rend(),
                                    [&](const XmlAttribute& constant) { return constant.Name == name; });
    if (local != m_localConstants.rend())
        return &local->Value;
    // Global constants share the map with the templates, so a template of another kind under this
    // name counts as no constant.
    const Template* global = m_uiXmls.Find(name);
    if (!global || global->Element->Name != "Constant")
        return nullptr;
    const XmlElement& constant = *global->Element;
    if (const std::string* value = constant.Find("value"))
        return value;
    return constant.CData ? &*constant.CData : &empty;
}

FramePtr XmlUiBuilder::Build(Frame& parent, const std::string& name, std::string& error)
{
    static const Perfetto::PerfettoTrack track("Presentation", "InGameUi");
    const Perfetto::TrackScope slice = track.Auto("BuildXml." + name);
    // Checked before the name is pushed: when A includes B and B includes A, the list holds A and
    // B, and the error reads "A -> B -> A".
    if (std::ranges::count(m_buildingNames, name) > 0) {
        error = fmt::format("Include cycle detected: {} -> {}", Join(m_buildingNames, " -> "), name);
        return nullptr;
    }
    if (!m_uiXmls.Contains(name)) {
        error = fmt::format("Unknown XML UI \"{}\".", Platform::Log::Name(name));
        return nullptr;
    }
    m_buildingNames.push_back(name);
    // Also runs when the build throws; a name left behind would make its next build look like a
    // cycle.
    const ScopeExit done([this] { m_buildingNames.pop_back(); });
    // Builds from a copy of the entry, which keeps the element alive even if the template is
    // replaced or cleared meanwhile.
    return BuildInstance(parent, Template(m_uiXmls.At(name)), name, error);
}

FramePtr XmlUiBuilder::BuildRaw(Frame& parent, const std::string& name, std::string_view xml, std::string& error)
{
    try {
        // Parsing stands inside the `try` so that malformed XML is reported like a failed build.
        // The module is empty, and `name` does not join the names checked for cycles.
        return BuildInstance(parent, {"", std::make_shared<XmlElement>(XmlElement::Parse(xml))}, name, error);
    } catch (const std::exception& failure) {
        // The XML is a script's, and the error may quote it.
        Log::Error("{}", Escaped(failure.what()));
        Log::Error("Failed to parse raw XML UI definition.");
        error = failure.what();
        return nullptr;
    }
}

FramePtr XmlUiBuilder::BuildInstance(Frame& parent, const Template& source, const std::string& name, std::string& error)
{
    // `BuildElement` raises the depth while it works, so a build started by an include finds it
    // above 0 and adds to the outer build's counts.
    if (m_depth == 0) {
        // The outermost build: includes and nested builds count with it.
        const ScopeExit done([this] {
            // The reset waits for the end of this block because the error text below still reads
            // the counts. It also runs on a throw, where the frames are only let go of, not
            // destroyed.
            m_elementsBuilt = 0;
            m_textBuilt = 0;
            m_refused = false;
            m_overBudget = false;
            m_builtFrames.clear();
        });
        const FramePtr root = BuildInstanceElements(parent, source, name, error);
        if (!m_refused)
            return root;
        // Frames are listed as they were made, parents before their children, so some may already
        // have been destroyed by the time their turn comes.
        for (const FramePtr& frame : m_builtFrames) {
            if (!frame->Destroyed())
                frame->Destroy();
        }
        if (m_overBudget) {
            throw FrameBudgetError(fmt::format("XML UI \"{}\" would take its host past {} frames, each {} bytes of "
                                               "their text counted as one more.",
                                               name, m_host.Budget->MostEntries, m_host.Budget->TextBytesPerEntry));
        }
        // Replaces whatever single elements wrote to `error`. Only a refusal by `Count` leaves the
        // element count above its limit, which tells the two limits apart.
        error = fmt::format("XML UI \"{}\" goes through more than {} with its includes, the most that one build may "
                            "go through.",
                            name,
                            m_elementsBuilt > MaxXmlElements
                                ? fmt::format("{} elements", MaxXmlElements)
                                : fmt::format("{} bytes of attributes and constants", MaxXmlBuildText));
        return nullptr;
    }
    // A refused inner build just returns; the outermost one destroys the frames and reports.
    return BuildInstanceElements(parent, source, name, error);
}

FramePtr XmlUiBuilder::BuildInstanceElements(Frame& parent, const Template& source, const std::string& name,
                                             std::string& error)
{
    Instance instance{name, error};
    const FramePtr root = BuildElement(parent, *source.Element, instance, name + ",0");
    // Ids and a controller would be wasted on a refused build, whose frames the outermost
    // `BuildInstance` destroys.
    if (!root || root->Destroyed() || m_refused)
        return root;
    // A template that extends another keeps the other's ids.
    if (!root->XmlChildren)
        root->XmlChildren.emplace();
    for (const auto& [id, frame] : instance.Children)
        root->XmlChildren->Set(id, frame);
    // If the root is itself an include, the inner template's build has already made its controller
    // call on this same frame, so the outer module's call comes second.
    root->Script.CreateLuaController(source.Module);
    return root;
}

FramePtr XmlUiBuilder::BuildElement(Frame& parent, const XmlElement& element, Instance& instance,
                                    const std::string& path)
{
    // Counted before the preview test: a skipped preview costs one element, and its children cost
    // none.
    if (!Count() || (!m_host.PreviewMode && element.Get("preview") == "true"))
        return nullptr;
    // Elements at depths 0 to 255 are built. One at 256 is dropped with its subtree, while its
    // siblings still get their turn.
    if (m_depth == MaxBuildDepth) {
        instance.Error = fmt::format("XML UI \"{}\" nests frames and includes more than {} deep, at {}.", instance.Name,
                                     MaxBuildDepth, path);
        return nullptr;
    }
    ++m_depth;
    const ScopeExit left([this] { --m_depth; });
    const FramePtr frame = NewUi(parent.ScrollContent() ? *parent.ScrollContent() : parent, element, instance, path);
    if (!frame || m_refused)
        return frame;
    // Must precede `ApplyAttributes` and `BuildChildren`, which dereference `Root`. An included
    // root was already named by its own template and takes the outer name here.
    if (!instance.Root) {
        instance.Root = frame;
        frame->Name = instance.Name;
    }
    const std::optional<bool> active = ApplyAttributes(*frame, element, instance);
    if (const std::string id = element.Get("id"); !id.empty()) {
        instance.Children.Set(id, frame);
        frame->XmlId = id;
    }
    frame->XmlPath = path;
    BuildChildren(*frame, element, instance, path);
    // Waits until the whole subtree is built, so the children are made before the frame's own
    // "active" takes effect.
    if (active)
        frame->SetActive(*active);
    return frame;
}

FramePtr XmlUiBuilder::NewUi(Frame& parent, const XmlElement& element, Instance& instance, const std::string& path)
{
    // Starts a new instance with its own ids and root; the attributes on the include are applied
    // to the returned root afterwards.
    if (element.Name == "include" && element.Find("name")) {
        const FramePtr root = Build(parent, element.Get("name"), instance.Error);
        if (root)
            root->IncludeXmlPath = path;
        return root;
    }
    // `BuildElement` has already replaced a scrolling parent by its content frame, so this element
    // makes nothing new and lends its attributes and children to that frame.
    if (element.Name == "ScrollContent")
        return parent.shared_from_this();
    if (const std::optional<FrameType> type = KindOfElement(element.Name)) {
        if (!m_host.Admits(1, 0)) {
            RefuseOverBudget();
            return nullptr;
        }
        // Recorded at once, so that a later refusal can destroy it.
        return m_builtFrames.emplace_back(m_host.NewFrame(parent, *type).shared_from_this());
    }
    instance.Error = fmt::format("Unsupported UI frame \"{}\" (Element).", element.Name);
    return nullptr;
}

void XmlUiBuilder::BuildChildren(Frame& frame, const XmlElement& element, Instance& instance, const std::string& path)
{
    // Drops the constants of this element's children on every way out. They hold for later
    // siblings and what those build, included templates too, but not for earlier siblings or this
    // element's own attributes.
    const ScopeExit endScope([this, outer = m_localConstants.size()] { m_localConstants.resize(outer); });
    const bool isInclude = element.Name == "include";
    for (const XmlElement& child : element.Children) {
        if (m_refused)
            break;
        // These two never reach `BuildElement`, which counts the other elements, so they are
        // counted here.
        if ((child.Name == "Constant" || child.Name == "State") && (!Count() || !CountText(TextSize(child))))
            break;
        if (child.Name == "Constant") {
            // A constant without a name or value is skipped, so it does not hide an outer one.
            if (!child.Get("name").empty() && !GetConstantValue(child).empty())
                m_localConstants.push_back({child.Get("name"), GetConstantValue(child)});
        } else if (child.Name == "State") {
            // Only logged: the state is still set on the instance's root.
            if (!isInclude && &frame != instance.Root.get())
                Log::Error("State must be defined as immediate children of the root element. Error XML path: {}.",
                           path);
            ApplyState(isInclude ? frame : *instance.Root, child);
        } else if (isInclude) {
            // Children of an include override the included template's frames by id, or are added
            // to its root.
            MergeAttributes(frame, frame, child, instance, ChildPath(path, element, child));
        } else {
            BuildElement(frame, child, instance, ChildPath(path, element, child));
        }
    }
}

std::optional<bool> XmlUiBuilder::ApplyAttributes(Frame& frame, const XmlElement& element, Instance& instance)
{
    std::optional<bool> active;
    for (const XmlAttribute& attribute : element.Attributes) {
        // Resolved here only for measuring: `ApplyAttribute` gets the attribute as written. An
        // unknown constant gives null, and the value is then measured with its "@".
        const std::string* constant =
            attribute.Value.starts_with('@') ? FindConstant(attribute.Value.substr(1)) : nullptr;
        // Both the reference and what it stands for count: `text="@title"` with a constant of 20
        // bytes costs 4 + 6 + 20 = 30.
        if (!CountText(TextSize(attribute) + (constant ? constant->size() : 0)))
            return active;
        const std::string& name = attribute.Name;
        // A text is refused before the frame holds it.
        const std::string& given = constant ? *constant : attribute.Value;
        if (GivesCountedText(attribute) &&
            !m_host.Admits(0,
                           IsTranslated(attribute) ? m_host.GetUiManager().Texts.LongestText(given) : given.size())) {
            RefuseOverBudget();
            return active;
        }
        // "active" is held back for the caller. The names passed over next are read elsewhere,
        // "id" and "preview" by `BuildElement` and an include's "name" by `NewUi`.
        if (name == "active")
            active = GetBool(*this, attribute);
        else if (name != "id" && name != "preview" && !name.starts_with("xmlns:") &&
                 !(name == "name" && element.Name == "include"))
            ApplyAttribute(frame, attribute, *instance.Root);
        // Asks with nothing to add, to catch what applying the attribute itself has added to the
        // host.
        if (!m_host.Admits(0, 0)) {
            RefuseOverBudget();
            return active;
        }
    }
    return active;
}

void XmlUiBuilder::MergeAttributes(Frame& includeRoot, Frame& parent, const XmlElement& element, Instance& instance,
                                   const std::string& path)
{
    // The search uses the include's root at every level, so an override need not nest as the
    // template does. Empty ids are never stored, so an element without one is built as new.
    const FramePtr* found = includeRoot.XmlChildren ? includeRoot.XmlChildren->Find(element.Get("id")) : nullptr;
    if (!found) {
        BuildElement(parent, element, instance, path);
        return;
    }
    // Comes after the branch above because `BuildElement` counts for itself; counting earlier
    // would charge a new element twice.
    if (!Count())
        return;
    const FramePtr target = *found;
    // A wrong kind drops the override with all its children, and the frame stays as its template
    // made it.
    if (element.Name != ToString(target->Type())) {
        instance.Error = fmt::format("include override in \"{}\" has specified a wrong frame type: \"{}\" is used but "
                                     "the actual frame type is \"{}\" in \"{}\"",
                                     instance.Root->Name, element.Name, ToString(target->Type()), includeRoot.Name);
        return;
    }
    target->IncludeXmlPath = path;
    if (const std::optional<bool> active = ApplyAttributes(*target, element, instance))
        target->SetActive(*active);
    for (const XmlElement& child : element.Children) {
        if (m_refused)
            break;
        MergeAttributes(includeRoot, *target, child, instance, ChildPath(path, element, child));
    }
}

bool XmlUiBuilder::Count()
{
    if (m_refused)
        return false;
    // The 50,000th element passes and the next one refuses the build; from then on the answer is
    // false until the outermost build resets it.
    if (++m_elementsBuilt <= MaxXmlElements)
        return true;
    m_refused = true;
    return false;
}

void XmlUiBuilder::RefuseOverBudget()
{
    // The first flag stops the loops, and the second makes the outermost build throw instead of
    // writing `error`.
    m_refused = true;
    m_overBudget = true;
}

bool XmlUiBuilder::CountText(std::size_t bytes)
{
    if (m_refused)
        return false;
    m_textBuilt += bytes;
    // A total of exactly `MaxXmlBuildText` still passes.
    m_refused = m_textBuilt > MaxXmlBuildText;
    return !m_refused;
}

} // namespace ZEVO::Engine::UI
