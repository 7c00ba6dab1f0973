// A module's UI.xml: parsed and registered as the level's interface registers it, then each template that no other
// includes built and laid out for a frame, as scripts build them. The seeds in Tests/Fuzz/Corpus/UiXml hold a chain of
// includes and a deep nesting, so that the fuzzer starts from structures that repeat.

#include "Tests/Engine/UI/GameUi/Support/HudStage.h"

#include <set>

using namespace ZEVO;

namespace {

void NoteIncludes(const Engine::UI::XmlElement& element, std::set<std::string, std::less<>>& included)
{
    if (element.Name == "include")
        included.insert(element.Get("name"));
    for (const Engine::UI::XmlElement& child : element.Children)
        NoteIncludes(child, included);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // One stage for all inputs, since making one costs far more than an input. A document only adds to the templates
    // of those before it, so each input starts from none: otherwise every input would build all earlier ones too.
    static Testing::HudStage stage;
    for (const bool presentation : {false, true})
        stage.Manager.GetInGameUi(presentation).Xml.ClearUiXmls();
    stage.Manager.SetUiXmls({{"Fuzz", std::string(Platform::AsText(Platform::ByteSpan(data, size)))}});

    // A template that another includes is built inside it, so building it again on its own would make a chain of
    // includes cost the square of its length. Where every template is included, as in a cycle, all are built.
    std::set<std::string, std::less<>> included;
    for (const auto& entry : stage.Host.Xml.GetUiXmls())
        NoteIncludes(*entry.second.Element, included);
    std::vector<std::string> names;
    for (const auto& entry : stage.Host.Xml.GetUiXmls()) {
        if (!included.contains(entry.first))
            names.push_back(entry.first);
    }
    if (names.empty()) {
        for (const auto& entry : stage.Host.Xml.GetUiXmls())
            names.push_back(entry.first);
    }
    for (const std::string& name : names) {
        std::string error;
        try {
            (void)stage.Host.Xml.Build(stage.Host.GetRoot(), name, error);
        } catch (const std::exception&) {
        }
    }
    stage.RunFrames();
    // Registering shows some templates by itself, so everything under the root goes, not only what was built here:
    // otherwise each input would leave its frames to slow down all that follow.
    for (const Engine::UI::FramePtr& root : std::vector(stage.Host.GetRoot().Children())) {
        if (!root->Destroyed())
            root->Destroy();
    }
    stage.RunFrames();
    return 0;
}
