/*
 * Checks how layered views read, write and resolve game data. A view has a record of its own and
 * may have a parent, and a field that its record leaves unset is looked up further down the chain,
 * ending at the schema default. The tests follow that rule through plain fields, nested messages,
 * oneofs, lists and maps, each of which inherits in its own way. Others cover the effects of
 * reading, reference ids, temporary overlays, failures and the defaults that the game relies on.
 */
#include "Engine/Definitions/Records.h"
#include "Engine/Definitions/data_file.view.h"
#include "Engine/Native/Reflection/NativeValue.h"
#include "Tests/Engine/Definitions/Support/GameData.h"
#include "Tests/Engine/Native/Support/Failure.h"

#include <fmt/core.h>
#include <gmock/gmock.h>

#include <cstring>

namespace ZEVO::Engine::Native {
namespace {

using Testing::FailureOf;

// Gives each test a fresh arena, which holds the records of all layers that Layers stacks. The
// arena is a member so that it outlives the views a test keeps after Layers returns.
class View : public ::testing::Test {
protected:
    /// One layer for each text, the base first. Gives the top one.
    template <typename T>
    T Layers(std::initializer_list<std::string_view> records)
    {
        // Starts as a null view, so the first text has no parent. With three texts, the third is
        // the top and reads through the second to the first.
        T view;
        for (const std::string_view json : records)
            view = Testing::MakeView<T>(m_arena, json, view);
        return view;
    }

