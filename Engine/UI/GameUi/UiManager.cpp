// Makes and drives the two hosts of script-built frames once a frame, scales the canvas, and blocks or whitelists input
// on both.

#include "Engine/UI/GameUi/UiManager.h"

#include "Engine/Common/DebugFlag.h"
#include "Engine/Common/Tracing.h"
#include "Engine/Data/Shared/SharedData.h"
#include "Engine/Definitions/settings.view.h"
#include "Engine/UI/GameUi/Frames/DraggableItem.h"
#include "Engine/UI/GameUi/Frames/InGameUi.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/Text.h"
#include "Platform/Graphics/Components/Camera.h"
#include "Platform/Scene/Assets/AssetCatalogue.h"
#include "Platform/Scene/Assets/Fields.h"
#include "Platform/Scene/Localization.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Ui/Canvas/Canvas.h"
#include "Platform/Ui/Events/EventSystem.h"
#include "Platform/Ui/UiAssetTypes.h"

namespace ZEVO::Engine::UI {

using namespace Platform;

// The two components are registered under literal strings, so renaming a C++ class here leaves the
// name it is known by in the catalogue as it was.
void AddGameUiAssetTypes(AssetCatalogue& assets)
{
    AddUiAssetTypes(assets);
    assets.AddComponentType<UiManager>("UiManager");
    assets.AddComponentType<DraggableItem>("DraggableItem");
}

void UiManager::OnCreate()
{
    // The translations are set up before the hosts are made, as each host is handed this manager
    // and reaches the texts through it.
    Texts = Translations(GetScene().FindService<Localization>());
    // The flag doubles as the index: false puts "InGameUI" in slot 0 and true puts
    // "PresentationUI" in slot 1, which is what GetInGameUi relies on. Both objects must exist
    // under this one.
    for (const bool presentation : {false, true}) {
        const Handle<SceneObject> object = Object().Find(presentation ? "PresentationUI" : "InGameUI");
        m_hosts[presentation] = object->Add<InGameUi>(*this, presentation);
        object->SetActive(true);
    }
    // A scene that already has an event system keeps it, and no second one is added.
    if (!GetScene().FindFirst<EventSystem>())
        Object().Add<EventSystem>();
    // The debug toggle is read once, here. It disables only the canvas: the hosts still exist, and
    // OnLateUpdate does not ask for it.
    Object().GetOrAdd<Canvas>().SetEnabled(!Common::EngineUtil::DebugToggles::DisableUI.Value());
}

void UiManager::OnDestroy()
{
    // The last OnLateUpdate may have hidden the system cursor because a host drew its own, and
    // after this object is gone no later update would bring it back.
    GetScene().Screen().ShowCursor = true;
}

void UiManager::SetLevel(const Data::SharedData* level)
{
    // Level() reads this same pointer, so null also stops the work of OnLateUpdate. The
    // translations and the canvas scale of the earlier level stay in place then.
    Images.Level = level;
    if (!level)
        return;
    Texts.SetDataTranslationEntries(level->ProtoData());
    // A level without canvas settings leaves the scaler as it is.
    if (level->ProjectSettings().HasCanvas()) {
        const Views::CanvasSettings canvas = level->CanvasSettings();
        UpdateCanvasSettings(canvas.ReferenceWidth(), canvas.ReferenceHeight());
    }
}

void UiManager::UpdateCanvasSettings(int width, int height)
{
    // With a reference of 1920x1080, a 2560x1080 screen gives a canvas of 2560x1080: the extra
    // room goes to the wider axis and nothing is cut.
    Object().Get<Canvas>()->SetScaler({ScreenMatch::Expand, Vec2(width, height)});
}

void UiManager::SetPlayerId(int playerId)
{
    for (const Handle<InGameUi>& host : m_hosts)
        host->SetPlayer(playerId);
}

void UiManager::SetUiXmls(const std::vector<std::pair<std::string, std::string>>& xmls)
{
    // Only the simulation side's builder parses. The try block is inside the loop, so a module
    // that fails costs only itself. It catches std::runtime_error alone, and an exception of
    // another kind leaves the method. Blank texts are passed over before the parser sees them.
    for (const auto& [module, text] : xmls) {
        try {
            if (!Trim(text).empty())
                m_hosts[0]->Xml.LoadUiXml(module, XmlElement::Parse(text));
        } catch (const std::runtime_error& error) {
            Log::Error("Failed to parse UI.xml of module {}: {}", module, Escaped(error.what()));
        }
    }
    // This must follow the loop, as the presentation side takes what the simulation side's builder
    // has loaded by then.
    m_hosts[1]->Xml.LoadUiXmls(m_hosts[0]->Xml);
}

void UiManager::UpdateDataBindingValues()
{
    for (const Handle<InGameUi>& host : m_hosts)
        host->Bindings.UpdateDataBindingValues();
}

bool UiManager::UpdateUnitStatus(const UnitSnapshot& snapshot)
{
    bool watched = false;
    // The operator is |= and not a short-circuiting ||, so the second host gets the snapshot even
    // when the first has already claimed the unit.
    for (const Handle<InGameUi>& host : m_hosts)
        watched |= host->Bindings.UpdateUnitStatus(snapshot);
    return watched;
}

void UiManager::BlockUiInput(bool block)
{
    for (const Handle<InGameUi>& host : m_hosts)
        block ? host->BlockInput() : host->UnblockInput();
}

void UiManager::WhitelistUi(Frame& ui)
{
    for (const Handle<InGameUi>& host : m_hosts)
        host->Whitelist(ui);
}

Platform::Camera* UiManager::ViewCamera() const
{
    // Not kept: a main camera of the screen before the level may still be about while the match's is made.
    return Camera ? Camera.Get() : Platform::Camera::Main(GetScene());
}

Vec3 UiManager::WorldPositionToScreenPosition(Vec3 position)
{
    const Platform::Camera* camera = ViewCamera();
    // Without a camera the result is the zero vector, which a caller cannot tell from a real
    // position there.
    return camera ? camera->WorldToScreen(position) : Vec3(0);
}

void UiManager::OnLateUpdate()
{
    if (!Level())
        return;
    static const Perfetto::PerfettoPresentationMarker marker("UiManager.LateUpdate");
    const auto slice = marker.Auto({{Perfetto::Constants::Frame, GetScene().Time().FrameCount}});
    // Both hosts finish PreUpdate before the HUD's widgets and before either host's bindings run.
    for (const Handle<InGameUi>& host : m_hosts)
        host->Bindings.PreUpdate();
    if (Hud)
        Hud->UpdateWidgets();
    // Bindings come before the layout, so that sizes and texts they change are laid out in the
    // same frame. Only the simulation side can be told that the game is paused; the presentation
    // side always gets false.
    for (const Handle<InGameUi>& host : m_hosts) {
        host->UpdateBinding();
        // One bad frame must not freeze the rest of the interface.
        RunGuarded(*host, [&] { host->UpdateLayout(!host->IsPresentationUI && Hud && Hud->IsPaused()); });
        host->UpdateBlockScrolling();
    }
    // One host with a cursor of its own is enough to hide the system's. This is asked after both
    // hosts have been updated, so it reflects the current frame.
    GetScene().Screen().ShowCursor = !m_hosts[0]->ReplacesSystemCursor() && !m_hosts[1]->ReplacesSystemCursor();
}

void UiManager::Describe(Fields& fields)
{
    Images.Describe(fields);
}

} // namespace ZEVO::Engine::UI
