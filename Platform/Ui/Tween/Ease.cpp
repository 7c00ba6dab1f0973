// Decides the easing curves, and that a value that is not listed eases as `OutQuad` (`Evaluate`); a name that matches
// no curve gives none (`ParseEase`), and its caller chooses the curve.

#include "Platform/Ui/Tween/Ease.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <numbers>

namespace ZEVO::Platform {
namespace {

// Turns elapsed time into a tween's progress, 0 at the start and 1 at the end. The longer
// `Evaluate` settles both ends, makes time a fraction, and sends it through `FlashWave`, `Run` or
// both. `Run` builds the three directions of a shape from `In` and `Out`. Curves are found by
// arithmetic on their numbers, so the order of `Ease`, `Shape` and `Direction` must stay in step.
constexpr double Pi = std::numbers::pi;

/// Makes the back curves overshoot by a tenth.
constexpr float StandardOvershoot = 1.70158f;

// `ParseEase` takes the name at index i for the curve of value i + 1, so the order matters.
constexpr std::array<std::string_view, 35> Names = {
    "Linear",    "InSine",     "OutSine",     "InOutSine",    "InQuad",    "OutQuad",    "InOutQuad",
    "InCubic",   "OutCubic",   "InOutCubic",  "InQuart",      "OutQuart",  "InOutQuart", "InQuint",
    "OutQuint",  "InOutQuint", "InExpo",      "OutExpo",      "InOutExpo", "InCirc",     "OutCirc",
    "InOutCirc", "InElastic",  "OutElastic",  "InOutElastic", "InBack",    "OutBack",    "InOutBack",
    "InBounce",  "OutBounce",  "InOutBounce", "Flash",        "InFlash",   "OutFlash",   "InOutFlash"};

/// From `InSine` to `InOutBounce` the curves come in threes: one shape, run forwards, backwards, and both ways.
enum class Shape { Sine, Quad, Cubic, Quart, Quint, Expo, Circ, Elastic, Back, Bounce };
enum class Direction { In, Out, InOut };

struct Tuning {
    double Intensity;
    double Overshoot;
    /// As a fraction of the duration.
    double Period;
};

double ElasticIn(double p, const Tuning& tuning)
{
    // `asin` below needs an argument of at most 1, hence the floor. The phase it gives makes the
    // wave meet exactly 1 at p = 1.
    const double amplitude = std::max(tuning.Overshoot, 1.0);
    const double phase = tuning.Period / (2 * Pi) * std::asin(1 / amplitude);
    return -amplitude * std::exp2(10 * (p - 1)) * std::sin((p - 1 - phase) * 2 * Pi / tuning.Period);
}

/// Not the mirror image of `ElasticIn`: with an amplitude above 1 the wave's phase differs.
double ElasticOut(double p, const Tuning& tuning)
{
    const double amplitude = std::max(tuning.Overshoot, 1.0);
    const double phase = tuning.Period / (2 * Pi) * std::asin(1 / amplitude);
    return amplitude * std::exp2(-10 * p) * std::sin((p - phase) * 2 * Pi / tuning.Period) + 1;
}

double BounceOut(double p, double intensity)
{
    const auto arc = [&](double centre, double top) { return 7.5625 * (p - centre) * (p - centre) + top; };
    if (p < 1 / 2.75)
        return arc(0, 0);
    const double height = p < 2 / 2.75     ? arc(1.5 / 2.75, 0.75)
                          : p < 2.5 / 2.75 ? arc(2.25 / 2.75, 0.9375)
                                           : arc(2.625 / 2.75, 0.984375);
    // Scales only the dips after the first landing: the first rebound falls to 0.75 at intensity
    // 1, to 0.875 at 0.5, and vanishes at 0.
    return 1 - (1 - height) * intensity;
}

double In(Shape shape, double p, const Tuning& tuning)
{
    switch (shape) {
    case Shape::Sine:
        return 1 - std::cos(p * Pi / 2);
    case Shape::Quad:
        return p * p;
    case Shape::Cubic:
        return p * p * p;
    case Shape::Quart:
        return p * p * p * p;
    case Shape::Quint:
        return p * p * p * p * p;
    case Shape::Expo:
        return std::exp2(10 * (p - 1));
    case Shape::Circ:
        return 1 - std::sqrt(1 - p * p);
    case Shape::Elastic:
        return ElasticIn(p, tuning);
    case Shape::Back:
        // Below 0 until p passes overshoot / (overshoot + 1), about 0.63 for the standard value.
        return p * p * ((tuning.Overshoot + 1) * p - tuning.Overshoot);
    case Shape::Bounce:
        return 1 - BounceOut(1 - p, tuning.Intensity);
    }
    return p;
}

double Out(Shape shape, double p, const Tuning& tuning)
{
    return shape == Shape::Elastic ? ElasticOut(p, tuning) : 1 - In(shape, 1 - p, tuning);
}

double Run(Shape shape, Direction direction, double p, const Tuning& tuning)
{
    if (direction == Direction::In)
        return In(shape, p, tuning);
    if (direction == Direction::Out)
        return Out(shape, p, tuning);
    // Two half-size curves that meet at 0.5: Quad gives 0.125 at 0.25 and 0.875 at 0.75.
    return p < 0.5 ? 0.5 * In(shape, 2 * p, tuning) : 0.5 * Out(shape, 2 * p - 1, tuning) + 0.5;
}

/// Reaches 1 about `flashes` times, falling back to 0 in between. The number of legs is odd, so it ends at 1.
double FlashWave(double p, double flashes)
{
    // Two flashes make three legs: up to 1 at a third, down to 0 at two thirds, and up to 1 at the
    // end.
    const double legs = 2 * std::max(1.0, std::round(flashes)) - 1;
    return 1 - std::abs(1 - std::fmod(p * legs, 2.0));
}

} // namespace

std::optional<Ease> ParseEase(std::string_view name)
{
    // The letters are taken as unsigned because `tolower` does not accept negative values other
    // than EOF.
    const auto sameLetter = [](unsigned char a, unsigned char b) { return std::tolower(a) == std::tolower(b); };
    for (std::size_t i = 0; i < Names.size(); ++i) {
        if (std::ranges::equal(name, Names[i], sameLetter))
            return static_cast<Ease>(i + 1);
    }
    return std::nullopt;
}

float Evaluate(Ease ease, float time, float duration, float intensity)
{
    // A period of 0 asks for the default. The flash curves read the overshoot as their count, so
    // at intensity 1 they flash twice.
    return Evaluate(ease, time, duration, intensity, StandardOvershoot * intensity, 0);
}

float Evaluate(Ease ease, float time, float duration, float intensity, float overshoot, float period)
{
    // Makes the ends exact, which the exponential curves only come near, and keeps a duration of 0
    // away from the divisions below.
    if (time <= 0 || time >= duration)
        return time <= 0 ? 0.0f : 1.0f;
    if (ease <= Ease::Unset || ease > Ease::InOutFlash)
        ease = Ease::OutQuad;

    const double p = static_cast<double>(time) / duration;
    if (ease == Ease::Linear || ease == Ease::Flash)
        return static_cast<float>(ease == Ease::Flash ? FlashWave(p, overshoot) : p);
    if (ease > Ease::Flash) {
        const auto direction = static_cast<Direction>(static_cast<int>(ease) - static_cast<int>(Ease::InFlash));
        return static_cast<float>(Run(Shape::Quad, direction, FlashWave(p, overshoot), {}));
    }

    // `OutCubic` stands 7 places after `InSine`: 7 / 3 picks `Cubic` and 7 % 3 picks `Out`.
    const int index = static_cast<int>(ease) - static_cast<int>(Ease::InSine);
    Tuning tuning{intensity, overshoot, static_cast<double>(period) / duration};
    // The elastic curves divide by the period, so 0 must not reach them.
    if (period == 0)
        tuning.Period = ease == Ease::InOutElastic ? 0.45 : 0.3;
    // Each half is drawn at half height, which would shrink the overshoot. 1.70158 becomes about
    // 2.595, which overshoots by 0.2, and so by 0.1 once halved.
    if (ease == Ease::InOutBack)
        tuning.Overshoot *= 1.525;
    return static_cast<float>(Run(static_cast<Shape>(index / 3), static_cast<Direction>(index % 3), p, tuning));
}

} // namespace ZEVO::Platform
