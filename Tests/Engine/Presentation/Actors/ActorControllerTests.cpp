/*
 * Checks how actors answer events and carry out actions, with a cow whose terms leave variables
 * and an effect that grows horns. Input takes two routes: events are sent and matched against the
 * terms in the JSON, while single actions are compiled and run on a node. Queued work takes effect
 * in the next draw, so tests send first, draw, and then read the node tree, the command components
 * or the captured log. A node run directly with RunOn can be read without a draw, unless the
 * action only marks something for the update.
 */
#include "Engine/Common/Build.h"
#include "Tests/Engine/Presentation/Actors/ActorStage.h"
#include "Tests/Platform/Core/Support/LogCapture.h"

#include <gmock/gmock.h>

namespace ZEVO::Testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Type = ActorEventType;

/// Each term of the cow's body leaves a variable, so a test sees which ran.
constexpr std::string_view Barn = R"({
    "units": {"Cow": {}}, "weapons": {"Horn": {}, "Tail": {}},
    "actors": {
        "Cow": {"unitActor": {"resource": {"type": "GpuAnimation", "name": "cow"}, "hostSites": {"Head": {}},
            "events": [
                {"actorTerm": {"unitWeaponStart": {}}, "actions": [{"setVariable": {"name": "any weapon",
                    "valueExpression": {"constant": {"value": 1}}}}]},
                {"actorTerm": {"unitWeaponStart": {"weapon": "Horn"}}, "actions": [{"setVariable": {"name": "horn",
                    "valueExpression": {"constant": {"value": 1}}}}]},
                {"actorTerm": {"animationFinish": {}}, "actions": [{"setVariable": {"name": "clip 0",
                    "valueExpression": {"constant": {"value": 1}}}}]},
                {"actorTerm": {"unitStand": {}}, "actions": [{"playAnimation": {"clipId": 4,
                    "speedAdditiveFactor": 0.5}}]},
                {"actorTerm": {"unitDeath": {}}, "actions": [
                    {"setVariable": {"name": "before", "valueExpression": {"constant": {"value": 1}}}},
                    {"destroy": {}},
                    {"setVariable": {"name": "after", "valueExpression": {"constant": {"value": 1}}}}]},
                {"actorTerm": {"unitDeath": {}}, "actions": [{"setVariable": {"name": "later term",
                    "valueExpression": {"constant": {"value": 1}}}}]}]}},
        "Horns": {"modelActor": {"resource": {"type": "ParticleAnimation", "name": "horns"},
            "events": [{"actorTerm": {"unitMoveCommandReceived": {}}, "actions": [{"create": {}}, {"create": {}}]},
                       {"actorTerm": {"unitAttackCommandReceived": {}},
                        "conditions": [{"variable": {"name": "angry"}}], "actions": [{"create": {}}]}]}},
        "Spin": {"siteOperation": {"rotate": {"dy": 90}}}}})";

struct Barnyard : ActorStage {
    Barnyard() : ActorStage(Barn) { Play(1); }

    // Valid only while the cow's scope has a root; once a destroy of the cow has been drawn there
    // is nothing to dereference.
    ActorNode& Body() { return *ScopeOf(Cow)->Root; }
    bool Ran(const ActorNode& node, const std::string& name) { return node.Variables.contains(name); }

    /// Runs one action on a node of the cow, as a script does.
    void Run(std::string_view json, std::string_view target = "")
    {
        // The action is only queued here and the draw carries it out, so a test can check the node
        // right after Run. With an empty target the action runs on the cow's root.
        Actors().EnqueueCompiledActorAction(Cow, Compile(json), target);
        Draw();
    }

    // Tests keep this reference over several runs and read the newest command through it, so the
    // component must stay in place between draws.
    ModelActorMiscCommandComponent& Misc(const ActorNode& node)
    {
        return Shown().Get<ModelActorMiscCommandComponent>(node.Actor);
    }

    /// A persistent effect whose move command gives it horns: a scope with a root and one child.
    ActorScope& HornedEffect()
    {
        const Entity effect = Sim.World.Create<PositionComponent>();
        // This event opens the scope and the move command fills it, so their order matters. Horns
        // answers the move with two creates: the first finds no root and becomes it, the second
        // goes below it.
        Send({.Type = Type::PersistentEffectOn, .SourceEntity = effect});
        Send({.Type = Type::UnitMoveCommandReceived, .SourceEntity = effect});
        Draw();
        return *ScopeOf(effect);
    }

