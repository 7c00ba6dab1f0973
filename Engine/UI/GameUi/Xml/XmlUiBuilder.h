#pragma once

// Builds frames from the templates of a module's `UI.xml` and keeps one build within its limits; attributes are applied
// in Attributes.cpp.

#include "Engine/UI/GameUi/Frames/Forward.h"
#include "Engine/UI/GameUi/Xml/XmlElement.h"
#include "Platform/Core/OrderedMap.h"

namespace ZEVO::Engine::UI {

/// The most text of attributes and constants, in bytes and with constants resolved, that one build of a template may
/// go through, counted through every include. A HUD's templates hold some kilobytes. A laid-out text takes some 130
/// times its size (13 MB of texts took 1.7 GB and a minute), and a small document whose includes repeat a long text
/// would make as much.
inline constexpr std::size_t MaxXmlBuildText = 1 << 20;

/// Keeps a level's templates and builds frames from them; docs/script-ui.md describes the documents.
///
/// A build reports in three ways. A fault that only costs an element, such as an unknown name or an include cycle, is
/// written to `error` and the build goes on. A malformed value throws, and leaves what was built so far in the tree. A
/// build that goes through more than `MaxXmlElements` elements or `MaxXmlBuildText` bytes of attributes, counted
/// through every include, is refused whole: what it made is destroyed, the limit is written to `error` and the result
/// is null. A build that would take the host past its `FrameBudget` is refused whole too, before the frame or text that
/// would go past it is made, and throws `FrameBudgetError`.
class XmlUiBuilder {
public:
    struct Template {
        /// The data module whose scripts control its instances.
        std::string Module;
        std::shared_ptr<const XmlElement> Element;
    };

    explicit XmlUiBuilder(InGameUi& host) : m_host(host) {}

    /// Registers the document's named children. They replace earlier templates of the same names.
    void LoadUiXml(const std::string& module, XmlElement document);
    void AddTemplate(const std::string& module, const std::string& name, XmlElement element);
    void LoadUiXmls(const XmlUiBuilder& other);
    /// Forgets every template; the frames built from them stay as they are.
    void ClearUiXmls() { m_uiXmls.Clear(); }
    const Platform::OrderedMap<std::string, Template>& GetUiXmls() const { return m_uiXmls; }
    /// The innermost local constant of that name, or else the global one. Throws when there is neither.
    std::string GetConstant(const std::string& name) const;

    /// Returns the instance's root, which is null if that could not be built or is only a preview.
    FramePtr Build(Frame& parent, const std::string& name, std::string& error);
    /// Builds from XML text. Nothing is thrown: such faults are logged and written to `error` too.
    FramePtr BuildRaw(Frame& parent, const std::string& name, std::string_view xml, std::string& error);

private:
    struct Instance;

    FramePtr BuildInstance(Frame& parent, const Template& source, const std::string& name, std::string& error);
    FramePtr BuildInstanceElements(Frame& parent, const Template& source, const std::string& name, std::string& error);
    /// Count an element, or the text of an attribute, that the build goes through. False once it has been refused.
    bool Count();
    bool CountText(std::size_t bytes);
    void RefuseOverBudget();
    /// Null when there is no such constant.
    const std::string* FindConstant(const std::string& name) const;
    FramePtr BuildElement(Frame& parent, const XmlElement& element, Instance& instance, const std::string& path);
    FramePtr NewUi(Frame& parent, const XmlElement& element, Instance& instance, const std::string& path);
    void BuildChildren(Frame& frame, const XmlElement& element, Instance& instance, const std::string& path);
    /// Returns the value of "active", which is for the caller to apply.
    std::optional<bool> ApplyAttributes(Frame& frame, const XmlElement& element, Instance& instance);
    void MergeAttributes(Frame& includeRoot, Frame& parent, const XmlElement& element, Instance& instance,
                         const std::string& path);

    InGameUi& m_host;
    Platform::OrderedMap<std::string, Template> m_uiXmls;
    /// The templates being built, outermost first.
    std::vector<std::string> m_buildingNames;
    /// How many elements are being built, one inside the other, through every include: the recursion's depth.
    int m_depth = 0;
    /// The outermost build's counts of elements and of attributes' text that it went through, whether it has been
    /// refused, and the frames that it made, for destroying them if it is.
    int m_elementsBuilt = 0;
    std::size_t m_textBuilt = 0;
    bool m_refused = false;
    bool m_overBudget = false;
    std::vector<FramePtr> m_builtFrames;
    /// Innermost last.
    std::vector<XmlAttribute> m_localConstants;
};

} // namespace ZEVO::Engine::UI
