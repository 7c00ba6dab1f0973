#pragma once

#include <glm/ext/quaternion_float.hpp>
#include <glm/mat4x4.hpp>

#include <array>

/// The terrain file's records. Its vectors are floats, unlike the simulation's fixed-point ones of the same names.
namespace ZEVO::Engine::Terrain::File {

/// As a ground position, `Y` is the world's z.
struct FVector2 {
    float X = 0, Y = 0;

    static FVector2 From(glm::vec2 v) { return {v.x, v.y}; }
    glm::vec2 ToVector2() const { return {X, Y}; }
};

struct FVector3 {
    float X = 0, Y = 0, Z = 0;

    static FVector3 From(glm::vec3 v) { return {v.x, v.y, v.z}; }
    glm::vec3 ToVector3() const { return {X, Y, Z}; }
};

/// A colour or a rotation.
struct FVector4 {
    float X = 0, Y = 0, Z = 0, W = 0;

    static FVector4 From(glm::vec4 color) { return {color.r, color.g, color.b, color.a}; }
    static FVector4 From(glm::quat q) { return {q.x, q.y, q.z, q.w}; }
    glm::vec4 ToColorRGBA() const { return {X, Y, Z, W}; }
    /// As stored, not normalised.
    glm::quat ToQuaternion() const { return {W, X, Y, Z}; }
};

/// A transform for column vectors. `M[r][c]` is stored under the key "Mrc".
struct FMatrix {
    std::array<std::array<float, 4>, 4> M{};

    static FMatrix From(const glm::mat4& matrix)
    {
        FMatrix result;
        for (int i = 0; i < 16; ++i)
            result.M[i / 4][i % 4] = matrix[i % 4][i / 4];
        return result;
    }

    glm::mat4 ToMatrix4X4() const
    {
        glm::mat4 result;
        for (int i = 0; i < 16; ++i)
            result[i % 4][i / 4] = M[i / 4][i % 4];
        return result;
    }
};

} // namespace ZEVO::Engine::Terrain::File