    const Entity Cow = Spawn("Cow");
};

TEST(ActorController, TermsMatchTheirWeaponAndClipAndEveryMatchingTermRuns)
{
    struct Case {
        ActorEvent Event;
        std::vector<std::string> Ran;
    };
    Barnyard barn;
    // A weapon term that names no weapon matches every weapon, so Horn runs two terms and Tail
    // one. The finish term names no clip, yet it matches clip 0 alone and not clip 3.
    const std::vector<Case> cases{
        {{.Type = Type::UnitWeaponStart, .WeaponId = barn.WeaponId("Horn")}, {"any weapon", "horn"}},
        {{.Type = Type::UnitWeaponStart, .WeaponId = barn.WeaponId("Tail")}, {"any weapon"}},
        {{.Type = Type::AnimationFinish, .ClipId = 3}, {}},
        {{.Type = Type::AnimationFinish, .ClipId = 0}, {"clip 0"}},
    };
    // Each case is copied, because its event still needs the cow as its source and its names are
    // sorted in place.
    for (Case c : cases) {
        // Variables outlast an update, so those of the previous case would otherwise be counted
        // again.
        barn.Body().Variables.clear();
        c.Event.SourceEntity = barn.Cow;
        barn.Send(c.Event);
        barn.Draw();
        std::vector<std::string> ran;
        for (const auto& [name, value] : barn.Body().Variables)
            ran.push_back(name);
        // The expected names are sorted to match the order in which the variables are walked.
        std::ranges::sort(c.Ran);
        EXPECT_EQ(ran, c.Ran) << static_cast<int>(c.Event.Type) << " " << c.Event.WeaponId << " " << c.Event.ClipId;
    }
}

TEST(ActorController, ADestroyStopsItsListAndTheLaterTermsAndTheNodeIsMarkedForRemoval)
{
    Barnyard barn;
    ActorNode& body = barn.Body();
    // The entity is copied because `body` no longer refers to a live node once the scope has been
    // dropped.
    const Entity actor = body.Actor;
    // Three events meet in one update: a stand already waiting on the node, the death, and a stand
    // queued after it. The first plays its clip, and the death then ends the node before the last
    // can play another.
    body.PendingEvents.push_back({.Type = Type::UnitStand});
    barn.Send({.Type = Type::UnitDeath, .SourceEntity = barn.Cow});
    barn.Actors().EnqueueRawActorEvent({.Type = Type::UnitStand, .SourceEntity = barn.Cow});
    // The scope is dropped in this update, with the node; the node's marks are read through the world.
    const auto& played = barn.Controller("Cow").Played;
    barn.Draw();
    EXPECT_EQ(barn.ScopeOf(barn.Cow), nullptr);
    EXPECT_FALSE(barn.Shown().Exists(actor)) << "the cleanup destroys the marked actor in the same frame";
    ASSERT_EQ(played.size(), 1u) << "only the stand queued before the death";
}

TEST(ActorController, PlayingAClipCombinesTheEventsSpeedWithTheActions)
{
    struct Case {
        double EventFactor, Speed;
    };
    // The action adds 0.5, the event adds its own factor, and the two sums multiply: (1 + 0.5) *
    // (1 + 0) is 1.5 and (1 + 0.5) * (1 + 1) is 3.
    for (const Case c : {Case{0, 1.5}, Case{1, 3}}) {
        Barnyard barn;
        barn.Send({.Type = Type::UnitStand,
                   .SourceEntity = barn.Cow,
                   .AnimationSpeedMultiplierFactor = FP::FromDouble(c.EventFactor)});
        barn.Draw();
        const auto& played = barn.Controller("Cow").Played;
        ASSERT_EQ(played.size(), 1u);
        EXPECT_EQ(played[0].Clip, 4);
        EXPECT_EQ(played[0].Speed, FP::FromDouble(c.Speed));
        EXPECT_EQ(played[0].Key, AnimationClipKeyData{});
    }
}

