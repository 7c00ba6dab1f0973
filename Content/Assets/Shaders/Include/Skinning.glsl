// Poses a vertex from the bone texture, whose layout docs/renderers.md describes. Without one, it stays as it is.

#ifdef VERTEX
uniform sampler2D _boneTexture;
uniform int _boneTextureWidth, _boneTextureBlockWidth, _boneTextureBlockHeight;
in float frameIndex;
in float nextFrameIndex;
in float transitionProgress;

#ifdef TWO_BONE_WEIGHTS_SKINNING
const int BonesPerVertex = 2;
#else
const int BonesPerVertex = 4;
#endif

// Its columns are the rows of the transform, so a point is multiplied from the left.
mat3x4 PoseInFrame(int frame)
{
    int blocksPerRow = max(_boneTextureWidth / _boneTextureBlockWidth, 1);
    ivec2 block = ivec2(frame % blocksPerRow * _boneTextureBlockWidth, frame / blocksPerRow * _boneTextureBlockHeight);
    mat3x4 pose = mat3x4(0.0);
    float total = 0.0;
    for (int i = 0; i < BonesPerVertex && BoneWeights[i] > 0.0; ++i) {
        ivec2 texel = block + ivec2(0, int(BoneIndices[i]));
        pose += BoneWeights[i] * mat3x4(texelFetch(_boneTexture, texel, 0),
                                        texelFetch(_boneTexture, texel + ivec2(1, 0), 0),
                                        texelFetch(_boneTexture, texel + ivec2(2, 0), 0));
        total += BoneWeights[i];
    }
    return total > 0.0 ? pose / total : mat3x4(1.0);
}

mat3x4 Pose()
{
    if (_boneTextureBlockWidth <= 0)
        return mat3x4(1.0);
    mat3x4 pose = PoseInFrame(int(frameIndex));
#ifdef ANIM_BLENDING
    if (nextFrameIndex >= 0.0 && transitionProgress > 0.0)
        pose += (PoseInFrame(int(nextFrameIndex)) - pose) * transitionProgress;
#endif
    return pose;
}
#endif
