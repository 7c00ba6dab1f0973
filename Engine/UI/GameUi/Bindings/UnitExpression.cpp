// Decides what follows a unit's binding name: `Health`, `Mana`, `Ability.<name>`, `Behavior.<name>` and the others.

#include "Engine/UI/GameUi/Bindings/UnitExpression.h"

#include "Engine/Components/Abilities.h"
#include "Engine/Components/Movement.h"
#include "Engine/Components/PassiveBehaviors.h"
#include "Engine/Components/Unit.h"
#include "Engine/Components/Vitals.h"
#include "Engine/Components/Weapons.h"
#include "Engine/Data/Combat/AbilityData.h"
#include "Engine/Data/Combat/BehaviorData.h"
#include "Engine/Data/Combat/WeaponData.h"
#include "Engine/Data/Expressions/Evaluator.h"
#include "Engine/Data/Expressions/ExpressionData.h"
#include "Engine/Data/Shared/SharedData.h"
#include "Engine/Data/Units/UnitTypeData.h"
#include "Engine/UI/GameUi/Bindings/BindingRegistry.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/NumberFormat.h"
#include "Platform/Core/Truncate.h"
#include "Platform/Entities/World.h"

#include <fmt/core.h>

#include <algorithm>

namespace ZEVO::Engine::UI {
namespace {

using namespace Components;

/// What a field is read from. `Name` is the segment that stood for "*": an ability's, a weapon's, and so on.
struct Subject {
    // The snapshot is held by reference and Name is a view, so a Subject is good for one read
    // only; Read builds a new one each time.
    const UnitSnapshot& Snapshot;
    std::string_view Name;

    const Data::SharedData& Data() const { return Snapshot.View->SharedData; }

    // Returns a copy. A unit without the component reads as a default T, so the fields below need
    // no null check of their own.
    template <typename T>
    T Get() const
    {
        const T* component = Snapshot.View->EntityManager.TryGet<T>(Snapshot.Unit);
        return component ? *component : T{};
    }

    /// The unit's first element with that id, or null.
    template <typename Element>
    const Element* Find(int id, std::int32_t Element::*member) const
    {
        const auto* buffer = Snapshot.View->EntityManager.TryBuffer<Element>(Snapshot.Unit);
        // An id of 0 matches nothing, even if an element of the buffer holds 0.
        if (!buffer || id == 0)
            return nullptr;
        const auto found = std::find_if(buffer->begin(), buffer->end(), [&](auto& e) { return e.*member == id; });
        return found == buffer->end() ? nullptr : &*found;
    }

    const Data::UnitInfo& Info() const { return *Data().UnitTypeData.Get(Get<UnitComponent>().Info.TypeId); }

    // A missing ability comes back as a default element, whose values the fields then show. Weapon
    // and Behavior return null instead, and each of their fields picks its own fallback.
    AbilityBufferElement Ability() const
    {
        const auto* element = Find(Data().AbilityData.IdOf(Name), &AbilityBufferElement::Id);
        return element ? *element : AbilityBufferElement{};
    }

    const WeaponBufferElement* Weapon() const { return Find(Data().WeaponData.IdOf(Name), &WeaponBufferElement::Id); }