    NativeArena m_arena;
};

TEST_F(View, NearestLayerWinsEvenWithZero)
{
    // Zero, false and the empty string count as set values. The middle layer's range 0 hides 7,
    // and the top layer's false hides true.
    const auto weapon = Layers<Views::Weapon>(
        {R"({"disabled": true, "effect": "Hit", "comment": "base", "stats": {"range": 7, "arc": 9}})",
         R"({"comment": "", "stats": {"range": 0}})", R"({"disabled": false})"});
    EXPECT_FALSE(weapon.Disabled());
    EXPECT_EQ(weapon.Effect().ToString(), "Hit");
    EXPECT_EQ(weapon.Comment().ToString(), "");
    // Family was set in no layer and reads as null, unlike the comment, which was set to an empty
    // string.
    EXPECT_TRUE(weapon.Family().IsNull());
    EXPECT_EQ(weapon.Stats().Range(), 0);
    // The middle layer has stats of its own but no arc, so 9 still comes from the base. No layer
    // has preSwing, which leaves its default of 0.5.
    EXPECT_EQ(weapon.Stats().Arc(), 9);
    EXPECT_EQ(weapon.Stats().PreSwing(), 0.5);
}

TEST_F(View, KeepsWhatItHasReadAndReadingAddsASubMessage)
{
    auto parent = Layers<Views::Weapon>({R"({"criticalChance": 3})"});
    const Views::Weapon child(m_arena, {}, parent);
    // This read stores the 3 in the child. The parent's later change to 5 therefore does not reach
    // it, so a parent should be complete before its children are read.
    EXPECT_EQ(child.CriticalChance(), 3);
    parent.SetCriticalChance(5);
    parent.SetEffect("Late");
    EXPECT_EQ(child.CriticalChance(), 3);
    EXPECT_EQ(child.Effect().ToString(), "Late") << "not read before the write";

    // This has to be asked before Stats() is called, because that read adds a sub-message to the
    // child, after which HasStats is true. The parent stays without one.
    EXPECT_TRUE(child.StatsIsDefault());
    EXPECT_TRUE(child.Stats().IsSameView(child.Stats()));
    EXPECT_TRUE(child.HasStats());
    EXPECT_FALSE(parent.HasStats());
}

TEST_F(View, OneofInheritsOnlyWithinOneChoice)
{
    using Kind = Views::Effect::OneofEffectTypeOneofCase;
    constexpr std::string_view Base = R"({"damage": {"damageAmount": 4, "cardName": "Mage"}})";

    // A layer that chooses nothing takes over both the choice and its contents.
    const auto silent = Layers<Views::Effect>({Base, "{}"});
    EXPECT_EQ(silent.OneofEffectTypeCase(), Kind::Damage);
    EXPECT_EQ(silent.Damage().DamageAmount(), 4);

    // The same choice merges field by field, even across the silent layer between: 6 is its own
    // and "Mage" comes from the base.
    const auto same = Layers<Views::Effect>({Base, "{}", R"({"damage": {"damageAmount": 6}})"});
    EXPECT_EQ(same.Damage().DamageAmount(), 6);
    EXPECT_EQ(same.Damage().CardName().ToString(), "Mage");

    const auto other = Layers<Views::Effect>({Base, R"({"heal": {}})"});
    EXPECT_EQ(other.OneofEffectTypeCase(), Kind::Heal);
    // Choosing heal cuts the link to the base's damage, so its amount reads as the default 0 and
    // not as 4.
    EXPECT_EQ(other.Damage().DamageAmount(), 0);

    using Cooldown = Views::EffectModifyUnit::Types::ModifyAbilityCooldown;
    EXPECT_EQ(Layers<Cooldown>({R"({"abilityName": "A"})", "{}"}).AbilityName().ToString(), "A");
    // The rule also holds for oneofs of plain strings: choosing a tag hides the inherited ability
    // name, and setting a family then replaces the tag as the choice.
    auto tagged = Layers<Cooldown>({R"({"abilityName": "A"})", R"({"abilityTag": "T"})"});
    EXPECT_TRUE(tagged.AbilityName().Empty());
    tagged.SetAbilityFamily("F");
    EXPECT_EQ(tagged.OneofAbilityNameTypeCase(), Cooldown::OneofAbilityNameTypeOneofCase::AbilityFamily);
}

TEST_F(View, MessageListPutsInheritedItemsFirstUnderLayersOfTheirOwn)
{
    const auto parent = Layers<Views::InGameSettings>({R"({"towerBuildLimits": [{"cardId": 1}, {"cardId": 2}]})"});
    const auto child = Testing::MakeView(m_arena, R"({"towerBuildLimits": [{"cardId": 3}]})", parent);
    // Item 0 is inherited, but the child has a layer of its own over it. The write lands there,
    // and the parent's item still reads 1 below.
    child.TowerBuildLimits()[0].SetCardId(10);

    std::vector<int> ids;
    // The loop also reaches an item that is added while it runs: the fourth id, 0, belongs to the
    // empty limit appended during the first step. The size check makes that happen once; adding on
    // each step would keep the loop from ending.
    for (const auto limit : child.TowerBuildLimits()) {
        ids.push_back(limit.CardId());
        if (ids.size() == 1)
            child.TowerBuildLimits().Add(Views::InGameSettings::Types::TowerBuildLimit(m_arena));
    }
    EXPECT_THAT(ids, ::testing::ElementsAre(10, 2, 3, 0));
    EXPECT_EQ(parent.TowerBuildLimits()[0].CardId(), 1);
    // The parent still has two items, so index 2 is out of range there, although the child's list
    // has grown to four.
    EXPECT_EQ(FailureOf([&] { parent.TowerBuildLimits()[2]; }), "Index out of range: 2");
}

TEST_F(View, MapPutsOwnEntriesFirstAndReplacesWholeEntries)
{
    const auto translations =
        Layers<Views::LocalizationEntry>(
            {R"({"translations": {"de": {"text": "Bogen", "origin": "x"}, "fr": {"text": "Arc"}}})",
             R"({"translations": {"it": {"text": "Arco"}, "de": {"text": "Langbogen"}}})"})
            .Translations();
    std::string entries;
    for (const auto [language, translation] : translations)
        entries += fmt::format("{}={} ", language.ToString(), translation.Text().ToString());
    // The child's entries come first in their own order, then those of the parent that it does not
    // replace. "de" appears once, at the child's position.
    EXPECT_EQ(entries, "it=Arco de=Langbogen fr=Arc ");
    // Map entries do not merge: the child's "de" has no origin, and the parent's "x" does not show
    // through.
    EXPECT_TRUE(translations.Find("de").Origin().Empty());
    EXPECT_TRUE(translations.Find("DE").IsNull());
    EXPECT_EQ(FailureOf([&] { translations[3]; }), "Index out of range: 3");
}

TEST_F(View, ResolvesTheNamesItReadsInFieldOrder)
{
    const auto parent = Layers<Views::Weapon>({R"({"effect": "Hit", "validators": ["A"]})"});
    const auto weapon = Testing::MakeView(m_arena, R"({"validators": ["B"]})", parent);
    // The ids do not exist until ResolveReferences has run, even though the names can already be
    // read.
    EXPECT_TRUE(weapon.ValidatorsIds().Empty());

    Testing::RecordingResolver resolver;
    weapon.ResolveReferences(resolver);
    // Inherited names are asked again for this view, before its own. The unset family is still
    // asked, with an empty name, while the unset critical effect is not asked and keeps the id 0.
    EXPECT_THAT(resolver.Calls, ::testing::ElementsAre("SupportedEffectListNames:Hit", "SupportedValidatorNames:A",
                                                       "SupportedValidatorNames:B", "WeaponFamily:"));
    EXPECT_EQ(weapon.EffectId(), 1);
    EXPECT_EQ(weapon.CriticalEffectId(), 0);
    // Index 1 is validator B, whose question was the third one. The ids stand in the same order as
    // the names.
    EXPECT_EQ(weapon.ValidatorsIds()[1], 3);
    EXPECT_EQ(weapon.FamilyId(), 4);
    EXPECT_EQ(parent.EffectId(), 0);
}

TEST_F(View, ResolvesThroughListsAndSelectedMembersOnly)
{
    // One name sits in a nested oneof and the other in an expression inside a list, so resolving
    // has to go down both paths.
    constexpr std::string_view Named = R"({"modifyUnit": {"modifyAbilityCooldown": {"abilityName": "Blink"}},
        "universalFieldExpressions": [{"expression": {"value": {"abilityLevel": {"ability": "Nova"}}}}]})";
    Testing::RecordingResolver resolver;
    const auto effect = Layers<Views::Effect>({Named, "{}"});
    effect.ResolveReferences(resolver);
    EXPECT_EQ(effect.ModifyUnit().ModifyAbilityCooldown().AbilityNameId(), 1);
    // The answer for Nova is stored as the level of that expression, not as an id beside the name.
    EXPECT_EQ(effect.UniversalFieldExpressions()[0].Expression().Value().AbilityLevel().Level(), 2);

