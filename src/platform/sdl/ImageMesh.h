// ImageMesh: the triangles an Image covers in its own rectangle, before any transform. Positions
// are local canvas units (centred, y up), texture coordinates run 0..1 with v down. Fill amounts
// crop: horizontal from the left, vertical from the bottom, radial clockwise from the top.
#pragma once

#include "platform/Image.h"
#include "platform/Math.h"

#include <vector>

namespace nebrix::platform::sdl {

struct MeshVertex {
    Vec2 pos;
    Vec2 uv;
};

struct Mesh {
    std::vector<MeshVertex> vertices;
    std::vector<int> indices;
    void AddQuad(Vec2 lo, Vec2 hi, Vec2 uvLo, Vec2 uvHi);
};

// `spriteSize` only matters for preserveAspect (0 when unknown).
Mesh BuildImageMesh(Vec2 size, Vec2 spriteSize, float fillAmount, FillMethod method,
                    bool preserveAspect);

// A whole-sprite quad cut where a wrapped texture offset (0..1 of the sprite; x moves the
// picture left, y down, as a texture offset does) puts the sprite's edge, each piece a plain quad
// of its own.
std::vector<Mesh> WrappedPieces(const Mesh& quad, Vec2 offset);

}  // namespace nebrix::platform::sdl
