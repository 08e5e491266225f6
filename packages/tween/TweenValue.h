#pragma once

#include "engine/core/Color.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

namespace pkg {

/// Up to four floats a value tween blends component-wise.
struct TweenChannels {
    float v[4] = {};
};

/// How a value type maps onto channels. Specialised for the types value tweens support.
template <class V>
struct TweenValueTraits;

template <>
struct TweenValueTraits<float> {
    static constexpr int kCount = 1;
    static TweenChannels Pack(float x) { return {{x, 0, 0, 0}}; }
    static float Unpack(const TweenChannels& c) { return c.v[0]; }
};

template <>
struct TweenValueTraits<eng::Vector2> {
    static constexpr int kCount = 2;
    static TweenChannels Pack(eng::Vector2 p) { return {{p.x, p.y, 0, 0}}; }
    static eng::Vector2 Unpack(const TweenChannels& c) { return {c.v[0], c.v[1]}; }
};

template <>
struct TweenValueTraits<eng::Vector3> {
    static constexpr int kCount = 3;
    static TweenChannels Pack(eng::Vector3 p) { return {{p.x, p.y, p.z, 0}}; }
    static eng::Vector3 Unpack(const TweenChannels& c) { return {c.v[0], c.v[1], c.v[2]}; }
};

template <>
struct TweenValueTraits<eng::Color> {
    static constexpr int kCount = 4;
    static TweenChannels Pack(eng::Color c) { return {{c.r, c.g, c.b, c.a}}; }
    static eng::Color Unpack(const TweenChannels& c) { return {c.v[0], c.v[1], c.v[2], c.v[3]}; }
};

}  // namespace pkg
