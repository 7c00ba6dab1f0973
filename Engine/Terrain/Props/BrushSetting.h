#pragma once

// The state of a terrain editor's prop brush. Rotations are in degrees, and scales are factors.

#include "Engine/Terrain/Props/PropItem.h"

namespace ZEVO::Engine::Terrain {

/// One template of a group.
struct PropItemData {
    std::string SourceTemplatePath;
    PropTemplate SourceTemplate;
    std::string SourceCategoryName;
    std::weak_ptr<Category> SourceCategory;
    int IdInCatogory = 0;
    File::FVector2 BoxSize;
};

/// Templates that are placed together.
struct PropCollectionData {
    std::string Name;
    std::vector<PropItemData> Props;
    std::vector<File::FMatrix> PropsLocalMatrix;
    float BoundingSize = 1;
};

/// Placed props that are handled together.
struct PropCollection : PropPose {
    std::vector<PropEntry> PropNodes;
    std::vector<Platform::Mat4> PropsLocalMatrix;
    float BoundingSize = 1;
};

/// A run of posts and the pieces between them, such as a fence.
struct ModularPropCollection {
    Platform::Vec3 StartPos{}, EndPos{};
    float EndPropYOffset = 0, MiddlePropYOffset = 0;
    std::optional<PropItemData> PropTemplateEnd, PropTemplateMiddle;
    std::vector<Platform::Vec3> MiddlePropPositions, EndPropPositions;
    std::vector<Platform::Quat> MiddlePropRotations, EndPropRotations;
    float MiddlePropZScale = 1, MiddlePropXScale = 1;
    float EndPropSize = 0, SpaceDistance = 0;
    int UnitCount = 0;
};

/// The brush is where its object is.
class BrushSetting : public Platform::Component {
public:
    enum class MouseState { Idel, Mousedown, Mousedrage };
    enum class BrushMode { Paint, Precise, Erase, Selection, Linear };
    enum class SnapOption { None, Grid, ObjectCorner, ObjectBorder };

    MouseState Mousestate = MouseState::Idel;
    BrushMode Brushmode = BrushMode::Paint;
    float Radius = 0.5f;
    float RectSize = 0.3f;
    bool ShowGizmos = true;
    bool IsInit = false;

    SnapOption Snapping = SnapOption::None;
    float GridSize = 0.5f;
    Platform::Vec3 GridOrigin{};
    bool TerrainNormal = false;
    int OffsetLayer = 0;
    float OffsetLayerHeight = 1;
    int TargetLayer = 0;
    Platform::LayerMask CastLayers = 0;

    float InitialRotation = 0;
    float InitialScale = 1;
    bool RandomSize = false;
    bool RandomRotation = false;
    float MinScale = 0.7f, MaxScale = 1.5f;
    float MinRotation = 0, MaxRotation = 360;

    bool UseAutoBoxSize = false;
    float AutoBoxSizeHeight = 0.3f;
    float SectionHeight = 0.2f;
    bool IgnoreCollider = false;
    bool ValidPlacement = false;

    std::shared_ptr<PropItem> AttachedPropItem;
    PropCollection MultiSelection;
    std::optional<Element<PropCollection>> MultipleSelectionElement;
    std::optional<PropCollectionData> CurrentPropCollection;
    std::optional<ModularPropCollection> CurrentModularPropCollection;
};

} // namespace ZEVO::Engine::Terrain
