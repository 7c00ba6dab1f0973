// A module's UI.xml: parsed and registered as the level's interface registers it, then each of its templates built
// and laid out for a frame, as scripts build them.

#include "Tests/Engine/UI/Support/HudStage.h"

using namespace ZEVO;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // One stage for all inputs, since making one costs far more than an input; each input replaces the templates.
    static Testing::HudStage stage;
    stage.Manager.SetUiXmls({{"Fuzz", std::string(Platform::AsText(Platform::ByteSpan(data, size)))}});

    std::vector<std::string> names;
    for (const auto& entry : stage.Host.Xml.GetUiXmls())
        names.push_back(entry.first);
    std::vector<Engine::UI::FramePtr> built;
    for (const std::string& name : names) {
        std::string error;
        try {
            if (Engine::UI::FramePtr root = stage.Host.Xml.Build(stage.Host.GetRoot(), name, error))
                built.push_back(root);
        } catch (const std::exception&) {
        }
    }
    stage.RunFrames();
    for (const Engine::UI::FramePtr& root : built) {
        if (root && !root->Destroyed())
            root->Destroy();
    }
    stage.RunFrames();
    return 0;
}
