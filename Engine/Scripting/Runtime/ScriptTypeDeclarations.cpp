// How the shared value types look to scripts and to the trigger editor.
#include "Engine/Scripting/Runtime/ScriptTypes.h"

namespace ZEVO::Engine::Scripting {

void Float2::Describe(Lua::Fields& fields)
{
    // The strings are the keys that scripts use, so renaming one breaks the scripts that spell it
    // the old way, even if the C++ member keeps its name.
    fields.Of("Float2")("x", x)("y", y);
}

void Float3::Describe(Lua::Fields& fields)
{
    // `xz` and `xy` are methods, not stored members, and each gives a new `Float2`: for (1, 2, 3)
    // they give (1, 3) and (1, 2). Changing that result leaves the `Float3` as it was.
    fields.Of("Float3")("x", x)("y", y)("z", z)("xz", &Float3::xz)("xy", &Float3::xy);
}

void ColorRGB::Describe(Lua::Fields& fields)
{
    fields.Of("ColorRGB")("r", r)("g", g)("b", b);
}

void ColorRGBA::Describe(Lua::Fields& fields)
{
    // Alpha starts at 0 like the other parts, whereas a `ColorRGB` has no alpha and becomes opaque
    // in `ToColor`.
    fields.Of("ColorRGBA")("r", r)("g", g)("b", b)("a", a);
}

void UnitFilter::Describe(Lua::Fields& fields)
{
    // `team` is optional, so team 0 is a real condition and differs from a team that was not
    // given.
    fields.Of("UnitFilter")("team", team)("name", name);
}

void EffectContext::Describe(Lua::Fields& fields)
{
    // `Of` names the type once, and the statements after it go on adding fields to the same type.
    fields.Of("EffectContext")("caster", caster)("source", source)("target", target);
    fields("target_location", target_location)("damage_source_type", damage_source_type);
    fields("damage_source_name", damage_source_name);
}

void BehaviorModifier::Describe(Lua::Fields& fields)
{
    fields.Of("BehaviorModifier")("scaled", scaled)("unscaled", unscaled)("additive_factor", additive_factor);
    fields("positive_unified_factor", positive_unified_factor)("negative_unified_factor", negative_unified_factor);
    fields("multiplier_factor", multiplier_factor);
}

void UnitBehaviorStatus::Describe(Lua::Fields& fields)
{
    // Both fields come from `StackStatus`. The derived types exist so that scripts see two type
    // names for the same content.
    fields.Of("UnitBehaviorStatus")("name", name)("stack_count", stack_count);
}

void UnitTagStatus::Describe(Lua::Fields& fields)
{
    fields.Of("UnitTagStatus")("name", name)("stack_count", stack_count);
}

void Offset::Describe(Lua::Fields& fields)
{
    fields.Of("Offset")("right", right)("up", up)("front", front);
}

void TextOptions::Describe(Lua::Fields& fields)
{
    // `offset` is a described type of its own, so its parts lie one level deeper, as in
    // `options.offset.right`.
    fields.Of("TextOptions")("offset", offset);
}

void UnitLabelOptions::Describe(Lua::Fields& fields)
{
    // Scripts can set both flags; `GetUnitAttachmentPosition` then lets the origin win.
    fields.Of("UnitLabelOptions")("offset", offset)("center_at_unit_origin", center_at_unit_origin);
    fields("center_at_unit_top", center_at_unit_top);
}

void AreaOffset::Describe(Lua::Fields& fields)
{
    fields.Of("AreaOffset")("left", left)("right", right)("top", top)("bottom", bottom);
    fields("debug_draw_color", debug_draw_color);
}

void JoystickOptions::Describe(Lua::Fields& fields)
{
    // A script's table without `offset` gives (0, 0), not the (256, 256) of
    // `JoystickOptions::Default`. `parent` stays a raw Lua value, so its kind is not settled by
    // this description.
    fields.Of("JoystickOptions")("anchor", anchor)("offset", offset)("disable_wasd", disable_wasd);
    fields("disable_arrow_keys", disable_arrow_keys)("joystick_id", joystick_id)("dynamic_position", dynamic_position);
    fields("always_show", always_show)("radius", radius)("active_area_offset", active_area_offset);
    fields("handle_icon", handle_icon)("handle_icon_color", handle_icon_color)("background_icon", background_icon);
    fields("background_icon_color", background_icon_color)("handle_rotation", handle_rotation)("parent", parent);
}

void JoystickButtonOptions::Describe(Lua::Fields& fields)
{
    fields.Of("JoystickButtonOptions")("icon", icon)("hide", hide);
}

void DeclareValueTypes(Api api)
{
    // `UnitNull` and `UnitAny` are the same value, a null entity without a filter, and compare
    // equal. Whether it means no unit or any unit depends on the function that receives it.
    api.AddField("UnitNull", [] { return Unit(); });
    api.AddField(
        "UnitAny", [] { return Unit(); }, "Unit");
    api.AddField(
        "RegionAny", [] { return Region(); }, "Region");

    constexpr TypeMarks Checked{.NeedCheck = true};
    constexpr TypeMarks Hidden{.HideInWiki = true};
    // The base `StackStatus` is not added, as it has no `Describe`; only the two types built on it
    // are.
    api.AddType<UnitBehaviorStatus>();
    api.AddType<UnitTagStatus>();
    api.AddType<UnitFilter>(Hidden);
    api.AddType<Unit>(Hidden);
    api.AddType<Region>(Hidden);
    api.AddType<Float2>(Checked);
    api.AddType<BehaviorModifier>(Checked);
    api.AddType<Float3>(Checked);
    api.AddType<EffectContext>(Checked);
    api.AddType<UnitLabelOptions>(Checked);
    api.AddType<Offset>(Checked);
    api.AddType<TextOptions>(Checked);
    api.AddType<ColorRGBA>(Checked);
    api.AddType<ColorRGB>(Checked);
    // This type needs both marks, which neither constant above combines.
    api.AddType<AreaOffset>({.NeedCheck = true, .HideInWiki = true});
    api.AddType<JoystickOptions>(Checked);
    api.AddType<JoystickButtonOptions>(Checked);
}

} // namespace ZEVO::Engine::Scripting
