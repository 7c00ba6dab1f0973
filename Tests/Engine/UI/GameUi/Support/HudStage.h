#pragma once

#include "Engine/UI/GameUi/Frames/InGameUi.h"
#include "Engine/UI/GameUi/UiManager.h"
#include "Tests/Engine/Data/Support/TestLevel.h"
#include "Tests/Platform/Ui/Support/UiStage.h"

namespace ZEVO::Testing {

/// A level's interface without scripts or a match, on a screen with a pixel to a canvas unit.
class HudStage : public UiStage {
public:
    explicit HudStage(Backend backend = Backend::Null, int width = 400, int height = 300,
                      std::string_view definitions = {});

    /// Builds under the simulation side's root and runs a frame. Throws what the builder reports.
    Engine::UI::Frame& BuildXml(std::string_view xml);

    std::unique_ptr<Engine::Data::SharedData> Level;
    Engine::UI::UiManager& Manager;
    /// The simulation side's.
    Engine::UI::InGameUi& Host;
};

/// The frame with that id in an instance of a template.
Engine::UI::Frame& ById(const Engine::UI::Frame& root, std::string_view id);

/// "[x,y widthxheight]" for each active child, with its top-left corner measured from the parent's.
std::string DescribeChildren(const Engine::UI::Frame& parent);

} // namespace ZEVO::Testing
