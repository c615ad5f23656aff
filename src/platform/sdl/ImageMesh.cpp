#include "platform/sdl/ImageMesh.h"

#include <algorithm>
#include <cmath>

namespace nebrix::platform::sdl {

void Mesh::AddQuad(Vec2 lo, Vec2 hi, Vec2 uvLo, Vec2 uvHi) {
    int base = static_cast<int>(vertices.size());
    // uvLo belongs to the top-left corner (lo.x, hi.y), uvHi to the bottom-right one.
    vertices.push_back({{lo.x, hi.y}, {uvLo.x, uvLo.y}});
    vertices.push_back({{hi.x, hi.y}, {uvHi.x, uvLo.y}});
    vertices.push_back({{hi.x, lo.y}, {uvHi.x, uvHi.y}});
    vertices.push_back({{lo.x, lo.y}, {uvLo.x, uvHi.y}});
    for (int i : {0, 1, 2, 0, 2, 3}) indices.push_back(base + i);
}

namespace {

constexpr float kTau = 6.28318530717958647692f;

// Where the ray from the centre at `angle` (radians, clockwise from straight up) leaves the
// rectangle of half extents hw, hh.
Vec2 RectEdge(float angle, float hw, float hh) {
    float dx = std::sin(angle), dy = std::cos(angle);
    float tx = std::fabs(dx) > 1e-6f ? hw / std::fabs(dx) : 1e30f;
    float ty = std::fabs(dy) > 1e-6f ? hh / std::fabs(dy) : 1e30f;
    float t = std::min(tx, ty);
    return {dx * t, dy * t};
}

void AddRadial(Mesh& m, float hw, float hh, float fill) {
    float end = fill * kTau;
    // Between two corners the edge is straight, so the corners and both ends are all the fan needs.
    float c = std::atan2(hw, hh);
    std::vector<float> angles{0};
    for (float a : {c, kTau / 2 - c, kTau / 2 + c, kTau - c})
        if (a < end) angles.push_back(a);
    angles.push_back(end);
    auto uv = [&](Vec2 p) { return Vec2{(p.x + hw) / (2 * hw), (hh - p.y) / (2 * hh)}; };
    int centre = static_cast<int>(m.vertices.size());
    m.vertices.push_back({{0, 0}, {0.5f, 0.5f}});
    for (float a : angles) {
        Vec2 p = RectEdge(a, hw, hh);
        m.vertices.push_back({p, uv(p)});
    }
    for (size_t i = 1; i < angles.size(); ++i) {
        m.indices.push_back(centre);
        m.indices.push_back(centre + static_cast<int>(i));
        m.indices.push_back(centre + static_cast<int>(i) + 1);
    }
}

}  // namespace

Mesh BuildImageMesh(Vec2 size, Vec2 spriteSize, float fillAmount, FillMethod method,
                    bool preserveAspect) {
    Mesh m;
    float w = size.x, h = size.y;
    if (preserveAspect && spriteSize.x > 0 && spriteSize.y > 0 && w > 0 && h > 0) {
        float k = std::min(w / spriteSize.x, h / spriteSize.y);
        w = spriteSize.x * k;
        h = spriteSize.y * k;
    }
    if (w <= 0 || h <= 0) return m;
    float fill = method == FillMethod::None ? 1.f : std::clamp(fillAmount, 0.f, 1.f);
    if (fill <= 0) return m;
    float hw = w / 2, hh = h / 2;
    switch (method) {
        case FillMethod::None:
            m.AddQuad({-hw, -hh}, {hw, hh}, {0, 0}, {1, 1});
            break;
        case FillMethod::Horizontal:
            m.AddQuad({-hw, -hh}, {-hw + w * fill, hh}, {0, 0}, {fill, 1});
            break;
        case FillMethod::Vertical:
            m.AddQuad({-hw, -hh}, {hw, -hh + h * fill}, {0, 1 - fill}, {1, 1});
            break;
        case FillMethod::Radial360:
            if (fill >= 1)
                m.AddQuad({-hw, -hh}, {hw, hh}, {0, 0}, {1, 1});
            else
                AddRadial(m, hw, hh, fill);
            break;
    }
    return m;
}

}  // namespace nebrix::platform::sdl

namespace nebrix::platform::sdl {

std::vector<Mesh> WrappedPieces(const Mesh& quad, Vec2 offset) {
    if (quad.vertices.size() != 4) return {quad};
    auto wrap = [](float v) {
        v -= std::floor(v);
        return v >= 1.f ? 0.f : v;
    };
    float ox = wrap(offset.x), oy = wrap(offset.y);
    const Vec2 lo{quad.vertices[3].pos.x, quad.vertices[3].pos.y},
        hi{quad.vertices[1].pos.x, quad.vertices[1].pos.y};
    // Columns and rows of (screen lo, screen hi, uv lo, uv hi); v runs down the sprite.
    struct Span {
        float a, b, ua, ub;
    };
    std::vector<Span> cols, rows;
    float splitX = lo.x + (1 - ox) * (hi.x - lo.x);
    cols.push_back({lo.x, splitX, ox, 1});
    if (ox > 0) cols.push_back({splitX, hi.x, 0, ox});
    // Rows from the bottom: the sprite's v = 1 - oy sits at the bottom edge.
    float splitY = lo.y + (1 - oy) * (hi.y - lo.y);
    rows.push_back({lo.y, splitY, 0, 1 - oy});
    if (oy > 0) rows.push_back({splitY, hi.y, 1 - oy, 1});
    std::vector<Mesh> pieces;
    for (const Span& c : cols)
        for (const Span& r : rows) {
            if (c.b - c.a <= 0 || r.b - r.a <= 0) continue;
            Mesh m;
            m.AddQuad({c.a, r.a}, {c.b, r.b}, {c.ua, r.ua}, {c.ub, r.ub});
            pieces.push_back(std::move(m));
        }
    return pieces;
}

}  // namespace nebrix::platform::sdl