TEST(ActorController, CreateTermsMakeARootAndAChildAndTheirConditionsNeedARoot)
{
    Barnyard barn;
    // A scope that has no actor yet: the conditions are not read, and the first actor becomes the root.
    const Entity effect = barn.Sim.World.Create<PositionComponent>();
    barn.Send({.Type = Type::PersistentEffectOn, .SourceEntity = effect});
    // The attack is sent before the move, so its single create makes the root and the move's two
    // creates become the children counted below.
    barn.Send({.Type = Type::UnitAttackCommandReceived, .SourceEntity = effect});
    barn.Send({.Type = Type::UnitMoveCommandReceived, .SourceEntity = effect});
    barn.Draw();
    ActorScope& scope = *barn.ScopeOf(effect);
    ASSERT_EQ(scope.Root->Name, "Horns");
    EXPECT_EQ(scope.Root->Children.size(), 2u) << "both creates of the move's term go under the root";

    // With a root whose variable is 0 the condition fails.
    barn.Send({.Type = Type::UnitAttackCommandReceived, .SourceEntity = effect});
    barn.Draw();
    EXPECT_EQ(scope.Root->Children.size(), 2u);
    // The variable was absent until now, which reads as 0. With 1 the same command passes its
    // condition and adds the third child.
    scope.Root->Variables["angry"] = FP(1);
    barn.Send({.Type = Type::UnitAttackCommandReceived, .SourceEntity = effect});
    barn.Draw();
    EXPECT_EQ(scope.Root->Children.size(), 3u);
}

TEST(ActorController, TintLabelsAreNumberedPerNodeAndAnUnknownLabelClearsNothing)
{
    Barnyard barn;
    const auto& misc = barn.Misc(barn.Body());
    // Channels from 0 to 255 become 0 to 1, so 51 gives 0.2, and an alpha that is left out means
    // opaque. Labels are numbered from 1 in the order the node first meets them, and a label
    // without a priority gets 50.
    barn.Run(R"({"setTintColor": {"color": {"r": 255, "g": 51}, "priorityLabel": {"label": "hit"}}})");
    EXPECT_TRUE(misc.SetTintColor);
    EXPECT_EQ(misc.Color, (Platform::Color{1, 0.2f, 0, 1}));
    EXPECT_EQ(misc.TintColorLabelId, 1);
    EXPECT_EQ(misc.TintColorPriority, 50);
    barn.Run(R"({"setTintColor": {"priorityLabel": {"label": "burn", "priority": 9}, "duration": 2}})");
    EXPECT_EQ(misc.TintColorLabelId, 2);
    EXPECT_EQ(misc.TintColorPriority, 9);
    EXPECT_EQ(misc.TintColorDuration, 2);
    EXPECT_EQ(misc.TintColorIntensity, 1);
    // A known label keeps its number, so this is 1 again and not 3.
    barn.Run(R"({"setTintColor": {"priorityLabel": {"label": "hit"}}})");
    EXPECT_EQ(misc.TintColorLabelId, 1);

    // The component is reset so that the clear flag read below can come only from the actions that
    // follow.
    barn.Misc(barn.Body()) = {};
    barn.Run(R"({"clearTintColor": {"label": "frost"}})");
    EXPECT_FALSE(misc.ClearTintColor);
    barn.Run(R"({"clearTintColor": {"label": "burn"}})");
    EXPECT_TRUE(misc.ClearTintColor);
    EXPECT_EQ(misc.TintColorLabelId, 2);
    // A clear without a label gives -1, which cannot be mistaken for a label because those count
    // from 1.
    barn.Run(R"({"clearTintColor": {}})");
    EXPECT_EQ(misc.TintColorLabelId, -1);
}

TEST(ActorController, AnEaseThatNamesNoCurveIsLoggedAndTakenAsLinear)
{
    LogCapture log;
    Barnyard barn;
    // Tints and site operations each read an ease of their own. In both the action must still
    // apply with the linear curve, and the log must name the number that was given.
    barn.Run(R"({"setTintColor": {"duration": 1, "ease": 99}})");
    EXPECT_EQ(barn.Misc(barn.Body()).TintColorEaseType, EaseType::Linear);
    barn.Run(R"({"setSiteOperations": {"siteOperations": ["Spin"], "duration": 1, "ease": 35}})");
    const auto& model = barn.Shown().Get<ModelActorComponent>(barn.Body().Actor);
    EXPECT_EQ(model.HostSiteOperations.EaseType, EaseType::Linear);
    // Without an eased start the new chain is blended in by weight.
    for (const SiteOperationBufferElement& element : barn.Shown().Buffer<SiteOperationBufferElement>(barn.Body().Actor))
        EXPECT_FALSE(element.Ease);
    EXPECT_TRUE(log.Contains("Unhandled ease type: 99"));
    EXPECT_TRUE(log.Contains("Unhandled ease type: 35"));
}

