// Small value types of the canvas: vectors, colours and the 2D affine transform used for drawing
// and hit tests. Angles are degrees, y points up, the canvas origin is its centre.
#pragma once

#include <cmath>

namespace nebrix::platform {

struct Vec2 {
    float x = 0, y = 0;
};

struct Vec3 {
    float x = 0, y = 0, z = 0;
    friend Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    friend Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
    friend Vec3 operator*(Vec3 a, float k) { return {a.x * k, a.y * k, a.z * k}; }
    friend bool operator==(Vec3 a, Vec3 b) { return a.x == b.x && a.y == b.y && a.z == b.z; }
    static Vec3 One() { return {1, 1, 1}; }
};

inline Vec3 Lerp(Vec3 a, Vec3 b, float t) {
    return a + (b - a) * t;
}
inline float Lerp(float a, float b, float t) {
    return a + (b - a) * t;
}

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    friend bool operator==(Color p, Color q) {
        return p.r == q.r && p.g == q.g && p.b == q.b && p.a == q.a;
    }
    static Color White() { return {1, 1, 1, 1}; }
    static Color Rgb255(int r, int g, int b, int a = 255) {
        return {r / 255.f, g / 255.f, b / 255.f, a / 255.f};
    }
};

constexpr float kDegToRad = 3.14159265358979323846f / 180.f;

// Most parts are not turned or tilted: cos(±0) is exactly 1 and sin(±0) exactly ±0, so these
// give the library's own values without the call.
inline float CosRad(float r) {
    return r == 0 ? 1.f : std::cos(r);
}
inline float SinRad(float r) {
    return r == 0 ? r : std::sin(r);
}

// Maps local (x, y) to parent space: p' = M * p + t.
struct Affine2 {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static Affine2 Make(Vec3 pos, float angleDeg, float sx, float sy) {
        float r = angleDeg * kDegToRad, cs = CosRad(r), sn = SinRad(r);
        return {cs * sx, sn * sx, -sn * sy, cs * sy, pos.x, pos.y};
    }
    Affine2 operator*(const Affine2& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    Vec2 Apply(float x, float y) const { return {a * x + c * y + tx, b * x + d * y + ty}; }
    Affine2 Inverse() const {
        float det = a * d - b * c;
        if (std::fabs(det) < 1e-12f) return {};
        float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
        return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
    }
    float ScaleX() const { return std::sqrt(a * a + b * b); }
    float ScaleY() const { return std::sqrt(c * c + d * d); }
    float AngleDeg() const { return std::atan2(b, a) / kDegToRad; }
};

}  // namespace nebrix::platform