    // The resolver answers with the number of recorded calls, so clearing them also starts the
    // numbering again.
    resolver.Calls.clear();
    Layers<Views::Effect>({Named, R"({"modifyUnit": {"modifyAbilityCooldown": {"abilityTag": "T"}}})"})
        .ResolveReferences(resolver);
    // Choosing the tag hides Blink, so its name is not asked. The expression list is inherited as
    // before and still asks for Nova.
    EXPECT_THAT(resolver.Calls, ::testing::ElementsAre("AbilityLevel:Nova"));
}

TEST_F(View, ScratchOverlayLeavesNothingInItsOrigin)
{
    const auto origin = Layers<Views::Effect>({R"({"damage": {"damageAmount": 4, "expressions": [{}]}})"});
    {
        // The scratch arena ends with this block, so views in it may point down to the origin, but
        // nothing in the origin may point back to them.
        NativeArena scratch;
        const Views::Effect overlay(scratch, {}, origin);
        overlay.Damage().SetDamageAmount(9);
        // Counting the inherited expressions makes the overlay read the list. The check after the
        // block shows that the origin's own items still live in the test's arena.
        EXPECT_EQ(overlay.Damage().Expressions().Count(), 1);
        EXPECT_EQ(overlay.Damage().DamageAmount(), 9);
        // A further layer over the overlay sees the overlay's 9, not the origin's 4.
        EXPECT_EQ(Views::Effect(scratch, {}, overlay).Damage().DamageAmount(), 9);
    }
    EXPECT_EQ(&origin.Damage().Expressions()[0].ViewArena(), &m_arena);
    EXPECT_EQ(origin.Damage().DamageAmount(), 4);
}

TEST_F(View, NullAndMistypedViewsFail)
{
    Views::Effect null;
    EXPECT_EQ(FailureOf([&] { null.Comment(); }), "RawPointer is null.");
    EXPECT_EQ(FailureOf([&] { null.HasParent(); }), "RawPointer is null.");
    EXPECT_EQ(FailureOf([&] { null.OneofEffectTypeCase(); }), "RawPointer is null.");
    EXPECT_EQ(FailureOf([&] { null.SetTemplate(true); }), "RawPointer is null.");
    // This view is not null but has another message type, which is reported with a different kind
    // of exception.
    EXPECT_THROW(Views::Weapon(m_arena).As<Views::Effect>(), std::invalid_argument);

    const NativeMessageMapView<Views::Effect> noMap;
    // A null map can be looped over and searched like an empty one, but asking for its count
    // fails.
    EXPECT_TRUE(noMap.begin() == noMap.end() && noMap.Find("E").IsNull());
    EXPECT_EQ(FailureOf([&] { noMap.Count(); }), "RawPointer is null.");
}