    const PassiveBehaviorBufferElement* Behavior() const
    {
        return Find(Data().BehaviorData.IdOf(Name), &PassiveBehaviorBufferElement::BehaviorId);
    }
};

// The reader of ".Expression.*". The name is looked up at each read and not while the path is
// parsed, so an unknown expression gives 0 and no parse error.
FP EvaluateNamed(const Subject& subject)
{
    const Data::ExpressionInfo* expression = subject.Data().ExpressionData.TryGet(subject.Name);
    if (!expression)
        return 0;
    const Entity unit = subject.Snapshot.Unit;
    const World& world = subject.Snapshot.View->EntityManager;
    // The unit stands in all three roles, as caster, source and target, since a binding has no
    // other unit to offer.
    const Data::ExpressionContext context{EffectCaster::OtherCasterWithoutEffectTree(unit, world),
                                          EffectSource::UnitEffectSource(unit, world), Target::FromEntity(unit)};
    Data::ManagedEvaluator evaluator(*subject.Snapshot.View, *subject.Snapshot.Random);
    return evaluator.Evaluate(expression->Proto, context).AsFP();
}

std::string GeneralFormat(double value)
{
    return Platform::FormatNumber(value, "G15");
}

// Adds a half and cuts off the fraction: 2.4 becomes 2.9 and reads "2", 2.5 becomes 3 and reads
// "3".
std::string WholeFormat(double value)
{
    return std::to_string(Platform::TruncateToInt32(value + 0.5));
}

/// A living unit never shows 0.
std::string HealthFormat(double value)
{
    // 0.3 would round to "0", so whatever lies strictly between 0 and 1 is shown as 1. Exactly 0
    // still reads "0".
    return WholeFormat(value > 0 && value < 1 ? 1 : value);
}

/// A node of the tree of fields. One that has neither a number nor a text only leads on.
struct Field {
    // What follows the unit's name, with its leading dot; the unit itself is the empty path. A "*"
    // segment takes any name, so "hero.Ability.fireball.Speed" ends at ".Ability.*.Speed".
    std::string Path;
    /// For error messages.
    std::string_view TypeName = "Double";
    // Empty for a node that only leads on and for a text. It is a std::function because the
    // readers made by AddVital capture member pointers, which a plain function pointer like Text
    // could not hold.
    std::function<FP(const Subject&)> Number;
    std::string (*Formatter)(double) = GeneralFormat;
    std::string (*Text)(const Subject&) = nullptr;
};

Field Number(std::string path, std::function<FP(const Subject&)> read, std::string (*format)(double) = GeneralFormat)
{
    return {.Path = std::move(path), .Number = std::move(read), .Formatter = format};
}

// Adds the node of one vital and its five numbers. The member pointers let one template serve
// health, mana and shield, whose current and maximum members have different names.
template <typename Vital>
void AddVital(std::vector<Field>& fields, const std::string& path, std::string_view typeName, FP Vital::*current,
              FP Vital::*max, std::string (*format)(double))
{
    // Not clamped, and in fixed point: 20 of 100 is just under a fifth, and so 19 percent.
    const auto fraction = [=](const Subject& s) {
        const Vital vital = s.Get<Vital>();
        // A maximum of 0 gives 0, which keeps the division from running on a zero divisor.
        return vital.*max == 0 ? FP(0) : vital.*current / vital.*max;
    };
    // The lambdas capture by copy because they stay in the table long after this call has
    // returned.
    fields.insert(fields.end(),
                  {{path, typeName},
                   Number(
                       path + ".Current", [=](const Subject& s) { return s.Get<Vital>().*current; }, format),
                   Number(
                       path + ".Max", [=](const Subject& s) { return s.Get<Vital>().*max; }, format),
                   Number(path + ".Percentage", [=](const Subject& s) { return FP((fraction(s) * 100).AsInt()); }),
                   Number(path + ".Fraction", fraction),
                   Number(path + ".Regeneration", [](const Subject& s) { return s.Get<Vital>().Regeneration; })});
}

// Each step of a path needs an entry of its own, because UnitExpression walks one segment at a
// time: without ".Ability" and ".Ability.*", ".Ability.*.Speed" could not be reached.
std::vector<Field> CreateFields()
{
    using S = const Subject&;
    constexpr std::string_view Unit = "UnitStatusFrame";
    std::vector<Field> fields = {
        {"", Unit},
        {".Info", "UnitInfo"},
        {.Path = ".Info.Name", .TypeName = "String", .Text = [](S s) { return s.Info().Name; }},
        // Read as text, though the node holds a view of the icon's name.
        {.Path = ".Info.Icon",
         .TypeName = "NativeStringView",
         .Text = [](S s) { return s.Info().Proto.IngameIcon().ToString(); }},
        Number(".MoveSpeed", [](S s) { return s.Get<MovementComponent>().ModifiedMoveSpeed(); }),
        {".Expression", Unit},
        {.Path = ".Expression.*", .TypeName = "FP", .Number = EvaluateNamed},
        {".Ability", Unit},
        {".Ability.*", "AbilityBufferElement"},
        Number(".Ability.*.CooldownRatio", [](S s) { return s.Ability().CooldownRatio(); }),
        Number(".Ability.*.Speed", [](S s) { return s.Ability().AbilityModifiers.AbilitySpeedModifier.Apply(1); }),
        Number(".Ability.*.MaxCharge", [](S s) { return FP(s.Ability().MaxCharge); }),
        Number(".Ability.*.ChargeCount", [](S s) { return FP(s.Ability().CurrentCharge); }),
        {".Weapon", Unit},
        {".Weapon.*", "WeaponBufferElement"},
        Number(".Weapon.*.CooldownRatio",
               [](S s) {
                   // The timer over the period in the weapon's data: 0.5 of 2 gives 0.25. A unit
                   // without the weapon reads 0 here but 1 for Speed, which is the modifier
                   // applied to 1.
                   return s.Weapon() ? s.Weapon()->CooldownTimer / s.Data().WeaponData.Get(s.Name)->Stats.Period
                                     : FP(0);
               }),
        Number(".Weapon.*.Speed",
               [](S s) { return s.Weapon() ? s.Weapon()->WeaponModifiers.AttackSpeedModifier.Apply(1) : FP(1); }),
        {".Behavior", Unit},
        {".Behavior.*", "PassiveBehaviorBufferElement"},
        Number(".Behavior.*.StackCount", [](S s) { return FP(s.Behavior() ? s.Behavior()->StackCount : 0); }),
        Number(".Behavior.*.MaxStackCount",
               [](S s) { return FP(s.Behavior() ? s.Data().BehaviorData.Get(s.Name)->Proto.MaxStackCount() : 0); }),
    };
    using Health = UnitHealthComponent;
    using Mana = UnitManaComponent;
    using Shield = UnitShieldComponent;
    // Health alone gets HealthFormat: 0.3 health reads "1", while 0.3 mana or shield reads "0".
    AddVital(fields, ".Health", "UnitHealthComponent", &Health::CurHealth, &Health::MaxHealth, HealthFormat);
    AddVital(fields, ".Mana", "UnitManaComponent", &Mana::CurMana, &Mana::MaxMana, WholeFormat);
    AddVital(fields, ".Shield", "UnitShieldComponent", &Shield::CurShield, &Shield::MaxShield, WholeFormat);
    return fields;
}

const Field* FindField(std::string_view path)
{
    // Built on the first call and never changed afterwards, so the pointers handed out stay valid
    // and an expression can keep one.
    static const std::vector<Field> fields = CreateFields();
    const auto found = std::ranges::find(fields, path, &Field::Path);
    return found == fields.end() ? nullptr : &*found;
}

// The path is resolved to a field once, at construction, while the unit is looked up by name at
// every read. The same expression therefore follows whatever snapshot the registry holds under
// that name.
class UnitExpression : public Expression {
public:
    // Needs at least one segment. The member initializers have already set m_field to the root
    // entry when the loop starts.
    explicit UnitExpression(std::span<const std::string_view> segments) : m_name(segments[0])
    {
        // For "hero.Ability.fireball.Speed" the walk goes from "" to ".Ability", finds no
        // ".Ability.fireball" and takes ".Ability.*" with "fireball" as entry name, then reaches
        // ".Ability.*.Speed".
        for (const std::string_view segment : segments.subspan(1)) {
            // A named child goes before the node's entry for any other name. "*" names no child: it is that entry.
            const Field* named = segment == "*" ? nullptr : FindField(m_field->Path + "." + std::string(segment));
            // Null when the node takes neither this name nor any other: "hero.Health.Foo" fails
            // here, and the error names UnitHealthComponent, the type of the last node reached.
            const Field* next = named ? named : FindField(m_field->Path + ".*");
            if (!next)
                throw std::invalid_argument(
                    fmt::format("Unknown field {} in Expression<{}>", Platform::Log::Name(segment), m_field->TypeName));
            // Copied into a string, since the segments are views that may end with the caller's
            // text.
            if (!named)
                m_entryName = segment;
            m_field = next;
        }
    }

