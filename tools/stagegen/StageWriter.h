#pragma once
// Turns one stage blueprint of a stage list into a scene document ("scene/1").
//
// A blueprint names its theme (materials, sun, sky and fog shared by a map's stages), the
// arena's inner size (walls on "Obstacles" close it, centred on the origin), the player's
// spawn pose, rocks that give cover, and its waves: each wave a birth time and its spawns (a
// type id, a pose, repeats, whether the stage waits for it, and an optional patrol route).
// Every wave goes into the single batch of the producer's single phase — the stage ends when
// that batch does — with the birth times spacing the waves. Ground, walls and rocks are the
// navigation mesh's sources (ground walkable, the rest not). `objects` are placed as given,
// with their ids moved clear of the generated ones, for templates such as level objects;
// `placed` holds groups of them from placement files, each group in its own id range.
// Rest stages (`"rest": true`) get the camp backdrop only: no walls, no producer.
// A theme may also name a far "outside" plane (sand, sea), a "rockModel" that gives rocks
// their look while the box keeps the collider, and "decor" models scattered by stage name.

#include <string>

#include <nlohmann/json.hpp>

namespace korvane_stagegen {

class StageWriter {
public:
    /// The scene for `stage` with the themes of the list; false with `error` (naming the stage
    /// and the field) when the blueprint is malformed.
    static bool Write(const nlohmann::json& themes, const nlohmann::json& stage, nlohmann::ordered_json& scene,
                      std::string& error);
};

}  // namespace korvane_stagegen