TEST(ActorController, AChainThatKeepsGrowingIsReportedInTheEditorOnly)
{
    LogCapture log;
    Barnyard barn;
    const auto grow = [&] { barn.Run(R"({"setSiteOperations": {"siteOperations": ["Spin"], "append": true}})"); };
    // Twenty appends go past the 16 at which the editor reports, so the silence comes from the
    // mode and not from a short chain.
    for (int i = 0; i < 20; ++i)
        grow();
    EXPECT_FALSE(log.Contains("site operations!") || log.Contains("BEGIN LIST"))
        << "a game outside the editor says nothing";

    Barnyard editor;
    editor.Sim.Data.IsEditorMode = true;
    const auto& buffer = editor.Shown().Buffer<SiteOperationBufferElement>(editor.Body().Actor);
    const auto& chain = editor.Shown().Get<ModelActorComponent>(editor.Body().Actor).HostSiteOperations;
    // The loop goes by the real length of the chain and not by a fixed number of runs, and checks
    // that nothing is reported on the way to 16.
    while (chain.SiteOperationList.Count(buffer) < 16) {
        editor.Run(R"({"setSiteOperations": {"siteOperations": ["Spin"], "append": true}})");
        EXPECT_FALSE(log.Contains("site operations!")) << chain.SiteOperationList.Count(buffer);
    }
    log.Clear();
    // The length is checked before the new operation is added, so the run that meets a chain of 16
    // is the first to report, and the message says 16 and not 17.
    editor.Run(R"({"setSiteOperations": {"siteOperations": ["Spin"], "append": true}})");
    EXPECT_TRUE(log.Contains("Actor Cow has too many (16) site operations!"));
    // What the list holds follows, a line for each slot in list order.
    const auto begin = std::ranges::find(log.Infos, "BEGIN LIST: (buffer.Length = 16)");
    // A begin line, 16 slots and an end line make 18. The check also guards the reads below: if
    // the begin line is not found the distance is 0 and the test stops here.
    ASSERT_GE(log.Infos.end() - begin, 18);
    for (int slot = 0; slot < 16; ++slot)
        EXPECT_EQ(*(begin + 1 + slot), "  " + std::to_string(slot) + ", <Rotate>");
    EXPECT_EQ(*(begin + 17), "END LIST.");
}

TEST(ActorController, ColourCommandsFallBackWhenTheyGiveNoColour)
{
    Barnyard barn;
    const auto& misc = barn.Misc(barn.Body());
    // A team colour of four zeros counts as none given and falls back to white with alpha 0. The
    // second colour has values and is taken as it is, with 51 / 255 giving an alpha of 0.2.
    barn.Run(R"({"setTeamColor": {"color": {"r": 0, "g": 0, "b": 0, "a": 0}, "secondColor": {"r": 255, "a": 51}}})");
    EXPECT_EQ(misc.TeamColor, (Platform::Color{1, 1, 1, 0}));
    EXPECT_EQ(misc.SecondTeamColor, (Platform::Color{1, 0, 0, 0.2f}));
    // A width of 0 becomes 1, and an outline without a colour is opaque black.
    barn.Run(R"({"setOutline": {"outlineWidth": 0}})");
    EXPECT_EQ(misc.OutlineWidth, 1);
    EXPECT_EQ(misc.OutlineColor, (Platform::Color{0, 0, 0, 1}));
    // A field that no action knows is passed over, and the shadow height beside it still applies.
    barn.Run(R"({"setShadowHeight": {"shadowHeight": 0.5}, "unknownField": 1})");
    EXPECT_EQ(misc.ShadowHeight, 0.5f);
}

TEST(ActorController, AnActorTakesFourMeshEffectsInAFrame)
{
    LogCapture log;
    Barnyard barn;
    const int apply = barn.Compile(R"({"applyMeshEffect": {"effect": "Glow"}})");
    const int remove = barn.Compile(R"({"removeMeshEffect": {"effect": "Glow"}})");
    // All five are queued before the one draw, so they fall into the same frame. They alternate,
    // starting with an apply, and the fifth finds the four slots taken and is logged.
    for (int i = 0; i < 5; ++i)
        barn.Actors().EnqueueCompiledActorAction(barn.Cow, i % 2 ? remove : apply, "");
    barn.Draw();
    const auto& commands = barn.Misc(barn.Body()).OtherCommands;
    using Kind = MiscCommandType;
    EXPECT_EQ(commands[0].Type, Kind::ApplyMeshEffect);
    EXPECT_EQ(commands[1].Type, Kind::RemoveMeshEffect);
    EXPECT_EQ(commands[3].Type, Kind::RemoveMeshEffect);
    EXPECT_EQ(commands[0].EffectId, -1) << "no model manager knows the effect";
    EXPECT_THAT(log.Errors, ElementsAre("Too many ApplyMeshEffect/RemoveMeshEffect actions on the same actor in one "
                                        "frame. Only 4 are allowed."));
}

