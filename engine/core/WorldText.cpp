/*
 * Registers the label's five fields by name after the base Renderer's own; the anchor goes through
 * a table that pairs strings with enum values.
 */
#include "engine/core/WorldText.h"

#include "engine/core/ComponentRegistry.h"

namespace eng {

void WorldText::Reflect(Reflector& r) {
    r.Base<Renderer>()
        .Field("text", &WorldText::text)
        .Field("characterSize", &WorldText::characterSize)
        .Field("color", &WorldText::color)
        .EnumField("anchor", &WorldText::anchor,
                   {{"Center", TextAnchor::Center}, {"Left", TextAnchor::Left}, {"Right", TextAnchor::Right}})
        .Field("faceCamera", &WorldText::faceCamera);
}

}  // namespace eng
