#pragma once

// The one skeleton of the sample's figures, and their clips.

#include "Tools/SampleArt/MeshBuilder.h"

#include <array>
#include <string>
#include <vector>

namespace ZEVO::Tools {

class ArtFolder;

/// Every figure has the same skeleton. The legs hang from the root, the head and arms from the body.
enum Bone { Root, Body, Head, LeftArm, RightArm, LeftLeg, RightLeg, BoneCount };

/// In the order in which they are baked: crowds of simple units pick their clips by position.
enum class Clip { Attack, Death, Idle, Walk };

/// How a bone has left its rest, about its joint. `Turn` holds Euler angles.
struct BoneMove {
    Vec3 Turn{}, Shift{}, Scale{1, 1, 1};
};
using Pose = std::array<BoneMove, BoneCount>;

/// The pose at the share `t` of a clip.
using Motion = Pose (*)(Clip clip, float t);

/// A figure of rigid parts that faces +z. All positions are in the figure's space, at rest.
struct Rig {
    /// Starts or goes on with the part that a bone carries.
    MeshBuilder& Part(Bone bone, Vec3 joint = {})
    {
        Joints[bone] = joint;
        return Parts[bone].At(joint);
    }

    std::array<MeshBuilder, BoneCount> Parts;
    std::array<Vec3, BoneCount> Joints{};
    /// The attachment point "Weapon", on the right arm. "Center" and "Overhead" follow from the size.
    Vec3 Weapon{};
    /// Null for a static model.
    Motion Moves = nullptr;
};

// A part in one of these colours takes its owner's first or second team colour.
constexpr Color Team(Color color)
{
    return color.WithAlpha(0.5f);
}
constexpr Color SecondTeam(Color color)
{
    return color.WithAlpha(0);
}

/// Writes "Assets/BakedAssets/Models/<name>.asset", with its mesh and its baked clips.
void WriteUnitModel(const ArtFolder& folder, const std::string& name, const Rig& rig);

} // namespace ZEVO::Tools
