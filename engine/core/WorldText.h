#pragma once
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Renderer.h"

namespace eng {

class Reflector;

enum class TextAnchor { Center, Left, Right };

/// A text label in the world (damage numbers, awards), drawn with the built-in bitmap font.
/// `characterSize` is the height of a capital letter in metres. With `faceCamera` the label
/// turns to the camera; otherwise it lies in the object's x/y plane.
class WorldText final : public Renderer {
public:
    WorldText() : Renderer(Kind::Text) { castShadows = false; }

    std::string text;
    float characterSize = 0.5f;  ///< [Units: m]
    Color color = Color::White();
    TextAnchor anchor = TextAnchor::Center;
    bool faceCamera = true;

    static void Reflect(Reflector& r);
};

}  // namespace eng
