/*
 * Recolours a mesh by height, working in 8-bit steps, and reports its two colours as hex.
 */
#include "screens/NGradient.h"

#include "platform/Describer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

namespace nebrix {

namespace {

// Clamping comes first, so the result stays in 0..255; 0.5 becomes 127.5 and rounds to 128.
int Byte(float v) {
    return static_cast<int>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f));
}

// The cast drops the fraction towards `from`: 0 to 1 at t = 0.5 gives 127 / 255, while 1 to 0
// gives 128 / 255.
float Mix8(float from, float to, float t) {
    int a = Byte(from), b = Byte(to);
    // Truncated like an 8-bit colour lerp, so both ends come out exactly.
    return static_cast<float>(a + static_cast<int>(static_cast<float>(b - a) * t)) / 255.f;
}

}  // namespace

platform::Color NGradient::Blend(platform::Color bottom, platform::Color top, float t) {
    t = std::clamp(t, 0.f, 1.f);
    return {Mix8(bottom.r, top.r, t), Mix8(bottom.g, top.g, t), Mix8(bottom.b, top.b, t),
            Mix8(bottom.a, top.a, t)};
}

void NGradient::ModifyMesh(std::vector<platform::UIVertex>& vertices) const {
    if (vertices.empty()) return;
    auto [lo, hi] =
        std::minmax_element(vertices.begin(), vertices.end(),
                            [](const platform::UIVertex& a, const platform::UIVertex& b) {
                                return a.position.y < b.position.y;
                            });
    // Heights are relative to this mesh's own vertices: with y from 10 to 30, a vertex at 15 gets
    // t = 0.25.
    float lowest = lo->position.y, span = hi->position.y - lowest;
    for (platform::UIVertex& v : vertices) {
        // All at one height: the bottom colour.
        float t = span > 0 ? (v.position.y - lowest) / span : 0.f;
        v.color = Blend(bottomColor, topColor, t);
    }
}

void NGradient::Describe(platform::Describer& d) {
    auto hex = [](platform::Color c) {
        // "#" and eight digits with the closing null need 10 of the 16 bytes.
        char buf[16];
        std::snprintf(buf, sizeof buf, "#%02X%02X%02X%02X", Byte(c.r), Byte(c.g), Byte(c.b),
                      Byte(c.a));
        return std::string(buf);
    };
    d.Value("topColor", hex(topColor));
    d.Value("bottomColor", hex(bottomColor));
    NEBRIX_DESCRIBE(d, enabled);
}

}  // namespace nebrix
