#pragma once

#include "Engine/Scripting/Api/Ui/ScriptedUi.h"
#include "Engine/Scripting/Runtime/ScriptTypes.h"
#include "Engine/Scripting/ScriptingApi.h"
#include "Platform/Ui/Tween/Tweener.h"

// The bodies of the frame functions lie in the UI library, where templates call them too, and know nothing of Lua.
// `FrameFunction` gives such a function the signature that scripts see.
namespace ZEVO::Engine::Scripting {

struct TweenHandle {
    static constexpr const char* HandleName = "Tweener";

    std::uint64_t Id = 0;
    std::shared_ptr<Platform::Tween> Tween;

    Lua::Handle ToHandle() const { return {.Id = Id, .Extra = Tween}; }
    static TweenHandle FromHandle(const Lua::Handle& handle)
    {
        return {handle.Id, std::static_pointer_cast<Platform::Tween>(handle.Extra)};
    }
};

/// Keeps a frame's memory for the length of a call, and stands for it as a reference or as a pointer.
struct FrameArgument {
    UI::FramePtr Frame;

    operator UI::Frame*() const { return Frame.get(); }
    operator UI::Frame&() const
    {
        if (!Frame)
            throw std::invalid_argument("The UI frame is nil.");
        return *Frame;
    }
};

inline FrameArgument FromScript(ScriptedUi& ui, FrameHandle frame)
{
    return {ui.FromScript(frame)};
}
inline Platform::Vec2 FromScript(ScriptedUi&, Float2 value)
{
    return value.ToVector();
}
inline Platform::Vec3 FromScript(ScriptedUi&, Float3 value)
{
    return value.ToVector();
}
inline Platform::Color FromScript(ScriptedUi&, ColorRGB value)
{
    return {value.r, value.g, value.b, 1};
}
inline Platform::Color FromScript(ScriptedUi&, ColorRGBA value)
{
    return {value.r, value.g, value.b, value.a};
}
inline Platform::Tween FromScript(ScriptedUi&, TweenHandle value)
{
    return value.Tween ? *value.Tween : Platform::Tween();
}

template <typename T>
T FromScript(ScriptedUi&, T value)
{
    return value;
}

inline std::optional<FrameHandle> ToScript(ScriptedUi&, UI::FramePtr frame)
{
    return ScriptedUi::ToScript(frame.get());
}
inline Float2 ToScript(ScriptedUi&, Platform::Vec2 value)
{
    return Float2::From(value);
}
inline Float3 ToScript(ScriptedUi&, Platform::Vec3 value)
{
    return Float3::From(value);
}

inline std::optional<TweenHandle> ToScript(ScriptedUi& ui, Platform::Tween tween)
{
    if (!tween.IsActive())
        return std::nullopt;
    return TweenHandle{ui.NextTweenId(), std::make_shared<Platform::Tween>(tween)};
}

template <typename T>
T ToScript(ScriptedUi&, T value)
{
    return value;
}

namespace Detail {

template <typename T, typename Plain = std::remove_cv_t<std::remove_pointer_t<std::remove_reference_t<T>>>>
struct ScriptTypeOf {
    template <typename ColorType>
    using With = std::conditional_t<std::is_same_v<Plain, Platform::Color>, ColorType, Plain>;
};

template <typename ScriptType>
struct Becomes {
    template <typename>
    using With = ScriptType;
};

// clang-format off
template <typename T> struct ScriptTypeOf<T, UI::Frame> : Becomes<FrameHandle> {};
template <typename T> struct ScriptTypeOf<T, Platform::Vec2> : Becomes<Float2> {};
template <typename T> struct ScriptTypeOf<T, Platform::Vec3> : Becomes<Float3> {};
template <typename T> struct ScriptTypeOf<T, Platform::Tween> : Becomes<TweenHandle> {};
// clang-format on

template <auto Body, typename ColorType, typename Result, bool TakesHost, typename... Parameters>
struct FrameCall {
    static auto Run(ScriptingApi& side, typename ScriptTypeOf<Parameters>::template With<ColorType>... arguments)
    {
        ScriptedUi& ui = ScriptedUi::Of(side);
        const auto call = [&] {
            if constexpr (TakesHost)
                return Body(ui.Host(), FromScript(ui, std::move(arguments))...);
            else
                return Body(FromScript(ui, std::move(arguments))...);
        };
        if constexpr (std::is_void_v<Result>)
            call();
        else
            return ToScript(ui, call());
    }
};

template <auto Body, typename ColorType, typename Result, typename First, typename... Rest>
auto FrameCallFor(Result (*)(First, Rest...))
    -> std::conditional_t<std::is_same_v<std::remove_cvref_t<First>, UI::InGameUi>,
                          FrameCall<Body, ColorType, Result, true, Rest...>,
                          FrameCall<Body, ColorType, Result, false, First, Rest...>>;

} // namespace Detail

/// A leading `InGameUi&` is the side's host. A `Frame&` refuses nil, and a `Frame*` takes it. Colours are `ColorType`.
template <auto Body, typename ColorType = ColorRGBA>
constexpr auto FrameFunction = &decltype(Detail::FrameCallFor<Body, ColorType>(Body))::Run;

/// The category of these functions in the editor's documentation.
constexpr const char* CustomUi = "Custom UI";

void DeclarePlainFrameFunctions(Api api);

} // namespace ZEVO::Engine::Scripting
