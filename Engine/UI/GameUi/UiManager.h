#pragma once

// The manager of the two hosts of script-built frames, their canvas and their input's block and whitelist.

#include "Engine/Common/ObjectTracker.h"
#include "Engine/UI/GameUi/ImageLibrary.h"
#include "Engine/UI/GameUi/MatchHud.h"
#include "Engine/UI/GameUi/Translations.h"
#include "Platform/Scene/Component.h"

namespace ZEVO::Platform {
class AssetCatalogue;
}

namespace ZEVO::Engine::UI {

struct UnitSnapshot;

/// Teaches a catalogue the widgets and the components of this library.
void AddGameUiAssetTypes(Platform::AssetCatalogue& assets);

/// The root of a level's interface, on the canvas of "Assets/Ui/Hud.prefab". It makes the two hosts of script-built
/// frames and, while it has a level, drives them late in every frame, with or without a window.
class UiManager : public Platform::Component {
public:
    static constexpr std::string_view TemplateAddress = "Assets/Ui/Hud.prefab";

    /// Null while there is no built-in HUD: bindings of units then read zero, and pause-menu buttons do nothing.
    MatchHud* Hud = nullptr;
    ImageLibrary Images;
    Translations Texts;
    /// What places frames on units: the match camera, which the HUD sets; the scene's main camera while there is none.
    Handle<Platform::Camera> Camera;

    /// Takes the level's translations and canvas size too. Pass null before the level's data ends.
    void SetLevel(const Data::SharedData* level);
    /// Scales the HUD to the screen, at least as large as the reference both ways.
    void UpdateCanvasSettings(int width, int height);
    const Data::SharedData* Level() const { return Images.Level; }
    void SetPlayerId(int playerId);
    /// Each module's name with the text of its "UI.xml", in load order. A broken document is logged and left out.
    void SetUiXmls(const std::vector<std::pair<std::string, std::string>>& xmls);

    InGameUi& GetInGameUi(bool presentation) const { return *m_hosts[presentation]; }
    /// Fetches the values of both sides' bound tables. Call this after every simulation frame.
    void UpdateDataBindingValues();
    /// Offers a snapshot to both hosts. False when neither watches the unit.
    bool UpdateUnitStatus(const UnitSnapshot& snapshot);
    void BlockUiInput(bool block);
    void WhitelistUi(Frame& ui);

    Vec3 WorldPositionToScreenPosition(Vec3 position);
    /// The camera of `Camera`'s comment, or null.
    Platform::Camera* ViewCamera() const;

    void Describe(Platform::Fields& fields) override;

protected:
    void OnCreate() override;
    void OnLateUpdate() override;
    void OnDestroy() override;

private:
    /// The simulation side's, then the presentation side's.
    Handle<InGameUi> m_hosts[2];
    Common::ObjectTracker m_tracker{"UiManager"};
};

} // namespace ZEVO::Engine::UI
