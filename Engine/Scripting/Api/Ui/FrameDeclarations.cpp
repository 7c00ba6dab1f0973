// The frame functions that need nothing but a change of types. Each only forwards: what it does is decided by the
// function of its name in Engine/UI/GameUi/Functions, the frame tree and the size multiplier in TreeFunctions.cpp,
// sizes and layout in LayoutFunctions.cpp, texts, input fields and tooltips in TextFunctions.cpp, images and fills in
// ImageFunctions.cpp, camera, scroll, list and skeleton frames in ViewFunctions.cpp, units, canvas positions and the
// cursor in PlacementFunctions.cpp, tweens and eases in AnimationFunctions.cpp.

#include "Engine/Scripting/Api/Ui/FrameArguments.h"
#include "Engine/Scripting/ScriptingApi.h"
#include "Engine/Simulation/LevelLimits.h"
#include "Engine/UI/GameUi/Frames/InGameUi.h"
#include "Engine/UI/GameUi/Functions/AnimationFunctions.h"
#include "Engine/UI/GameUi/Functions/ImageFunctions.h"
#include "Engine/UI/GameUi/Functions/LayoutFunctions.h"
#include "Engine/UI/GameUi/Functions/PlacementFunctions.h"
#include "Engine/UI/GameUi/Functions/TextFunctions.h"
#include "Engine/UI/GameUi/Functions/TreeFunctions.h"
#include "Engine/UI/GameUi/Functions/ViewFunctions.h"

