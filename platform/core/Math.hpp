/*
 * Provides small value types and free functions for positions, colours, rectangles and angles,
 * with no shared state. Angles are given in degrees, and rotate() converts to radians itself. A
 * Vec2 turns into a Vec3 with z = 0 where one is needed, and xy() goes back by dropping z. The
 * vector and colour forms of lerp() apply the float form to each component.
 */
#pragma once

#include <cmath>

namespace cc {

inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kDegToRad = kPi / 180.0f;
inline constexpr float kRadToDeg = 180.0f / kPi;

struct Vec2 {
    float x = 0, y = 0;

    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}

    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2& operator+=(Vec2 o) { return *this = *this + o; }
    [[nodiscard]] float length() const { return std::sqrt(x * x + y * y); }
};

struct Vec3 {
    float x = 0, y = 0, z = 0;

    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    // Not explicit, so a Vec2 can be passed straight to distance() or added to a Vec3.
    constexpr Vec3(Vec2 v, float z_ = 0) : x(v.x), y(v.y), z(z_) {}

    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vec3 operator-() const { return {-x, -y, -z}; }
    constexpr Vec3& operator+=(Vec3 o) { return *this = *this + o; }
    constexpr Vec3& operator-=(Vec3 o) { return *this = *this - o; }
    [[nodiscard]] constexpr Vec2 xy() const { return {x, y}; }
    // Avoiding the square root keeps this constexpr for operator==, whose limit of 1e-10 on the
    // squared length means about 1e-5 in distance.
    [[nodiscard]] constexpr float sqrMagnitude() const { return x * x + y * y + z * z; }
    [[nodiscard]] float length() const { return std::sqrt(sqrMagnitude()); }

    // Positions compare equal within a tiny tolerance; code that latches on
    // "has it moved" relies on this rather than on bitwise equality.
    friend constexpr bool operator==(Vec3 a, Vec3 b) { return (a - b).sqrMagnitude() < 1e-10f; }
};

[[nodiscard]] inline float distance(Vec3 a, Vec3 b) {
    return (a - b).length();
}
[[nodiscard]] constexpr Vec3 scaleBy(Vec3 a, Vec3 b) {
    return {a.x * b.x, a.y * b.y, a.z * b.z};
}
[[nodiscard]] constexpr float lerp(float a, float b, float t) {
    // t is not limited to 0..1: lerp(10, 20, 1.5) gives 25. Use clamp01() first where overshoot is
    // unwanted.
    return a + (b - a) * t;
}
[[nodiscard]] constexpr Vec3 lerp(Vec3 a, Vec3 b, float t) {
    return {lerp(a.x, b.x, t), lerp(a.y, b.y, t), lerp(a.z, b.z, t)};
}
[[nodiscard]] constexpr float clamp01(float v) {
    // NaN fails both tests and comes back unchanged.
    return v < 0 ? 0 : (v > 1 ? 1 : v);
}

// Rotates (x, y) counter-clockwise by the given angle in degrees.
[[nodiscard]] inline Vec2 rotate(Vec2 v, float degrees) {
    const float r = degrees * kDegToRad;
    const float c = std::cos(r), s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

// Wraps an angle into (-180, 180].
[[nodiscard]] inline float normalizeAngle(float degrees) {
    // fmod keeps the sign of its input and leaves a value between -360 and 360, so one correction
    // is enough: 270 becomes -90, and -180 becomes 180.
    float a = std::fmod(degrees, 360.0f);
    if (a <= -180.0f) a += 360.0f;
    if (a > 180.0f) a -= 360.0f;
    return a;
}

struct Color {
    float r = 1, g = 1, b = 1, a = 1;

    friend constexpr bool operator==(const Color&, const Color&) = default;
};

[[nodiscard]] constexpr Color lerp(Color a, Color b, float t) {
    return {lerp(a.r, b.r, t), lerp(a.g, b.g, t), lerp(a.b, b.b, t), lerp(a.a, b.a, t)};
}

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;

    [[nodiscard]] constexpr bool contains(Vec2 p) const {
        // Edges count as inside, so two rectangles that share a border both contain a point on it.
        return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
    }
    [[nodiscard]] constexpr Vec2 center() const { return {x + width / 2, y + height / 2}; }
    friend constexpr bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace cc
