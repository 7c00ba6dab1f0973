// Decides which simple units touch, and what each contact does to the other side; see CollisionSystem.h.

#include "Engine/Simulation/Crowds/CollisionSystem.h"

#include "Engine/Components/Transform.h"
#include "Engine/Components/Unit.h"
#include "Engine/Simulation/Crowds/SimpleUnits.h"

#include <bit>
#include <tuple>

namespace ZEVO::Engine::Simulation {
namespace {

using namespace SimpleComponents;

/// How many frames a contact is remembered after its last one.
constexpr int CollisionStatePreserveFrames = 4;

// Indices come before versions, as in the order of the collision events, so that `UpdateContacts`
// can merge the two lists in one pass. The versions make a new unit in a reused index start a new
// contact.
auto KeyOf(const CollisionEvent& pair)
{
    return std::tuple(pair.A.Index, pair.B.Index, pair.A.Version, pair.B.Version);
}

// Needed for contacts that stop: their pair is not among this frame's events, so either side may
// have died or been destroyed since they last touched.
bool IsAlive(const World& world, Entity entity)
{
    return world.Exists(entity) && !world.Has<SimpleTags::Dying>(entity) && !world.Has<SimpleTags::Removing>(entity);
}

int PlayerOf(const World& world, Entity entity)
{
    if (const auto* const simple = world.TryGet<SimpleUnitMetaComponent>(entity))
        return simple->PlayerId;
    const auto* const unit = world.TryGet<UnitComponent>(entity);
    return unit ? unit->PlayerId : 0;
}

} // namespace

// Cells of two to four average diameters hold few bodies, and most bodies lie in one or two cells.
int CollisionSystem::CellExponent() const
{
    // The bit width of the raw fixed-point average stands in for a logarithm. An average radius of
    // 1 has `FractionalPlaces` + 1 bits, which gives exponent 3: cells of 8, or four diameters. A
    // radius of 1.5 gives 3 too, some 2.7 diameters. A huge body adds no more than 16, and -4 is
    // the floor for averages near 0.
    FP total;
    for (const Body& body : m_bodies)
        total += FMath::Min(body.Radius, 16);
    const auto average = static_cast<std::uint64_t>(total.RawValue()) / std::max<std::size_t>(m_bodies.size(), 1);
    return std::max(static_cast<int>(std::bit_width(average)) + 2 - FP::FractionalPlaces, -4);
}

CollisionSystem::CollisionSystem(SimContext& sim) : SimSystem(sim, "CollisionSystem")
{
    AddQuery(LivingSimpleUnits().With<CollisionComponent, PositionComponent>());
}

void CollisionSystem::OnDeterministicUpdate()
{
    m_frame = m_clock.FrameCount;
    m_bodies.clear();
    m_collisions.clear();
    m_world.Each(LivingSimpleUnits(),
                 [&](Entity entity, const CollisionComponent& collision, const PositionComponent& position) {
                     // A negative radius becomes 0 before `reach` is squared, which would hide its
                     // sign.
                     m_bodies.push_back({entity, position.Value, FMath::Max(collision.Radius, 0), collision.Filter});
                 });

    // Each body meets those of higher index, which are in the cells already. That leaves the pairs nearly sorted.
    std::ranges::reverse(m_bodies);
    m_cells.Reset(CellExponent());
    for (const Body& body : m_bodies) {
        const auto first = std::ssize(m_collisions);
        m_cells.ForEach(body.Position.xz(), {body.Radius, body.Radius}, [&](int index) {
            const Body& other = m_bodies[index];
            const FP reach = body.Radius + other.Radius;
            if (body.Filter.Match(other.Filter) &&
                FVector::DistanceSquared(body.Position, other.Position) < reach * reach)
                m_collisions.push_back({body.Entity, other.Entity});
        });
        // Bodies come by falling index, so with `B` falling too, one reversal at the end sorts the
        // whole list. If 3, 7 and 9 all overlap, it grows as (7,9), (3,9), (3,7) and ends as
        // (3,7), (3,9), (7,9).
        std::sort(m_collisions.begin() + first, m_collisions.end(),
                  [](const CollisionEvent& a, const CollisionEvent& b) { return a.B.Index > b.B.Index; });
        // Added after its own search, so that a body does not meet itself. The cells hand back
        // positions in `m_bodies`, so the order of adding must be the order of that list.
        m_cells.Add(body.Position.xz(), {body.Radius, body.Radius});
    }
    std::ranges::reverse(m_collisions);
}

// Merges the sorted contacts of the last update with the sorted pairs of this frame. With an
// update in each frame, a pair that last touched in frame 10 is carried along until frame 14.
// Touching again in frame 15 still finds the old record and its age; in frame 16 the contact
// starts anew.
void CollisionStateManageSystem::UpdateContacts()
{
    const int frame = m_clock.FrameCount;
    std::swap(m_contacts, m_previous);
    m_contacts.clear();
    auto old = m_previous.begin();
    const auto keepIfRecent = [&](const Contact& contact) {
        if (contact.LastContactFrame + CollisionStatePreserveFrames >= frame)
            m_contacts.push_back(contact);
    };

    for (const CollisionEvent& pair : m_sim.Collisions->CollisionEventsOfFrame(frame)) {
        for (; old != m_previous.end() && KeyOf(old->Pair) < KeyOf(pair); ++old)
            keepIfRecent(*old);
        const bool known = old != m_previous.end() && KeyOf(old->Pair) == KeyOf(pair);
        m_contacts.push_back({pair, known ? (old++)->FirstContactFrame : frame, frame});
    }
    std::for_each(old, m_previous.end(), keepIfRecent);
}

// A pair that touches in frames 10 and 11 gets `OnStart`, `OnContinue`, then `OnStop` in 12 and
// `None` in 13. If it touches again in 14, that is `OnContinue`, since the first frame is still
// 10.
CollisionTiming CollisionStateManageSystem::TimingOf(const Contact& contact) const
{
    const int frame = m_clock.FrameCount;
    if (contact.LastContactFrame == frame)
        return contact.FirstContactFrame == frame ? CollisionTiming::OnStart : CollisionTiming::OnContinue;
    return contact.LastContactFrame + 1 == frame ? CollisionTiming::OnStop : CollisionTiming::None;
}

void CollisionStateManageSystem::OnDeterministicUpdate()
{
    UpdateContacts();
    for (const CollisionTiming timing :
         {CollisionTiming::OnStart, CollisionTiming::OnContinue, CollisionTiming::OnStop}) {
        for (const Contact& contact : m_contacts) {
            const auto [a, b] = contact.Pair;
            if (TimingOf(contact) != timing ||
                (timing == CollisionTiming::OnStop && !(IsAlive(m_world, a) && IsAlive(m_world, b))))
                continue;
            const CollisionFilter filterA = m_world.Get<CollisionComponent>(a).Filter;
            const CollisionFilter filterB = m_world.Get<CollisionComponent>(b).Filter;
            const int age = m_clock.FrameCount - contact.FirstContactFrame;
            if (filterA.ActsOn(filterB))
                ApplyEffects(a, b, timing, age);
            if (filterB.ActsOn(filterA))
                ApplyEffects(b, a, timing, age);
        }
    }
}

// Damage counts in this frame; all else takes effect at its end.
void CollisionStateManageSystem::ApplyEffects(Entity carrier, Entity target, CollisionTiming timing, int age)
{
    const auto due = [timing](const auto* applier) { return applier && Includes(applier->TriggerTiming, timing); };

    if (const auto* const damage = m_world.TryGet<CollisionDamageApplier>(carrier); due(damage)) {
        auto* const hits = m_world.TryBuffer<ReceivedDamage>(target);
        // With a cooldown of 5, damage falls at ages 0, 5 and 10. The age also runs through short
        // gaps, and a beat that falls into a gap is lost. The test for 0 must come first, as it
        // guards the division.
        if (hits && (damage->CooldownFrames == 0 || age % damage->CooldownFrames == 0))
            hits->push_back({damage->Damage, PlayerOf(m_world, carrier)});
    }
    if (const auto* const force = m_world.TryGet<CollisionForceApplier>(carrier); due(force)) {
        // A push under way only gets a new centre.
        const auto* const current = m_world.TryGet<ForcedMovement>(target);
        ForcedMovement push = current ? *current : force->ForcedMove;
        push.Center = m_world.Get<PositionComponent>(carrier).Value;
        m_sim.EndOfFrame.Add(target, push);
    }
    if (const auto* const stats = m_world.TryGet<CollisionStatsApplier>(carrier); due(stats)) {
        PlayerStatsUpdate update = stats->Update;
        if (update.PlayerId == 0)
            update.PlayerId = PlayerOf(m_world, target);
        m_sim.EndOfFrame.Create(update);
    }
    // Asks for no timing: whichever contact gets this far removes the carrier. As that waits for
    // the end of the frame, the carrier still acts on the other units it touches now.
    if (m_world.Has<CollisionDestroySelf>(carrier))
        RemoveSimpleUnit(m_sim, carrier);
    if (const auto* const lift = m_world.TryGet<CollisionVerticalForceApplier>(carrier); due(lift))
        m_sim.EndOfFrame.Add(target, lift->ForcedMove);
}

} // namespace ZEVO::Engine::Simulation