    std::string Format(double value) const override { return m_field->Formatter(value); }

    void UpdateWatchCount(BindingRegistry& bindings, int change) const override
    {
        // Counted by unit and not by field, so two expressions on different fields of one unit add
        // to the same count.
        bindings.UpdateUnitWatchCount(m_name, change);
    }

private:
    std::optional<ScriptValue> Read(const BindingRegistry& bindings) const override
    {
        const UnitSnapshot* snapshot = bindings.GetBindingFrame(m_name);
        // The kind of the fallback follows the field, so a text stays a text and a number a number
        // while there is no unit.
        if (!snapshot || !UnitExists(snapshot->View->EntityManager, snapshot->Unit))
            return m_field->Text ? ScriptValue("") : ScriptValue(0.0);
        const Subject subject{*snapshot, m_entryName};
        // Has to come before the check of Number, which is empty for a text field and would make
        // it throw.
        if (m_field->Text)
            return m_field->Text(subject);
        // The constructor accepts a path that ends on a node such as ".Health", so it is turned
        // down here, when a value is asked of it.
        if (!m_field->Number)
            throw std::runtime_error(fmt::format("Cannot convert {} to number.", m_field->TypeName));
        return m_field->Number(subject).AsDouble();
    }

    std::string m_name;
    // Never null: it starts at the entry with the empty path and moves only to entries that were
    // found.
    const Field* m_field = FindField("");
    // Stays empty when the path passes no "*" entry.
    std::string m_entryName;
};

} // namespace

std::unique_ptr<Expression> ParseUnitExpression(std::span<const std::string_view> segments)
{
    return std::make_unique<UnitExpression>(segments);
}

} // namespace ZEVO::Engine::UI
