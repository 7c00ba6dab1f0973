// Script functions of script lines and grids; `LineRenderingManager`
// (Engine/Presentation/Renderers/Lines/LineRenderingManager.cpp) numbers and keeps them, lays out a grid's lines and
// holds their limits. Here: -1 without a manager, and a sprite line's square ends.
#include "Engine/Presentation/Renderers/Lines/LineRenderingManager.h"
#include "Engine/Scripting/Api/Game/Arguments.h"
#include "Engine/Scripting/Api/Game/GameFunctions.h"
#include "Engine/Scripting/Api/Game/SceneParts.h"
#include "Engine/UI/GameUi/UiManager.h"

namespace ZEVO::Engine::Scripting {
namespace {

using Presentation::LineRenderingManager;
using Presentation::LineStyle;

// Also the answer for a grid that could not be made. ManagerFor turns negative ids away, so a
// script can pass this value on to the other functions without effect.
constexpr int NoLine = -1;

// The four components are copied as they are, with no scaling or clamping.
Platform::Color ToColor(const ColorRGBA& color)
{
    return {color.r, color.g, color.b, color.a};
}

// The sprite and the texture multiplier keep the defaults of LineStyle, which makes this the style
// of lines and grids without an image.
LineStyle PlainStyle(float width, const ColorRGBA& color, bool rectCap)
{
    return {.Width = width, .TintColor = ToColor(color), .RectCap = rectCap};
}

/// Sprite lines always have square ends. A sprite that is not found leaves the line plain.
LineStyle SpriteStyle(const ScriptingApi& side, float width, const ColorRGBA& color, const std::string& spriteName,
                      float texMultiplier)
{
    LineStyle style{.Width = width, .TintColor = ToColor(color), .RectCap = true, .TexMultiplier = texMultiplier};
    // The images belong to the UI manager. In a scene without one the name is not looked up and
    // the sprite keeps its default, yet the line is still made.
    if (UI::UiManager* const ui = FindInScene<UI::UiManager>(side))
        style.Sprite = ui->Images.FindImage(spriteName);
    return style;
}

/// The manager, when the id may name a line or grid.
LineRenderingManager* ManagerFor(const ScriptingApi& side, int id)
{
    // A negative id is rejected before the scene is searched. Any other id passes, whether or not
    // it exists, and line ids are not told apart from grid ids; that is left to the manager.
    // Callers must test the result for null.
    return id < 0 ? nullptr : FindInScene<LineRenderingManager>(side);
}

// The id returned is the script's only handle on the line, needed to move, recolour, hide or
// remove it later.
int AddLine(ScriptingApi& side, const Float3& startPos, const Float3& endPos, float width, const ColorRGBA& color,
            bool rectCap)
{
    LineRenderingManager* const lines = FindInScene<LineRenderingManager>(side);
    // The points and the style go to the manager unchecked, as it holds the limits.
    return lines ? lines->CreateLine(startPos.ToVector(), endPos.ToVector(), PlainStyle(width, color, rectCap))
                 : NoLine;
}

// Takes no rectCap, unlike AddLine, since SpriteStyle settles the ends.
int AddLineWithSprite(ScriptingApi& side, const Float3& startPos, const Float3& endPos, float width,
                      const ColorRGBA& color, const std::string& spriteName, float texMultiplier)
{
    LineRenderingManager* const lines = FindInScene<LineRenderingManager>(side);
    // The style is built only when there is a manager, so without one the sprite is not looked up
    // either.
    return lines ? lines->CreateLine(startPos.ToVector(), endPos.ToVector(),
                                     SpriteStyle(side, width, color, spriteName, texMultiplier))
                 : NoLine;
}

// The line keeps its id; the new ends and the duration, in seconds, are handed to the manager,
// which carries out the movement. Without a manager or with a negative id nothing happens, and the
// script gets no error.
void MoveLineWithInterpolation(ScriptingApi& side, int lineId, const Float3& startPos, const Float3& endPos,
                               float duration)
{
    if (LineRenderingManager* const lines = ManagerFor(side, lineId))
        lines->MoveLine(lineId, startPos.ToVector(), endPos.ToVector(), duration);
}

// Hands over the tint alone, so the width, ends and sprite need not be given again.
void ChangeLineColor(ScriptingApi& side, int lineId, const ColorRGBA& color)
{
    if (LineRenderingManager* const lines = ManagerFor(side, lineId))
        lines->SetLineTintColor(lineId, ToColor(color));
}

// Switches the display through SetLineDisplay and does not call RemoveLine, so hiding and removing
// stay separate requests.
void ChangeLineDisplay(ScriptingApi& side, int lineId, bool display)
{
    if (LineRenderingManager* const lines = ManagerFor(side, lineId))
        lines->SetLineDisplay(lineId, display);
}

void RemoveLine(ScriptingApi& side, int lineId)
{
    if (LineRenderingManager* const lines = ManagerFor(side, lineId))
        lines->RemoveLine(lineId);
}

// There is no id to test here, so the manager is looked up directly and not through ManagerFor.
void RemoveAllLines(ScriptingApi& side)
{
    if (LineRenderingManager* const lines = FindInScene<LineRenderingManager>(side))
        lines->RemoveAllLines();
}

// One id stands for the whole grid. The counts and sizes are passed on unchanged, and the manager
// works out the single lines from them.
int AddGrid(ScriptingApi& side, const Float3& center, float width, float height, int xCount, int zCount,
            float lineWidth, const ColorRGBA& color, bool rectCap)
{
    LineRenderingManager* const lines = FindInScene<LineRenderingManager>(side);
    return lines ? lines->CreateGrid(center.ToVector(), width, height, xCount, zCount,
                                     PlainStyle(lineWidth, color, rectCap))
                 : NoLine;
}

// Differs from AddGrid in the style alone: the same layout, with the sprite and square ends of
// SpriteStyle.
int AddGridWithSprite(ScriptingApi& side, const Float3& center, float width, float height, int xCount, int zCount,
                      float lineWidth, const ColorRGBA& color, const std::string& spriteName, float texMultiplier)
{
    LineRenderingManager* const lines = FindInScene<LineRenderingManager>(side);
    return lines ? lines->CreateGrid(center.ToVector(), width, height, xCount, zCount,
                                     SpriteStyle(side, lineWidth, color, spriteName, texMultiplier))
                 : NoLine;
}

// Takes an id from AddGrid or AddGridWithSprite. Lines and grids both use plain ints, so the
// compiler cannot catch a line id passed here.
void RemoveGrid(ScriptingApi& side, int gridId)
{
    if (LineRenderingManager* const lines = ManagerFor(side, gridId))
        lines->RemoveGrid(gridId);
}

} // namespace

void DeclareLines(Api api)
{
    // Lines are drawn on this machine only; a replay need not draw them again.
    api = api.Unrecorded();
    // The numbers in the editor text count the parameters in the order of the name list: %1 is
    // startPos and %5 is rectCap. Inserting a parameter means changing the function, the names and
    // the text together.
    api.Add("AddLine", AddLine, {"startPos", "endPos", "width", "color", Arg("rectCap") = false})
        .Editor("Terrain", "Add Line", "Line from %1 to %2 with %3 color %4 rect-cap %5");
    // A script that leaves out tex_multiplier gets 1.0. The scripts know the parameter by this
    // spelling, not by the C++ name.
    api.Add("AddLineWithSprite", AddLineWithSprite,
            {"startPos", "endPos", "width", "color", "spriteName", Arg("tex_multiplier") = 1.0})
        .Editor("Terrain", "Add Sprite Line", "Line from %1 to %2 with %3 rgba color %4 sprite %5 tex-multiplier %6");
    // The text shows both new ends in one pair of brackets, %2 for the start and %3 for the end.
    api.Add("MoveLineWithInterpolation", MoveLineWithInterpolation, {"lineId", "startPos", "endPos", "duration"})
        .Editor("Terrain", "Move Line with Interpolation", "Move line %1 to (%2, %3) in %4 seconds");
    api.Add("ChangeLineColor", ChangeLineColor, {"lineId", "color"})
        .Editor("Terrain", "Change Line Color", "Change line %1 rgba color to %2");
    api.Add("ChangeLineDisplay", ChangeLineDisplay, {"lineId", "display"})
        .Editor("Terrain", "Change Line Display", "Change line %1 display %2");
    api.Add("RemoveLine", RemoveLine, {"lineId"}).Editor("Terrain", "Remove Line", "Remove line %1");
    api.Add("RemoveAllLines", RemoveAllLines).Editor("Terrain", "Remove All Lines", "Remove all lines");
    api.Add("AddGrid", AddGrid,
            {"center", "width", "height", "xCount", "zCount", "lineWidth", "color", Arg("rectCap") = false})
        .Editor("Terrain", "Add Grid",
                "Add grid center %1 width %2 height %3 xcount %4 zcount %5 line-width %6 rgba color %7 rect-cap %8");
    // Nine parameters and nine placeholders: the sprite name is %8, where AddGrid has rectCap, and
    // the multiplier is %9.
    api.Add("AddGridWithSprite", AddGridWithSprite,
            {"center", "width", "height", "xCount", "zCount", "lineWidth", "color", "spriteName",
             Arg("tex_multiplier") = 1.0})
        .Editor("Terrain", "Add Sprite Grid",
                "Add grid center %1 width %2 height %3 xcount %4 zcount %5 line-width %6 rgba color %7 sprite %8 "
                "tex-multiplier %9");
    api.Add("RemoveGrid", RemoveGrid, {"gridId"}).Editor("Terrain", "Remove Grid", "Remove grid %1");
}

} // namespace ZEVO::Engine::Scripting