TEST(ActorController, ParticlePropertiesAndAreaParametersNeedARootAndParticlesNeedAParticleActor)
{
    Barnyard barn;
    ActorScope& scope = barn.HornedEffect();
    ActorNode& horns = *scope.Root;
    constexpr std::string_view particles = R"({"setParticleProperties": {"particleProperties": [
        {"particleSubSystem": 2, "setStartSize": {"minValue": {"constant": {"value": 1}},
                                                  "maxValue": {"constant": {"value": 3}}}},
        {"setStartColor": {"colorA": {"r": 255, "a": 255}}}]}})";
    // RunOn is used because Run always addresses the cow's scope and cannot reach the horns.
    barn.RunOn(horns, particles);
    const auto& properties = barn.Shown().Buffer<ModelActorSetParticlePropertyComponent>(horns.Actor);
    ASSERT_EQ(properties.size(), 2u);
    // Each entry of the JSON list becomes one buffer element, in the same order, with its constant
    // expressions already worked out to plain numbers.
    EXPECT_EQ(properties[0].EventType, ParticlePropertyType::StartSize);
    EXPECT_EQ(properties[0].ParticleSubsystemId, 2);
    EXPECT_EQ(properties[0].MaxValue, 3);
    EXPECT_EQ(properties[1].ColorA, (Platform::Color{1, 0, 0, 1}));

    // The cow's body is a model, not a particle system.
    barn.RunOn(barn.Body(), particles);
    EXPECT_THAT(barn.Shown().Buffer<ModelActorSetParticlePropertyComponent>(barn.Body().Actor), IsEmpty());

    // An orphan of a scope without a root has nothing to read the values on.
    std::unique_ptr<ActorNode> root = std::move(scope.Root);
    barn.RunOn(*root, particles);
    barn.RunOn(*root, R"({"setDynamicAoeParams": {"coneAngle": {"constant": {"value": 30}}}})");
    // These are still the two elements of the first run; the run without a root added none.
    EXPECT_EQ(properties.size(), 2u);
    EXPECT_FALSE(barn.Misc(*root).SetDynamicAoeParams);
    // With the root back, the same area action takes effect, which shows that only the missing
    // root held it up before.
    scope.Root = std::move(root);
    barn.RunOn(horns, R"({"setDynamicAoeParams": {"coneAngle": {"constant": {"value": 30}}}})");
    EXPECT_TRUE(barn.Misc(horns).SetDynamicAoeParams);
    EXPECT_EQ(barn.Misc(horns).ConeAngle, 30);
}

TEST(ActorController, AParticlePropertyOfNoKindKeepsItsSubsystem)
{
    Barnyard barn;
    ActorNode& horns = *barn.HornedEffect().Root;
    // The entry names a subsystem but sets no property. It still takes an element, with the kind
    // None and its values at their defaults.
    barn.RunOn(horns, R"({"setParticleProperties": {"particleProperties": [{"particleSubSystem": 4}]}})");
    const auto& properties = barn.Shown().Buffer<ModelActorSetParticlePropertyComponent>(horns.Actor);
    ASSERT_EQ(properties.size(), 1u);
    EXPECT_EQ(properties[0].EventType, ParticlePropertyType::None);
    EXPECT_EQ(properties[0].ParticleSubsystemId, 4);
    EXPECT_EQ(properties[0].MinValue, 0);
    EXPECT_EQ(properties[0].MaxValue, 0);
    EXPECT_EQ(properties[0].ColorA, Platform::Color{});
}

