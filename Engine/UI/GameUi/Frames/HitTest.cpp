// Decides which frame a screen point falls on: the last child drawn first, and a container without an image lets the
// point through.

#include "Engine/UI/GameUi/Frames/HitTest.h"

#include "Engine/UI/GameUi/Frames/Frame.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Ui/Canvas/RectTransform.h"

namespace ZEVO::Engine::UI {
namespace {

using namespace Platform;

bool HitTestSelf(const Frame& frame, Vec2 point)
{
    SceneObject* object = frame.Object();
    const FrameType type = frame.Type();
    const bool isContainer = type == FrameType::Frame || type == FrameType::VStack || type == FrameType::HStack;
    return object && (!isContainer || object->Get<UiImage>()) && RectOf(*object).ContainsScreenPoint(point);
}

} // namespace

bool HitTest(const Frame& frame, Vec2 point, std::vector<const Frame*>* hits)
{
    return HitTestSelf(frame, point) || HitTestChildren(frame, point, hits);
}

bool HitTestChildren(const Frame& frame, Vec2 point, std::vector<const Frame*>* hits)
{
    for (auto child = frame.Children().rbegin(); child != frame.Children().rend(); ++child) {
        if ((*child)->ActiveSelf() && HitTest(**child, point, hits)) {
            if (hits)
                hits->push_back(child->get());
            return true;
        }
    }
    return false;
}

} // namespace ZEVO::Engine::UI