namespace ZEVO::Engine::Scripting {
namespace {

/// Refuses a text that would take the frames past their limit before the frame holds it: the check after the call
/// would come too late for a text that is laid out as the level ends.
template <auto Set, UI::Frame::CountedText Which>
void SetCountedText(UI::Frame& frame, const std::string& text)
{
    // A destroyed frame is not counted and its host is not asked for. The call still reaches `Set`
    // below, which decides what a destroyed frame does with a text. A nil frame never gets this
    // far: turning the script's argument into a `Frame&` has already thrown.
    if (!frame.Destroyed()) {
        const UI::InGameUi& host = frame.Host();
        // The total as it would be after the call: the text that this one replaces leaves the sum,
        // and the new one enters it. With 1000 bytes in all, 200 of them in this frame's text of
        // the kind `Which`, a new text of 50 bytes gives 1000 - 200 + 50 = 850. `Which` must name
        // the text that `Set` really replaces, or the wrong bytes are taken off. The size is in
        // bytes, not in characters.
        const std::size_t bytes = host.TextBytes() - frame.CountedTextBytes(Which) + text.size();
        // Frames and texts share one limit, with the bytes turned into entries first. Landing
        // exactly on the limit is allowed: if it were 100, then 90 live frames and 10 entries of
        // text would pass, and 11 entries would throw. The casts keep both sides of the comparison
        // unsigned and of one width.
        if (static_cast<std::size_t>(host.LiveFrames()) + Simulation::EntriesOfUiText(bytes) >
            static_cast<std::size_t>(Simulation::MaxUiFrames))
            throw Simulation::LevelLimitError(UiFramesLimitMessage());
    }
    // Reached only when the check has passed or was skipped, so a refused text leaves the frame
    // with its old one. Anything that `Set` returns is dropped, and the script gets no result.
    Set(frame, text);
}

/// A template's build that would take the frames past their limit is undone before it lays out anything, and fails the
/// level as a frame too many would.
UI::FramePtr CreateCountedFrameFromXml(UI::Frame& parent, const std::string& name)
{
    // The UI library reports a full budget with its own exception, as it knows nothing of levels.
    // Only that one is translated here, and other errors of the build pass through unchanged. The
    // message is the one that `SetCountedText` uses, so both ways of reaching the limit read the
    // same to the level's author.
    try {
        return UI::CreateFrameFromXml(parent, name);
    } catch (const UI::FrameBudgetError&) {
        throw Simulation::LevelLimitError(UiFramesLimitMessage());
    }
}

// A row gives the name that scripts call, the function behind it and the names of its arguments.
// `FrameFunction` takes the function as a template argument of type `auto`, so an overloaded one
// cannot be named without a cast. A leading `InGameUi&` is filled in by `FrameCall` and gets no
// name in the list.
void DeclareTree(Api api)
{
    api.Add("SetUiSizeMultiplier", FrameFunction<UI::SetUiSizeMultiplier>, {"multiplier"}).Doc(CustomUi);
    // Has no `Doc`, so unlike its neighbours it is not put under the Custom UI category.
    api.Add("AdjustUiSize", FrameFunction<UI::AdjustUiSize>, {"size"});
    // Goes through the wrapper above, not straight to `UI::CreateFrameFromXml`; otherwise a full
    // budget would reach the caller as a `FrameBudgetError` instead of the level's limit error.
    // The new frame's pointer is held until `ToScript` has made a handle of it.
    api.Add("CreateFrameFromXml", FrameFunction<CreateCountedFrameFromXml>, {"parent", "name"}).Doc(CustomUi);
    // The `FrameArgument` made for the call holds the frame until the call is over, so the body
    // can take the frame out of the tree without its memory going away underneath it.
    api.Add("DestroyFrame", FrameFunction<UI::DestroyFrame>, {"ui"}).Doc(CustomUi);
    // Whether nil is accepted here, as in the other rows, follows from the parameter of the UI
    // function: a `Frame*` receives a null pointer, while a `Frame&` makes the conversion throw
    // before the body runs. Changing one into the other in the UI library therefore changes what
    // scripts may pass.
    api.Add("FrameExists", FrameFunction<UI::FrameExists>, {"ui"}).Doc(CustomUi);
    // A body that returns a `FramePtr` gives the script an optional handle, so the absence of a
    // frame can be expressed without an error.
    api.Add("GetParentFrame", FrameFunction<UI::GetParentFrame>, {"item"}).Doc(CustomUi);
    api.Add("GetFrameIndexInParent", FrameFunction<UI::GetFrameIndexInParent>, {"item"}).Doc(CustomUi);
    api.Add("SetFrameIndexInParent", FrameFunction<UI::SetFrameIndexInParent>, {"item", "index"}).Doc(CustomUi);
    api.Add("GetChildrenFrameCount", FrameFunction<UI::GetChildrenFrameCount>, {"parent"}).Doc(CustomUi);
    api.Add("MoveFrameToTop", FrameFunction<UI::MoveFrameToTop>, {"ui"}).Doc(CustomUi);
    api.Add("MoveFrameToBottom", FrameFunction<UI::MoveFrameToBottom>, {"ui"}).Doc(CustomUi);
    api.Add("IsUiRootFrame", FrameFunction<UI::IsUiRootFrame>, {"ui"}).Doc(CustomUi);
    api.Add("GetChildFrameById", FrameFunction<UI::GetChildFrameById>, {"ui", "id"}).Doc(CustomUi);
    api.Add("GetXmlConstant", FrameFunction<UI::GetXmlConstant>, {"name"}).Doc(CustomUi);
}

// `FrameCall` passes the arguments on by position. The names must therefore stay in the order of
// the function's parameters: swapping "width" and "height" in a list would change what a reader is
// told, not which value goes where.
void DeclareLayout(Api api)
{
    api.Add("SetFrameWidth", FrameFunction<UI::SetFrameWidth>, {"ui", "width"}).Doc(CustomUi);
    api.Add("SetFrameHeight", FrameFunction<UI::SetFrameHeight>, {"ui", "height"}).Doc(CustomUi);
    api.Add("SetFrameSize", FrameFunction<UI::SetFrameSize>, {"ui", "width", "height"}).Doc(CustomUi);
    api.Add("SetFrameMinWidth", FrameFunction<UI::SetFrameMinWidth>, {"ui", "width"}).Doc(CustomUi);
    api.Add("SetFrameMinHeight", FrameFunction<UI::SetFrameMinHeight>, {"ui", "height"}).Doc(CustomUi);
    api.Add("SetFrameMinSize", FrameFunction<UI::SetFrameMinSize>, {"ui", "width", "height"}).Doc(CustomUi);
    api.Add("SetFrameMaxWidth", FrameFunction<UI::SetFrameMaxWidth>, {"ui", "width"}).Doc(CustomUi);
    api.Add("SetFrameMaxHeight", FrameFunction<UI::SetFrameMaxHeight>, {"ui", "height"}).Doc(CustomUi);
    api.Add("SetFrameMaxSize", FrameFunction<UI::SetFrameMaxSize>, {"ui", "width", "height"}).Doc(CustomUi);
    // The expression is handed over as a string and is not evaluated by the binding. The same
    // holds for the height below.
    api.Add("SetFrameWidthExpression", FrameFunction<UI::SetFrameWidthExpression>, {"ui", "expression"}).Doc(CustomUi);
    api.Add("SetFrameHeightExpression", FrameFunction<UI::SetFrameHeightExpression>, {"ui", "expression"})
        .Doc(CustomUi);
    api.Add("SetFrameMatchParent", FrameFunction<UI::SetFrameMatchParent>, {"ui", "matchWidth", "matchHeight"})
        .Doc(CustomUi);
    // One value for the whole padding, where the four rows below have a function for each side.
    api.Add("SetFramePadding", FrameFunction<UI::SetFramePadding>, {"ui", "padding"}).Doc(CustomUi);
    api.Add("SetFramePaddingLeft", FrameFunction<UI::SetFramePaddingLeft>, {"ui", "padding"}).Doc(CustomUi);
    api.Add("SetFramePaddingRight", FrameFunction<UI::SetFramePaddingRight>, {"ui", "padding"}).Doc(CustomUi);
    api.Add("SetFramePaddingTop", FrameFunction<UI::SetFramePaddingTop>, {"ui", "padding"}).Doc(CustomUi);
    api.Add("SetFramePaddingBottom", FrameFunction<UI::SetFramePaddingBottom>, {"ui", "padding"}).Doc(CustomUi);
    api.Add("SetFrameSpacing", FrameFunction<UI::SetFrameSpacing>, {"ui", "spacing"}).Doc(CustomUi);
    api.Add("SetFrameHorizontalOffsetInParent", FrameFunction<UI::SetFrameHorizontalOffsetInParent>, {"ui", "value"})
        .Doc(CustomUi);
    api.Add("SetFrameVerticalOffsetInParent", FrameFunction<UI::SetFrameVerticalOffsetInParent>, {"ui", "value"})
        .Doc(CustomUi);
    api.Add("SetFrameReverseChildrenFrameOrder", FrameFunction<UI::SetFrameReverseChildrenFrameOrder>, {"ui", "value"})
        .Doc(CustomUi);
    // The alignment functions come in two sets whose names differ only in the ending `InParent`.
    // They forward to different UI functions, so one cannot stand in for the other.
    api.Add("SetFrameLeftAlignment", FrameFunction<UI::SetFrameLeftAlignment>, {"ui"}).Doc(CustomUi);
    api.Add("SetFrameRightAlignment", FrameFunction<UI::SetFrameRightAlignment>, {"ui"}).Doc(CustomUi);
    api.Add("SetFrameBottomAlignment", FrameFunction<UI::SetFrameBottomAlignment>, {"ui"}).Doc(CustomUi);
    api.Add("SetFrameTopAlignment", FrameFunction<UI::SetFrameTopAlignment>, {"ui"}).Doc(CustomUi);
    api.Add("SetFrameCenterAlignment", FrameFunction<UI::SetFrameCenterAlignment>, {"ui"}).Doc(CustomUi);
    api.Add("SetFrameLeftAlignmentInParent", FrameFunction<UI::SetFrameLeftAlignmentInParent>, {"ui"}).Doc(CustomUi);
    api.Add("SetFrameRightAlignmentInParent", FrameFunction<UI::SetFrameRightAlignmentInParent>, {"ui"}).Doc(CustomUi);
    api.Add("SetFrameBottomAlignmentInParent", FrameFunction<UI::SetFrameBottomAlignmentInParent>, {"ui"})
        .Doc(CustomUi);
    api.Add("SetFrameTopAlignmentInParent", FrameFunction<UI::SetFrameTopAlignmentInParent>, {"ui"}).Doc(CustomUi);
    api.Add("SetFrameCenterAlignmentInParent", FrameFunction<UI::SetFrameCenterAlignmentInParent>, {"ui"})
        .Doc(CustomUi);
    // The grid has functions of its own for alignment and cell size, and its centre alignment is
    // split into a horizontal and a vertical one, where the plain frames above have a single call.
    api.Add("SetGridFrameLeftAlignment", FrameFunction<UI::SetGridFrameLeftAlignment>, {"ui"}).Doc(CustomUi);
    api.Add("SetGridFrameHorizontalCenterAlignment", FrameFunction<UI::SetGridFrameHorizontalCenterAlignment>, {"ui"})
        .Doc(CustomUi);
    api.Add("SetGridFrameRightAlignment", FrameFunction<UI::SetGridFrameRightAlignment>, {"ui"}).Doc(CustomUi);
    api.Add("SetGridFrameBottomAlignment", FrameFunction<UI::SetGridFrameBottomAlignment>, {"ui"}).Doc(CustomUi);
    api.Add("SetGridFrameVerticalCenterAlignment", FrameFunction<UI::SetGridFrameVerticalCenterAlignment>, {"ui"})
        .Doc(CustomUi);
    api.Add("SetGridFrameTopAlignment", FrameFunction<UI::SetGridFrameTopAlignment>, {"ui"}).Doc(CustomUi);
    api.Add("SetGridFrameCellWidth", FrameFunction<UI::SetGridFrameCellWidth>, {"ui", "width"}).Doc(CustomUi);
    api.Add("SetGridFrameCellHeight", FrameFunction<UI::SetGridFrameCellHeight>, {"ui", "height"}).Doc(CustomUi);
    api.Add("SetFrameRotation", FrameFunction<UI::SetFrameRotation>, {"ui", "degrees"}).Doc(CustomUi);
    // Takes the three angles as separate numbers, so no `Float3` is involved. A UI function with a
    // `Vec3` parameter would appear to scripts with a `Float3` instead.
    api.Add("SetFrameRotation3D", FrameFunction<UI::SetFrameRotation3D>, {"ui", "x", "y", "z"}).Doc(CustomUi);
    api.Add("FlipFrameHorizontal", FrameFunction<UI::FlipFrameHorizontal>, {"ui"}).Doc(CustomUi);
    api.Add("FlipFrameVertical", FrameFunction<UI::FlipFrameVertical>, {"ui"}).Doc(CustomUi);
}

// Texts that count towards the frames' limit are set through `SetCountedText`, each with the
// `CountedText` kind it replaces. A new function that stores such a text needs the same wrapper
// and the matching kind, since the binding itself checks nothing.
void DeclareText(Api api)
{
    api.Add("SetTextFrameText", FrameFunction<SetCountedText<UI::SetTextFrameText, UI::Frame::CountedText::Content>>,
            {"text", "content"})
        .Doc(CustomUi);
    // Counted apart from the content above. Setting an expression takes only the old expression
    // off the total, so a frame that holds both a content of 30 bytes and an expression of 20 is
    // counted with 50.
    api.Add("SetTextFrameTextExpression",
            FrameFunction<SetCountedText<UI::SetTextFrameTextExpression, UI::Frame::CountedText::Expression>>,
            {"text", "content"})
        .Doc(CustomUi);
    api.Add("SetTextFrameAlignment", FrameFunction<UI::SetTextFrameAlignment>, {"text", "alignment"}).Doc(CustomUi);
    api.Add("SetTextFrameWrapping", FrameFunction<UI::SetTextFrameWrapping>, {"text", "enable"}).Doc(CustomUi);
    api.Add("SetTextFrameOverflow", FrameFunction<UI::SetTextFrameOverflow>, {"text", "enable"}).Doc(CustomUi);
    api.Add("SetTextFrameRtlSupport", FrameFunction<UI::SetTextFrameRtlSupport>, {"text", "value"}).Doc(CustomUi);
    api.Add("SetTextFrameFontSize", FrameFunction<UI::SetTextFrameFontSize>, {"text", "size"}).Doc(CustomUi);
    api.Add("SetTextFrameFontSizeMin", FrameFunction<UI::SetTextFrameFontSizeMin>, {"text", "size"}).Doc(CustomUi);
    api.Add("SetTextFrameFontSizeMax", FrameFunction<UI::SetTextFrameFontSizeMax>, {"text", "size"}).Doc(CustomUi);
    // With `ColorRGB` the script's colour has no alpha, and the body receives 1 for it: (0.2, 0.4,
    // 0.6) arrives as (0.2, 0.4, 0.6, 1). Without the second template argument the function would
    // ask for a `ColorRGBA`.
    api.Add("SetTextFrameColor", FrameFunction<UI::SetTextFrameColor, ColorRGB>, {"text", "color"}).Doc(CustomUi);
    api.Add("SetTextFrameOutline", FrameFunction<UI::SetTextFrameOutline>, {"text", "outline"}).Doc(CustomUi);
    api.Add("SetTextFrameOutlineOutside", FrameFunction<UI::SetTextFrameOutlineOutside>, {"text", "outside"})
        .Doc(CustomUi);
    // Left at the default `ColorRGBA`, so here the script's own alpha reaches the body. The
    // shadow's colour below is treated the same way.
    api.Add("SetTextFrameOutlineColor", FrameFunction<UI::SetTextFrameOutlineColor>, {"text", "color"}).Doc(CustomUi);
    api.Add("SetTextFrameOutlineWidth", FrameFunction<UI::SetTextFrameOutlineWidth>, {"text", "width"}).Doc(CustomUi);
    api.Add("SetTextFrameOutlineSoftness", FrameFunction<UI::SetTextFrameOutlineSoftness>, {"text", "softness"})
        .Doc(CustomUi);
    api.Add("SetTextFrameShadow", FrameFunction<UI::SetTextFrameShadow>, {"text", "enableShadow"}).Doc(CustomUi);
    api.Add("SetTextFrameShadowWidth", FrameFunction<UI::SetTextFrameShadowWidth>, {"text", "width"}).Doc(CustomUi);
    api.Add("SetTextFrameShadowColor", FrameFunction<UI::SetTextFrameShadowColor>, {"text", "color"}).Doc(CustomUi);
    api.Add("SetTextFrameShadowSoftness", FrameFunction<UI::SetTextFrameShadowSoftness>, {"text", "softness"})
        .Doc(CustomUi);
    // The direction is two separate numbers, not a `Float2`.
    api.Add("SetTextFrameShadowDirection", FrameFunction<UI::SetTextFrameShadowDirection>, {"text", "x", "y"})
        .Doc(CustomUi);
    api.Add("GetInputFrameText", FrameFunction<UI::GetInputFrameText>, {"text"}).Doc(CustomUi);
    // This and the next row are two script names for one function, with the same kind of counted
    // text. They have to stay alike: with different kinds, the old text would be taken off the
    // wrong count when a script mixes the names. Font size, colour and wrapping below are doubled
    // in the same way.
    api.Add("SetInputFrameText", FrameFunction<SetCountedText<UI::SetInputFrameText, UI::Frame::CountedText::Input>>,
            {"text", "content"})
        .Doc(CustomUi);
    api.Add("SetUserInputTextFrameText",
            FrameFunction<SetCountedText<UI::SetInputFrameText, UI::Frame::CountedText::Input>>, {"text", "content"})
        .Doc(CustomUi);
    api.Add("SetInputFrameFontSize", FrameFunction<UI::SetInputFrameFontSize>, {"text", "size"}).Doc(CustomUi);
    api.Add("SetUserInputTextFrameFontSize", FrameFunction<UI::SetInputFrameFontSize>, {"text", "size"}).Doc(CustomUi);
    api.Add("SetInputFrameColor", FrameFunction<UI::SetInputFrameColor, ColorRGB>, {"text", "color"}).Doc(CustomUi);
    api.Add("SetUserInputTextFrameColor", FrameFunction<UI::SetInputFrameColor, ColorRGB>, {"text", "color"})
        .Doc(CustomUi);
    api.Add("SetInputFrameWrapping", FrameFunction<UI::SetInputFrameWrapping>, {"text", "enable"}).Doc(CustomUi);
    api.Add("SetUserInputTextFrameWrapping", FrameFunction<UI::SetInputFrameWrapping>, {"text", "enable"})
        .Doc(CustomUi);
    // The placeholder has a kind of its own, so replacing it leaves the bytes of the input's text
    // in the sum.
    api.Add("SetInputFramePlaceholder",
            FrameFunction<SetCountedText<UI::SetInputFramePlaceholder, UI::Frame::CountedText::Placeholder>>,
            {"text", "content"})
        .Doc(CustomUi);
    api.Add("SetInputFramePlaceholderFontSize", FrameFunction<UI::SetInputFramePlaceholderFontSize>, {"text", "size"})
        .Doc(CustomUi);
    api.Add("SetInputFramePlaceholderColor", FrameFunction<UI::SetInputFramePlaceholderColor, ColorRGB>,
            {"text", "color"})
        .Doc(CustomUi);
    api.Add("SetInputFramePlaceholderOutline", FrameFunction<UI::SetInputFramePlaceholderOutline>, {"text", "outline"})
        .Doc(CustomUi);
    // The text belongs to one frame and is counted with it. The tooltip functions below name no
    // frame in their arguments, so what they set is not tied to a frame that the script chooses.
    api.Add("SetFrameTooltipText",
            FrameFunction<SetCountedText<UI::SetFrameTooltipText, UI::Frame::CountedText::Tooltip>>, {"ui", "text"})
        .Doc(CustomUi);
    api.Add("SetFrameTooltipOffset", FrameFunction<UI::SetFrameTooltipOffset>, {"offset"}).Doc(CustomUi);
    api.Add("SetFrameTooltipStyle", FrameFunction<UI::SetFrameTooltipStyle>, {"style"}).Doc(CustomUi);
    api.Add("SetFrameTooltipPosition", FrameFunction<UI::SetFrameTooltipPosition>, {"position"}).Doc(CustomUi);
    api.Add("SetFrameTooltipImage", FrameFunction<UI::SetFrameTooltipImage>, {"name"}).Doc(CustomUi);
    api.Add("SetFrameTooltipFontSize", FrameFunction<UI::SetFrameTooltipFontSize>, {"size"}).Doc(CustomUi);
    // The order is left, right, top, bottom. All four are plain numbers to the binding, so a call
    // in another order is not noticed.
    api.Add("SetFrameTooltipPadding", FrameFunction<UI::SetFrameTooltipPadding>, {"left", "right", "top", "bottom"})
        .Doc(CustomUi);
    api.Add("SetFrameTooltipMaxWidth", FrameFunction<UI::SetFrameTooltipMaxWidth>, {"width"}).Doc(CustomUi);
    api.Add("SetFrameTooltipTextColor", FrameFunction<UI::SetFrameTooltipTextColor, ColorRGB>, {"color"}).Doc(CustomUi);
}

// Nothing in this group goes through `SetCountedText`: names, paths and expressions are forwarded
// as they are, without a look at the frames' limit.
void DeclareImage(Api api)
{
    api.Add("SetFrameImage", FrameFunction<UI::SetFrameImage>, {"ui", "name"}).Doc(CustomUi);
    // Takes a `ColorRGBA`, so a script can make the image translucent by its colour as well as
    // through `SetFrameAlpha`.
    api.Add("SetFrameImageColor", FrameFunction<UI::SetFrameImageColor>, {"ui", "color"}).Doc(CustomUi);
    api.Add("SetFrameImageGrayScale", FrameFunction<UI::SetFrameImageGrayScale>, {"ui", "isGrayScale"}).Doc(CustomUi);
    api.Add("SetFrameImageTiled", FrameFunction<UI::SetFrameImageTiled>, {"ui", "setTiled"}).Doc(CustomUi);
    api.Add("SetFramePixelsPerUnitMultiplier", FrameFunction<UI::SetFramePixelsPerUnitMultiplier>,
            {"ui", "pixelsPerUnitMultiplier"})
        .Doc(CustomUi);
    api.Add("SetFrameUseImageSizeRatio", FrameFunction<UI::SetFrameUseImageSizeRatio>, {"ui", "ratio"}).Doc(CustomUi);
    api.Add("SetFrameAlpha", FrameFunction<UI::SetFrameAlpha>, {"ui", "alpha"}).Doc(CustomUi);
    api.Add("SetFrameImageExpression", FrameFunction<UI::SetFrameImageExpression>, {"ui", "expression"}).Doc(CustomUi);
    api.Add("SetFrameImageGrayScaleExpression", FrameFunction<UI::SetFrameImageGrayScaleExpression>,
            {"ui", "expression"})
        .Doc(CustomUi);
    // One argument for each channel, alpha included, in place of a colour value. The choice of
    // `ColorType` has no bearing on it.
    api.Add("SetFrameImageColorExpression", FrameFunction<UI::SetFrameImageColorExpression>, {"ui", "r", "g", "b", "a"})
        .Doc(CustomUi);
    api.Add("SetFrameImageFillAmount", FrameFunction<UI::SetFrameImageFillAmount>, {"ui", "fill"}).Doc(CustomUi);
    api.Add("SetFrameImageFillHorizontal", FrameFunction<UI::SetFrameImageFillHorizontal>, {"ui"}).Doc(CustomUi);
    api.Add("SetFrameImageFillVertical", FrameFunction<UI::SetFrameImageFillVertical>, {"ui"}).Doc(CustomUi);
    api.Add("SetFrameImageFillRadial", FrameFunction<UI::SetFrameImageFillRadial>, {"ui"}).Doc(CustomUi);
    api.Add("SetFrameImageFillOrigin", FrameFunction<UI::SetFrameImageFillOrigin>, {"ui", "origin"}).Doc(CustomUi);
    // A function pointer does not carry C++ default arguments, so a default that scripts should
    // see has to be stated here with `Arg`. One written only in the UI header would have no effect
    // on script calls.
    api.Add("SetFrameImageFillAmountExpression", FrameFunction<UI::SetFrameImageFillAmountExpression>,
            {"ui", "expression", Arg("inverse") = false})
        .Doc(CustomUi);
    api.Add("GetFrameImageFillAmount", FrameFunction<UI::GetFrameImageFillAmount>, {"ui"}).Doc(CustomUi);
    api.Add("SetButtonFrameEnable", FrameFunction<UI::SetButtonFrameEnable>, {"ui", "enable"}).Doc(CustomUi);
    api.Add("SetButtonFrameEnableExpression", FrameFunction<UI::SetButtonFrameEnableExpression>, {"ui", "expression"})
        .Doc(CustomUi);
    api.Add("SetButtonFrameClickSound", FrameFunction<UI::SetButtonFrameClickSound>, {"ui", "path"}).Doc(CustomUi);
    api.Add("SetButtonFrameDisabledImage", FrameFunction<UI::SetButtonFrameDisabledImage>, {"ui", "name"})
        .Doc(CustomUi);
    api.Add("SetFrameBlockInput", FrameFunction<UI::SetFrameBlockInput>, {"ui", "value"}).Doc(CustomUi);
    // Listed under "Input" and not under Custom UI. It has no argument names because the script
    // passes nothing.
    api.Add("HasUserInput", FrameFunction<UI::HasUserInput>).Doc("Input");
}

// Two kinds of rows stand out in this group: a deprecated name kept beside its successor, and
// optional arguments, which come last in their lists.
void DeclareView(Api api)
{
    api.Add("SetCameraFrameViewportSize", FrameFunction<UI::SetCameraFrameViewportSize>,
            {"ui", "x", "y", Arg("discardDepth") = false})
        .Doc(CustomUi);
    // The old name of the row below. Both forward to the same UI function, so existing scripts
    // behave exactly as those that use the new name. The last argument of `Deprecated` names the
    // successor and has to follow if that is ever renamed.
    api.Add("SetCameraFrameViewportPosition", FrameFunction<UI::SetCameraFrameViewportPosition>, {"ui", "x", "y", "z"})
        .Doc(CustomUi)
        .Deprecated("2022-11-14", "0.0.0", "Use SetCameraFrameViewportWorldPosition() instead",
                    "SetCameraFrameViewportWorldPosition");
    api.Add("SetCameraFrameViewportWorldPosition", FrameFunction<UI::SetCameraFrameViewportPosition>,
            {"ui", "x", "y", "z"})
        .Doc(CustomUi);
    api.Add("SetCameraFrameViewportRotation", FrameFunction<UI::SetCameraFrameViewportRotation>, {"ui", "x", "y", "z"})
        .Doc(CustomUi);
    api.Add("SetCameraFrameViewportOrthographic", FrameFunction<UI::SetCameraFrameViewportOrthographic>, {"ui", "set"})
        .Doc(CustomUi);
    api.Add("SetCameraFrameOrthographicViewportSize", FrameFunction<UI::SetCameraFrameOrthographicViewportSize>,
            {"ui", "size"})
        .Doc(CustomUi);
    api.Add("SetCameraFrameCullingMask", FrameFunction<UI::SetCameraFrameCullingMask>, {"ui", "mask"}).Doc(CustomUi);
    api.Add("SetCameraFrameBackgroundColor", FrameFunction<UI::SetCameraFrameBackgroundColor>, {"ui", "color"})
        .Doc(CustomUi);
    // The effect colour is a `ColorRGB` and arrives with alpha 1, whereas the background colour
    // above keeps the alpha that the script gives. Only the colour is converted; saturation,
    // contrast and brightness pass through unchanged.
    api.Add("SetCameraFrameEffectColor", FrameFunction<UI::SetCameraFrameEffectColor, ColorRGB>,
            {"ui", "color", "saturation", "contrast", "brightness"})
        .Doc(CustomUi);
    api.Add("GetScrollFrameContent", FrameFunction<UI::GetScrollFrameContent>, {"parent"}).Doc(CustomUi);
    // The one-dimensional and the 2D scroll position are separate script names, not overloads, so
    // the type of `position` plays no part in choosing between them.
    api.Add("SetScrollFrameScrollPosition", FrameFunction<UI::SetScrollFrameScrollPosition>, {"ui", "position"})
        .Doc(CustomUi);
    api.Add("SetScrollFrameScrollPosition2D", FrameFunction<UI::SetScrollFrameScrollPosition2D>, {"ui", "position"})
        .Doc(CustomUi);
    api.Add("SetScrollFrameScrollInertia", FrameFunction<UI::SetScrollFrameScrollInertia>, {"ui", "value"})
        .Doc(CustomUi);
    api.Add("SetScrollFrameScrollEnable", FrameFunction<UI::SetScrollFrameScrollEnable>, {"ui", "value"}).Doc(CustomUi);
    api.Add("SetScrollFrameScrollDecelerationRate", FrameFunction<UI::SetScrollFrameScrollDecelerationRate>,
            {"ui", "value"})
        .Doc(CustomUi);
    api.Add("SetScrollFrameScrollContentAlignment", FrameFunction<UI::SetScrollFrameScrollContentAlignment>,
            {"ui", "value"})
        .Doc(CustomUi);
    api.Add("SetListFrameItemName", FrameFunction<UI::SetListFrameItemName>, {"ui", "itemName"}).Doc(CustomUi);
    api.Add("SetListFrameItemSize", FrameFunction<UI::SetListFrameItemSize>, {"ui", "itemSize"}).Doc(CustomUi);
    api.Add("SetListFrameItemCount", FrameFunction<UI::SetListFrameItemCount>, {"ui", "itemCount"}).Doc(CustomUi);
    // The two indices are forwarded unchecked and unshifted. Whether the end is included, and what
    // happens beyond the item count, is settled by the UI function.
    api.Add("RefreshListFrameItems", FrameFunction<UI::RefreshListFrameItems>, {"ui", "startIndex", "endIndex"})
        .Doc(CustomUi);
    // The skeleton functions carry no `Doc` and so stay outside the Custom UI category.
    api.Add("SetSkeletonFrameAsset", FrameFunction<UI::SetSkeletonFrameAsset>, {"ui", "name"});
    api.Add("GetSkeletonFrameAnimations", FrameFunction<UI::GetSkeletonFrameAnimations>, {"ui"});
    // A script that gives only the frame and the name gets `loop` false and `track` 0.
    api.Add("PlaySkeletonFrameAnimation", FrameFunction<UI::PlaySkeletonFrameAnimation>,
            {"ui", "name", Arg("loop") = false, Arg("track") = 0});
}

// Many of these take a frame that is to play a role, such as the cursor or a button of the pause
// menu. The frame itself is made beforehand, and the call only passes it on.
void DeclarePlacement(Api api)
{
    api.Add("SetOffscreenUnitIndicatorFrameCanvasOffset", FrameFunction<UI::SetOffscreenUnitIndicatorFrameCanvasOffset>,
            {"ui", "offset"})
        .Doc(CustomUi);
    api.Add("SetMouseCursorFrame", FrameFunction<UI::SetMouseCursorFrame>, {"ui"}).Doc(CustomUi);
    // The player comes first and the frame second, unlike the other rows here, where a frame leads
    // the list.
    api.Add("SetMouseCursorFrameForPlayer", FrameFunction<UI::SetMouseCursorFrameForPlayer>, {"player", "ui"})
        .Doc(CustomUi);
    api.Add("GetCanvasPositionFromWorldPosition", FrameFunction<UI::GetCanvasPositionFromWorldPosition>,
            {"worldPosition"})
        .Doc(CustomUi);
    // The body behind a call without script arguments still has to take the leading `InGameUi&`:
    // `FrameCallFor` matches only functions with at least one parameter, and any other first
    // parameter would become an argument of the script.
    api.Add("GetScreenSizeInPixel", FrameFunction<UI::GetScreenSizeInPixel>).Doc(CustomUi);
    api.Add("GetScreenSafeAreaOffsetInPixel", FrameFunction<UI::GetScreenSafeAreaOffsetInPixel>).Doc(CustomUi);
    api.Add("GetScreenSafeAreaSizeInPixel", FrameFunction<UI::GetScreenSafeAreaSizeInPixel>).Doc(CustomUi);
    api.Add("SetPauseButtonFrame", FrameFunction<UI::SetPauseButtonFrame>, {"ui"}).Doc(CustomUi);
    api.Add("SetPauseMenuFrame", FrameFunction<UI::SetPauseMenuFrame>, {"ui"}).Doc(CustomUi);
    api.Add("SetPauseMenuFrameMusicButton", FrameFunction<UI::SetPauseMenuFrameMusicButton>, {"ui"}).Doc(CustomUi);
    api.Add("SetPauseMenuFrameSoundButton", FrameFunction<UI::SetPauseMenuFrameSoundButton>, {"ui"}).Doc(CustomUi);
    api.Add("SetPauseMenuFrameResumeButton", FrameFunction<UI::SetPauseMenuFrameResumeButton>, {"ui"}).Doc(CustomUi);
    api.Add("SetPauseMenuFrameQuitButton", FrameFunction<UI::SetPauseMenuFrameQuitButton>, {"ui"}).Doc(CustomUi);
    api.Add("SetPauseMenuFrameRestartButton", FrameFunction<UI::SetPauseMenuFrameRestartButton>, {"ui"}).Doc(CustomUi);
    api.Add("SetPauseMenuFrameSettingsButton", FrameFunction<UI::SetPauseMenuFrameSettingsButton>, {"ui"})
        .Doc(CustomUi);
    api.Add("SetPauseMenuFramePlayLevelButton", FrameFunction<UI::SetPauseMenuFramePlayLevelButton>,
            {"ui", "path", "displayName"})
        .Doc(CustomUi);
}

// A body that returns a `Platform::Tween` gives the script a `TweenHandle` with a fresh id, or nil
// when the tween is not active. A script should therefore be ready for nil before it passes the
// result on to the loop functions at the end.
void DeclareAnimation(Api api)
{
    api.Add("AnimateFrameImageColor", FrameFunction<UI::AnimateFrameImageColor>,
            {"ui", "start", "end", "duration", "ease"})
        .Doc(CustomUi);
    // `ColorType` holds for the whole call, so both `start` and `end` are `ColorRGB` and reach the
    // body with alpha 1. The image animation above uses `ColorRGBA` for both and can fade by
    // colour.
    api.Add("AnimateTextFrameColor", FrameFunction<UI::AnimateTextFrameColor, ColorRGB>,
            {"ui", "start", "end", "duration", "ease"})
        .Doc(CustomUi);
    api.Add("AnimateFrameScale", FrameFunction<UI::AnimateFrameScale>, {"ui", "start", "end", "duration", "ease"})
        .Doc(CustomUi);
    api.Add("AnimateFrameImageFillAmount", FrameFunction<UI::AnimateFrameImageFillAmount>,
            {"ui", "start", "end", "duration", "ease"})
        .Doc(CustomUi);
    api.Add("AnimateFrameRotation", FrameFunction<UI::AnimateFrameRotation>, {"ui", "start", "end", "duration", "ease"})
        .Doc(CustomUi);
    api.Add("AnimateFrameAlpha", FrameFunction<UI::AnimateFrameAlpha>, {"ui", "start", "end", "duration", "ease"})
        .Doc(CustomUi);
    api.Add("AnimateFrameHorizontalOffset", FrameFunction<UI::AnimateFrameHorizontalOffset>,
            {"ui", "start", "end", "duration", "ease"})
        .Doc(CustomUi);
    api.Add("AnimateFrameVerticalOffset", FrameFunction<UI::AnimateFrameVerticalOffset>,
            {"ui", "start", "end", "duration", "ease"})
        .Doc(CustomUi);
    api.Add("AnimateFrameScrollPosition", FrameFunction<UI::AnimateFrameScrollPosition>,
            {"ui", "start", "end", "duration", "ease"})
        .Doc(CustomUi);
    api.Add("AnimateFrameScrollPosition2D", FrameFunction<UI::AnimateFrameScrollPosition2D>,
            {"ui", "start", "end", "duration", "ease"})
        .Doc(CustomUi);
    // Kept for scripts that use the old name, and bound to the same function as the row below.
    api.Add("AnimateCameraFrameViewportPosition", FrameFunction<UI::AnimateCameraFrameViewportPosition>,
            {"ui", "x", "y", "z", "duration", "ease"})
        .Doc(CustomUi)
        .Deprecated("2022-11-14", "0.0.0", "Use AnimateCameraFrameViewportWorldPosition() instead",
                    "AnimateCameraFrameViewportWorldPosition");
    api.Add("AnimateCameraFrameViewportWorldPosition", FrameFunction<UI::AnimateCameraFrameViewportPosition>,
            {"ui", "x", "y", "z", "duration", "ease"})
        .Doc(CustomUi);
    api.Add("AnimateCameraFrameViewportRotation", FrameFunction<UI::AnimateCameraFrameViewportRotation>,
            {"ui", "x", "y", "z", "duration", "ease"})
        .Doc(CustomUi);
    // Like the other camera animations, it has no `start` in its list, while the frame animations
    // above name both ends.
    api.Add("AnimateCameraFrameOrthographicViewportSize", FrameFunction<UI::AnimateCameraFrameOrthographicViewportSize>,
            {"ui", "size", "duration", "ease"})
        .Doc(CustomUi);
    // The handle is turned back into a copy of the tween that it holds. A handle without one
    // yields a default `Platform::Tween`, so the body is called in that case too.
    api.Add("SetFrameAnimationLoops", FrameFunction<UI::SetFrameAnimationLoops>, {"tweener", "loops", "loopType"})
        .Doc(CustomUi);
    // Left out, `waitAnimationComplete` is false.
    api.Add("StopFrameAnimationLoops", FrameFunction<UI::StopFrameAnimationLoops>,
            {"tweener", Arg("waitAnimationComplete") = false})
        .Doc(CustomUi);
}

} // namespace

// Declarations are made in this order, and order matters to the registry: it takes part in
// choosing between overloads and is that of the editor's lists. Append a new group or row where it
// should appear there.
void DeclarePlainFrameFunctions(Api api)
{
    DeclareTree(api);
    DeclareLayout(api);
    DeclareText(api);
    DeclareImage(api);
    DeclareView(api);
    DeclarePlacement(api);
    DeclareAnimation(api);
}

} // namespace ZEVO::Engine::Scripting