TEST(ActorController, ModelScaleFallsBackToOneAndTweensWithADuration)
{
    Barnyard barn;
    auto& model = barn.Shown().Get<ModelActorComponent>(barn.Body().Actor);
    // Starting from 2 makes the fall back to 1 visible.
    model.ModelScale = 2;
    barn.Run(R"({"setModelScale": {"modelScale": 0}})");
    EXPECT_EQ(model.ModelScale, 1);
    // The expression is added to the fixed scale, so the target is 3 + 0.5 = 3.5. Because there is
    // a duration, the current scale of 1 is kept as the start and does not jump.
    barn.Run(R"({"setModelScale": {"modelScale": 3, "duration": 2, "modelScaleExpression": [
        {"constant": {"value": 0.5}}]}})");
    EXPECT_EQ(model.ModelScale, 1);
    EXPECT_EQ(model.StartModelScale, 1);
    EXPECT_EQ(model.TargetModelScale, 3.5f);
    EXPECT_EQ(model.TargetModelScaleDuration, 2);
    // A multiplier that is left out means 1 on each axis; 0 would shrink the model to nothing.
    barn.Run(R"({"setScaleMultiplier": {}})");
    EXPECT_EQ(model.ScaleMultiplier, FVector(1, 1, 1));
    // The component stores the opposite sense, so a display of false becomes a hide of true.
    barn.Run(R"({"setShadow": {"shadowDisplay": false}})");
    EXPECT_TRUE(model.HideShadow);
}

TEST(ActorController, SettingSiteOperationsReplacesOrAppendsToTheChain)
{
    struct Case {
        std::string_view Json;
        std::vector<bool> HasOperation, Reset;
    };
    // Replacing puts a reset element first and then Spin, while Nothing names no defined operation
    // and adds no element. A plain append adds Spin alone. An append with a duration and an ease
    // puts an element in front that is neither a rotation nor a reset.
    const Case cases[] = {
        {R"({"setSiteOperations": {"siteOperations": ["Spin", "Nothing"]}})", {false, true}, {true, false}},
        {R"({"setSiteOperations": {"siteOperations": ["Spin"], "append": true}})", {true}, {false}},
        {R"({"setSiteOperations": {"siteOperations": ["Spin"], "append": true, "duration": 1, "ease": "IN_SINE"}})",
         {false, true},
         {false, false}},
    };
    for (const Case& c : cases) {
        LogCapture log;
        Barnyard barn;
        barn.Run(c.Json);
        const Entity actor = barn.Body().Actor;
        const auto& model = barn.Shown().Get<ModelActorComponent>(actor);
        const auto& buffer = barn.Shown().Buffer<SiteOperationBufferElement>(actor);
        std::vector<bool> hasOperation, reset;
        // The chain is a linked list of indices into the buffer, so it is followed through
        // NextElement; the order of the buffer need not be that of the chain.
        for (auto at = model.HostSiteOperations.SiteOperationList.FirstElement; at.HasValue();
             at = buffer[at.Value()].NextElement) {
            hasOperation.push_back(buffer[at.Value()].SiteOperation.Type == SiteOperationType::Rotate);
            reset.push_back(buffer[at.Value()].Reset);
        }
        EXPECT_EQ(hasOperation, c.HasOperation) << c.Json;
        EXPECT_EQ(reset, c.Reset) << c.Json;
    }
}

TEST(ActorController, CustomEventsReachTheNamedNodeOrEveryNodeWithItsOwnId)
{
    Barnyard barn;
    ActorScope& scope = *barn.ScopeOf(barn.Cow);
    ActorNode& body = barn.Body();
    // This uses up ID 1 on the body, so that the same name gets a different number on each node:
    // "moo" becomes 1 on Lost and 2 on the body.
    body.AllocateEventId("first");
    // The node is built by hand with neither an actor entity nor a parent, and the scope takes
    // ownership of it as an orphan.
    auto orphan = std::make_unique<ActorNode>(body.Controller, Entity(), nullptr, "Lost", scope);
    ActorNode& lost = *orphan;
    scope.AddOrphan(std::move(orphan));
    lost.HostSites["Lost"] = 0;

    const ActorEvent e{.ActionTarget = Target::FromEntity(barn.Cow)};
    // No draw follows, so the events can be read while they still wait in the queues of the nodes.
    barn.RunOn(body, R"({"sendCustomEvent": {"actor": "Lost", "identifier": "moo"}})", e);
    ASSERT_EQ(lost.PendingEvents.size(), 1u);
    EXPECT_EQ(lost.PendingEvents[0].Type, Type::OnCustomEvent);
    EXPECT_EQ(lost.PendingEvents[0].EventId, 1);
    EXPECT_TRUE(body.PendingEvents.empty());

    barn.RunOn(body, R"({"broadcastCustomEvent": {"identifier": "moo"}})", e);
    ASSERT_EQ(body.PendingEvents.size(), 1u);
    EXPECT_EQ(body.PendingEvents[0].EventId, 2) << "the body knew another name first";
    EXPECT_EQ(lost.PendingEvents.size(), 2u);
    // The target of the event that ran the action travels on with the custom event.
    EXPECT_EQ(lost.PendingEvents[1].ActionTarget.Entity, barn.Cow);
    // The node made by hand is taken out of its scope again before the barn is torn down, and
    // Unlink passes it on to Retire.
    lost.Actor = {};
    scope.Retire(scope.Unlink(lost));
}