TEST_F(View, EmptyChainsReadTheGameDefaults)
{
    // The numbers that a weapon, ability or motion gets when its data leaves them out; the game relies on each.
    struct Case {
        // Holding the descriptor lets one table cover many message types, with each field looked
        // up by name.
        const NativeMessageDescriptor& type;
        std::string_view field;
        double value;
    };
    using Ranges = Views::EffectModificationRange::Types::Range;
    using Overlay = Views::MultiStageMover::Types::MotionOverlay;
    for (const Case c :
         {Case{Views::WeaponStats::Descriptor, "preSwing", 0.5}, Case{Views::WeaponStats::Descriptor, "backSwing", 0.5},
          Case{Views::WeaponStats::Descriptor, "period", 1}, Case{Views::WeaponStats::Descriptor, "range", 3},
          Case{Views::WeaponStats::Descriptor, "scanRange", 3}, Case{Views::WeaponStats::Descriptor, "bufferRange", 0},
          Case{Views::Weapon::Descriptor, "distanceExtendMode", 1},
          Case{Views::Weapon::Descriptor, "distanceCheckMode", 0}, Case{Views::Ability::Descriptor, "abilityType", 2},
          Case{Views::Ability::Descriptor, "castType", 1}, Case{Views::Ability::Descriptor, "distanceExtendMode", 1},
          Case{Views::AbilityStats::Descriptor, "maxCharge", 1}, Case{Ranges::Descriptor, "step", 1},
          Case{Overlay::Descriptor, "scaleAdjustmentSpeed", 1},
          Case{Views::BallisticMover::Descriptor, "gravity", 0}}) {
        const MessageView view = Testing::MakeView(m_arena, c.type, "{}", {});
        const NativeValue value = GetField(view, *c.type.FindField(c.field));
        // Brings each kind of value to one number. Bool counts as arithmetic, so true would give
        // 1, and an enum gives its number. Anything else gives -1, which no row expects, so a
        // field that turns into text or a message fails.
        const double number = std::visit(
            [](const auto& held) -> double {
                using T = std::decay_t<decltype(held)>;
                if constexpr (std::is_arithmetic_v<T>)
                    return static_cast<double>(held);
                else if constexpr (std::is_same_v<T, EnumValue>)
                    return held.Number;
                else
                    return -1;
            },
            value);
        EXPECT_EQ(number, c.value) << c.type.FullName << " " << c.field;
    }
}

TEST_F(View, AMotionSelectedWithoutItsRecordFailsToRead)
{
    NativePointer<ProtoNative::Mover> root;
    ProtoNative::Mover& record = m_arena.Allocate(root);
    // This is the field number of ballistic, as the case check below confirms.
    const std::int32_t ballistic = 2;
    // Writes just the case number into the record's bytes. The choice then says ballistic while
    // the pointer to its record is still null, a state that the reads below must report.
    std::memcpy(reinterpret_cast<unsigned char*>(&record) + Views::Mover::Descriptor.FindField("ballistic")->CaseOffset,
                &ballistic, sizeof ballistic);
    const Views::Mover mover(m_arena, NativeObject<ProtoNative::Mover>(record, m_arena));

    EXPECT_EQ(mover.OneofMotionTypeCase(), Views::Mover::OneofMotionTypeOneofCase::Ballistic);
    EXPECT_EQ(FailureOf([&] { mover.Ballistic(); }), "Cannot resolve null reference.");
    // The second read must fail in the same way. If the first had kept a partly made view, this
    // one would return it.
    EXPECT_EQ(FailureOf([&] { mover.Ballistic(); }), "Cannot resolve null reference.") << "nothing half-built is kept";
    // Guidance is not the chosen motion, so its record is not looked up and the speed is the
    // default 0.
    EXPECT_EQ(mover.Guidance().Speed(), 0) << "another motion reads its defaults";
}

TEST_F(View, AUnitOrBehaviourThatSetsNothingReadsTheGameDefaults)
{
    // A pool whose start value is below its least start (1 for health, 0 for mana and shield) starts full.
    const Views::UnitComponents unit = Views::Unit(m_arena).Components();
    EXPECT_EQ(unit.UnitStats().Radius(), 0.2);
    EXPECT_TRUE(unit.UnitStats().Ground());
    EXPECT_TRUE(unit.UnitStats().Selectable());
    EXPECT_EQ(unit.UnitStats().TargetPriority(), 10);
    EXPECT_EQ(unit.Turning().TurningSpeed(), 720);
    // Health's 0 is below its least start of 1, and the -1 of mana and shield is below 0, so all
    // three pools start full.
    EXPECT_EQ(unit.Health().StartHealth(), 0);
    EXPECT_EQ(unit.Mana().StartMana(), -1);
    EXPECT_EQ(unit.Shield().StartShield(), -1);
    EXPECT_EQ(unit.Behavior().GenericControllableUnit().ForceRescan().Period(), -1);

    // A view made from the arena alone has an empty record and no parent, so both reads below give
    // defaults.
    const Views::Behavior behaviour(m_arena);
    EXPECT_EQ(behaviour.PeriodicEffectCount(), -1);
    EXPECT_EQ(behaviour.DeathResponse().TargetType(), ProtoNative::EffectUnitTarget_Type::SourceUnit);
}

} // namespace
} // namespace ZEVO::Engine::Native
