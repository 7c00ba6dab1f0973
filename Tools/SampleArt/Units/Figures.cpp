// Builds the sample's units, buildings, ship and missiles, and writes their models (`WriteUnitModels`).

#include "Tools/SampleArt/Palette.h"
#include "Tools/SampleArt/Units/Motions.h"
#include "Tools/SampleArt/Units/UnitArt.h"

namespace ZEVO::Tools {

using namespace Palette;

namespace {

/// Turns a solid, which grows along y, to grow forward.
constexpr Vec3 Forward{90, 0, 0};

// Figures fill this by position, so a new or moved member changes the meaning of every initialiser
// below.
struct Physique {
    float LegLength, TorsoHeight, Width, HeadRadius;
    Color Skin, Clothes;
};

/// Where gear goes on a figure.
struct Anatomy {
    // Positions in the figure's space at rest. The left hand is at negative x.
    Vec3 Face, LeftHand, RightHand;
};

// Fills every part but the root's, with its joint, and sets the motion and weapon point. Gear is
// added afterwards through `rig.Parts`, because a second `rig.Part` call would replace the joint.
Anatomy Biped(Rig& rig, const Physique& p)
{
    // For the goblin the neck is at 0.16 + 0.24 = 0.4, and a limb is 0.26 * 0.3 = 0.078 thick.
    const float neck = p.LegLength + p.TorsoHeight, limb = p.Width * 0.3f, reach = p.TorsoHeight * 0.85f;
    const Vec3 face{0, neck + p.HeadRadius * 0.75f, 0.02f}, mirror{-1, 1, 1};
    const Vec3 shoulder{p.Width * 0.62f, neck - limb / 2, 0}, hand = shoulder - Vec3(0, reach, 0);
    rig.Moves = Walker;
    rig.Part(Body, {0, p.LegLength, 0})
        .Lathe({{p.Width * 0.48f, -0.04f}, {p.Width * 0.56f, p.TorsoHeight * 0.65f}, {p.Width * 0.36f, p.TorsoHeight}},
               p.Clothes);
    // The joint is the neck while the ball sits higher, at the face, so the head turns about the
    // neck and not its own middle.
    rig.Part(Head, {0, neck, 0}).At(face).Blob(Vec3(p.HeadRadius), p.Skin, 0.03f);
    for (const float side : {-1.0f, 1.0f}) {
        const Vec3 flip{side, 1, 1}, hip{side * p.Width * 0.25f, p.LegLength, 0};
        // The eyes scale with the head radius, and at 0.82 of it they sit near the front of the
        // ball.
        rig.Parts[Head].At(face + Vec3(side * 0.35f, -0.1f, 0.82f) * p.HeadRadius).Box(Vec3(p.HeadRadius * 0.22f), Ink);
        rig.Part(side < 0 ? LeftLeg : RightLeg, hip).At({hip.x, 0, 0}).Box({limb, p.LegLength, limb * 1.2f}, WoodDark);
        // The arm is built upwards from the hand. Its length, reach plus half a limb, ends it at
        // neck height, just over the shoulder joint it swings about.
        rig.Part(side < 0 ? LeftArm : RightArm, shoulder * flip)
            .At(hand * flip)
            .Cone(limb * 0.55f, limb * 0.7f, reach + limb / 2, p.Skin, 5);
    }
    rig.Weapon = hand + Vec3(0, 0, 0.3f);
    // Only the right hand was computed; the mirror negates x for the left one.
    return {face, hand * mirror, hand};
}

// Goes on with the arm's part, so the blade follows every swing. It tapers to a point over its
// last 15 percent, and only the blade depends on `length`.
void Sword(Rig& rig, Vec3 hand, float length)
{
    MeshBuilder& arm = rig.Parts[RightArm].At(hand, {60, 0, 0});
    arm.Lathe({{0.05f, 0.08f}, {0.05f, length * 0.85f}, {0, length}}, White, 4)
        .Lathe({{0.1f, 0.05f}, {0.1f, 0.09f}}, Gold, 4);
}

void Goblin(Rig& rig)
{
    const Anatomy at = Biped(rig, {0.16f, 0.24f, 0.26f, 0.19f, Hex(0x4f9a3c), Team(Red)});
    // A negative turn about z leans the cone towards +x, so `side * -68` points each ear outwards
    // on its own side.
    for (const float side : {-1.0f, 1.0f})
        rig.Parts[Head]
            .At(at.Face + Vec3(side * 0.13f, 0, 0), {0, 0, side * -68})
            .Cone(0.07f, 0, 0.24f, Hex(0x4f9a3c), 4);
    rig.Parts[RightArm].At(at.RightHand, Forward).Cone(0.04f, 0, 0.3f, Stone, 4);
}

void Ogre(Rig& rig)
{
    // Skin and clothes share one colour, so the team colour has to come from the cone added round
    // the hips.
    const Anatomy at = Biped(rig, {0.3f, 0.72f, 0.78f, 0.24f, Hex(0xc58a5a), Hex(0xc58a5a)});
    rig.Parts[Body].At({0, 0.2f, 0}).Cone(0.44f, 0.43f, 0.26f, Team(Red));
    for (const float side : {-1.0f, 1.0f})
        rig.Parts[Head].At(at.Face + Vec3(side * 0.12f, 0.1f, 0), {0, 0, side * -30}).Cone(0.06f, 0, 0.26f, White, 4);
    rig.Parts[RightArm].At(at.RightHand, {65, 0, 0}).Lathe({{0.05f, -0.1f}, {0.17f, 0.65f}, {0.1f, 0.8f}}, WoodDark);
}

// The wings are the arm bones because `Flyer` beats those. Head and legs stay empty.
void Bat(Rig& rig)
{
    const Vec3 heart{0, 0.85f, 0};
    rig.Moves = Flyer;
    // Only 0.08 from the right wing's joint, so the beating hardly moves this point.
    rig.Weapon = heart;
    rig.Part(Body, heart).Blob({0.14f, 0.14f, 0.2f}, Shade(Violet, 0.6f));
    for (const float side : {-1.0f, 1.0f}) {
        rig.Parts[Body].At(heart + Vec3(side * 0.07f, 0.08f, 0.1f)).Cone(0.05f, 0, 0.17f, Team(Red), 4);
        std::array<Vec3, 5> wing{
            {{0, 0, 0.08f}, {0.32f, 0.05f, 0.2f}, {0.6f, 0, -0.12f}, {0.3f, 0, -0.07f}, {0, 0, -0.16f}}};
        // Mirroring x for the left wing also reverses the order in which its corners run round.
        for (Vec3& corner : wing)
            corner.x *= side;
        MeshBuilder& arm =
            rig.Part(side < 0 ? LeftArm : RightArm, heart + Vec3(side * 0.08f, 0, 0)).Polygon(wing, Violet);
        // Running round the corners the other way makes the second polygon face the opposite side,
        // so the flat wing has a front above and below.
        std::reverse(wing.begin() + 1, wing.end());
        arm.Polygon(wing, Violet);
    }
}

void Soldier(Rig& rig)
{
    const Anatomy at = Biped(rig, {0.24f, 0.32f, 0.32f, 0.16f, Sand, Team(Blue)});
    rig.Parts[Head].At(at.Face).Lathe({{0.22f, 0.04f}, {0.15f, 0.09f}, {0.1f, 0.19f}, {0, 0.23f}}, Stone);
    // Turned forward, the flat cone becomes a shield that faces +z. It carries the second team
    // colour, while the clothes carry the first.
    rig.Parts[LeftArm].At(at.LeftHand + Vec3(0, 0.08f, 0.06f), Forward).Cone(0.18f, 0.14f, 0.05f, SecondTeam(White), 8);
    Sword(rig, at.RightHand, 0.45f);
}

void Hero(Rig& rig)
{
    const Anatomy at = Biped(rig, {0.34f, 0.44f, 0.44f, 0.18f, Sand, Stone});
    rig.Parts[Head].At(at.Face).Lathe({{0.19f, 0.05f}, {0.17f, 0.16f}, {0.04f, 0.24f}}, Gold);
    rig.Parts[Head].At(at.Face + Vec3(0, 0.3f, -0.07f)).Blob({0.05f, 0.12f, 0.2f}, Red);
    // The z scale of 0.25 flattens the cone into a cape behind the back, and the 12 degree tilt
    // brings its top in towards the shoulders.
    rig.Parts[Body].At({0, 0.14f, -0.3f}, {12, 0, 0}, {1, 1, 0.25f}).Cone(0.4f, 0.26f, 0.66f, Team(Blue));
    // These fixed places match the shoulders that `Biped` derives, at about x 0.27 and y 0.71.
    // Change them along with the physique above. On the arm parts, the pads swing with the arms.
    rig.Parts[LeftArm].At({-0.29f, 0.74f, 0}).Blob(Vec3(0.13f), Gold, 0);
    rig.Parts[RightArm].At({0.29f, 0.74f, 0}).Blob(Vec3(0.13f), Gold, 0);
    Sword(rig, at.RightHand, 0.8f);
}

void TowerSlot(Rig& rig)
{
    // Sets no motion, so `WriteUnitModel` writes it as a static model.
    MeshBuilder& base = rig.Part(Root).Cone(0.72f, 0.66f, 0.08f, Stone, 8);
    base.At({0.35f, 0, 0.3f})
        .Cone(0.03f, 0.03f, 0.55f, WoodDark, 4)
        .At({0.35f, 0.36f, 0.27f})
        .Box({0.38f, 0.22f, 0.04f}, Wood);
}

void ArcherTower(Rig& rig)
{
    rig.Moves = Building;
    rig.Weapon = {0, 1.6f, 0.4f};
    MeshBuilder& base = rig.Part(Root).Lathe({{0.62f, 0}, {0.58f, 0.2f}, {0.44f, 0.25f}, {0.38f, 1.15f}}, Stone);
    base.Lathe({{0.4f, 1.1f}, {0.6f, 1.25f}, {0.6f, 1.42f}}, Wood).Lathe({{0.62f, 1.95f}, {0, 2.6f}}, Team(Blue));
    // Four posts at the corners, x and z about 0.32 from the axis. They rise from 1.4 to 1.96,
    // which closes the gap between the rail's top at 1.42 and the roof's edge at 1.95.
    for (const float turn : {45.0f, 135.0f, 225.0f, 315.0f})
        base.At(Platform::AngleAxis(turn, Platform::Axis::Up) * Vec3(0, 1.4f, 0.45f))
            .Box({0.07f, 0.56f, 0.07f}, WoodDark);
    rig.Part(Body, {0, 1.42f, 0}).Cone(0.14f, 0.1f, 0.26f, Pine).At({0, 1.77f, 0}).Blob(Vec3(0.12f), Sand, 0);
    // The arm hangs from the body, so the bow turns with the archer and still recoils by itself.
    rig.Part(RightArm, {0, 1.58f, 0.2f})
        .Box({0.06f, 0.06f, 0.5f}, WoodDark)
        .At({0, 1.58f, 0.4f})
        .Box({0.5f, 0.05f, 0.05f}, Gold);
}

void CannonTower(Rig& rig)
{
    rig.Moves = Building;
    // Just ahead of the muzzle: 0.68 along a barrel tilted by 65 degrees from y 1.1 ends at about
    // y 1.39, z 0.62.
    rig.Weapon = {0, 1.4f, 0.65f};
    rig.Part(Root)
        .Lathe({{0.75f, 0}, {0.62f, 0.6f}}, StoneDark, 8)
        .Lathe({{0.7f, 0.55f}, {0.7f, 0.75f}}, Team(Blue), 8);
    rig.Part(Body, {0, 0.75f, 0}).Cone(0.55f, 0.5f, 0.08f, Wood, 8).Box({0.5f, 0.3f, 0.5f}, WoodDark);
    // The last dark cone ends at 0.69, slightly beyond the gold ring's 0.68, so the bore shows
    // inside it.
    rig.Part(RightArm, {0, 1.1f, 0})
        .At({0, 1.1f, 0}, {65, 0, 0})
        .Lathe({{0.08f, -0.42f}, {0.25f, -0.25f}, {0.17f, 0.55f}}, Ink, 8)
        .Lathe({{0.22f, 0.55f}, {0.22f, 0.68f}}, Gold, 8)
        .Cone(0.14f, 0.14f, 0.69f, Ink, 8);
}

void Barracks(Rig& rig)
{
    rig.Moves = Building;
    MeshBuilder& base = rig.Part(Root).Box({1.1f, 0.2f, 1.1f}, StoneDark).Box({1, 0.7f, 1}, White);
    // Four sides make the lathe a pyramid roof. The door is a box 1.06 deep, so it stands out 0.03
    // from the 1 deep wall at front and back.
    base.Lathe({{0.9f, 0.68f}, {0.1f, 1.25f}}, Team(Blue), 4).Box({0.32f, 0.52f, 1.06f}, WoodDark);
    // The flag is on the body, the one bone that turns while a building idles.
    rig.Part(Body, {0, 1.2f, 0})
        .Cone(0.03f, 0.02f, 0.65f, WoodDark, 4)
        .At({0.22f, 1.58f, 0})
        .Box({0.42f, 0.25f, 0.03f}, SecondTeam(Gold));
}

void Ship(Rig& rig)
{
    rig.Moves = Vessel;
    rig.Weapon = {0, 0.7f, 1.8f};
    // The stretch of 2.3 along z turns a round bowl into a hull: the rim's radius of 0.88 becomes
    // about 2.02 lengthwise.
    MeshBuilder& hull = rig.Part(Root)
                            .At({}, {0, 180, 0}, {1, 1, 2.3f})
                            .Lathe({{0.45f, -0.5f}, {0.8f, 0.1f}, {0.88f, 0.4f}}, WoodDark, 7);
    // Has to come before the next `At`, so that the rail keeps the hull's turn and stretch.
    hull.Lathe({{0.92f, 0.38f}, {0.92f, 0.5f}}, Wood, 7);
    hull.At({0, 0.5f, -1.2f}).Box({0.85f, 0.42f, 0.8f}, White).At({0, 0.92f, -1.2f}).Box({1, 0.08f, 0.95f}, Team(Blue));
    hull.At({0, 0.45f, 1.7f}, {70, 0, 0}).Cone(0.06f, 0.03f, 0.9f, WoodDark, 4);
    // Here x is the mast's place along z and y is its height.
    for (const Vec2 mast : {Vec2(-0.2f, 2.5f), Vec2(1, 1.9f)}) {
        hull.At({0, 0.5f, mast.x}).Cone(0.07f, 0.04f, mast.y, WoodDark, 5);
        hull.At({0, 1.05f, mast.x + 0.15f}, {}, {1, 1, 0.2f})
            .Lathe({{0.8f, 0}, {0.85f, mast.y * 0.3f}, {0.55f, mast.y * 0.62f}}, White);
        // The pennant's front edge meets the mast and the rest trails behind; its top stays just
        // below the masthead at mast.y + 0.5.
        hull.At({0, mast.y + 0.28f, mast.x - 0.22f}).Box({0.03f, 0.2f, 0.42f}, Team(Blue));
    }
}

void Arrow(Rig& rig)
{
    // Starting at z -0.3 puts the tip at 0.34, so the origin is near the arrow's middle.
    MeshBuilder& m = rig.Part(Root).At({0, 0, -0.3f}, Forward).Cone(0.02f, 0.02f, 0.5f, WoodDark, 4);
    m.Cone(0.07f, 0.02f, 0.16f, White, 3).Lathe({{0.06f, 0.48f}, {0, 0.64f}}, Stone, 4);
}

void Cannonball(Rig& rig)
{
    rig.Part(Root).Blob(Vec3(0.15f), Ink, 0);
}

} // namespace

void WriteUnitModels(const ArtFolder& folder)
{
    const std::pair<const char*, void (*)(Rig&)> models[] = {
        {"Goblin", Goblin},
        {"Ogre", Ogre},
        {"Bat", Bat},
        {"Soldier", Soldier},
        {"Hero", Hero},
        {"TowerSlot", TowerSlot},
        {"ArcherTower", ArcherTower},
        {"CannonTower", CannonTower},
        {"Barracks", Barracks},
        {"Ship", Ship},
        {"Arrow", Arrow},
        {"Cannonball", Cannonball},
    };
    for (const auto& [name, build] : models) {
        // A fresh rig for each model, since the builders add to whatever the parts already hold.
        Rig rig;
        build(rig);
        WriteUnitModel(folder, name, rig);
    }
}

} // namespace ZEVO::Tools