TEST(ActorController, TimersKeepTheirNamesIdAndAnUnknownActorIsLogged)
{
    LogCapture log;
    Barnyard barn;
    barn.Run(R"({"createTimer": {"name": "tick", "duration": 1}})");
    barn.Run(R"({"createTimer": {"name": "tock", "duration": 1}})");
    barn.Run(R"({"createTimer": {"name": "tick", "duration": 1}})");
    // The third run finds the ID of "tick" again but still creates a timer, so two names go with
    // three timer entities.
    EXPECT_EQ(barn.Body().TimerNameToIds, (std::map<std::string, std::int32_t, std::less<>>{{"tick", 1}, {"tock", 2}}));
    EXPECT_EQ(barn.Shown().Count(Query().With<ActorTimerComponent>()), 3);

    barn.Run(R"({"create": {"actor": "Unicorn"}})");
    // The matcher wants exactly this one error. The failed create also adds no node, which the
    // count of 1 at the end confirms.
    EXPECT_THAT(log.Errors, ElementsAre("Cow: Cannot find actor type Unicorn when trying to create it."));
    barn.Run(R"({"setSpriteFlip": {"flipX": true}})");
    EXPECT_EQ(barn.Actors().NodeCount(), 1u);
}

TEST(ActorController, ADestroyByNameReachesOneNodeAndTheEditorShowsHiddenActorsAsStealthy)
{
    Barnyard barn;
    ActorScope& scope = barn.HornedEffect();
    ASSERT_EQ(scope.Root->Children.size(), 1u);
    barn.RunOn(*scope.Root, R"({"destroy": {"actor": "Nobody"}})");
    // Root and child are both called Horns, but the name picks only the first. The child outlives
    // its parent as an orphan, so the scope still has a node and `scope` can be read after the
    // draw.
    barn.RunOn(*scope.Root, R"({"destroy": {"actor": "Horns"}})");
    barn.Draw();
    EXPECT_EQ(scope.Root, nullptr) << "the first node of the name is the root";
    EXPECT_EQ(scope.Orphans.size(), 1u);

    const auto& misc = barn.Misc(barn.Body());
    barn.Run(R"({"setVisibility": {"visibility": false}})");
    EXPECT_TRUE(misc.SetVisibility);
    EXPECT_FALSE(misc.SetMeshEffect);
    // The reset removes the visibility flag of the first run, so that the check below speaks for
    // the second run alone.
    barn.Misc(barn.Body()) = {};
    barn.Sim.Data.IsEditorMode = true;
    // In the editor the action goes out as a mesh effect in place of the visibility command, here
    // even for an actor that is to be shown.
    barn.Run(R"({"setVisibility": {"visibility": true}})");
    EXPECT_FALSE(misc.SetVisibility);
    EXPECT_TRUE(misc.SetMeshEffect);
}

TEST(ActorController, ALogActionSpeaksOnlyWithTheDebugLog)
{
    LogCapture log;
    Barnyard barn;
    // Building the barn may log warnings of its own, so only the growth from here on is checked.
    const std::size_t before = log.Warnings.size();
    barn.Run(R"({"log": {"message": "moo", "type": "WARNING"}})");
    EXPECT_EQ(log.Warnings.size(), before);
    Build::OutputDebugLog = true;
    barn.Run(R"({"log": {"message": "moo", "type": "WARNING"}})");
    // The switch is global. It is turned off before the assertion, because a failed ASSERT returns
    // at once and would leave the debug log on for later tests.
    Build::OutputDebugLog = false;
    ASSERT_EQ(log.Warnings.size(), before + 1);
    EXPECT_THAT(log.Warnings.back(), ::testing::EndsWith(" Actor Cow: moo"));
}

} // namespace
} // namespace ZEVO::Testing
