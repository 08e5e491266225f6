#pragma once
// Fills the entity pools at stage start, so the fight loads and instantiates nothing.
//
// How this works: the producer's markers say which units come and how many (every phase,
// batch and repeat); the tables say what each of them shows while it fights: its weapon,
// the bullets that weapon can have in the air at once (flight time over the shot interval,
// times the shots per volley), the muzzle flashes alive at once (each stays 3 s), and the
// hit, splash and death effects, and the rewards the dead drop. The player's weapon adds its own bullets and flashes, and
// the hits they cause on the enemies. A group asked for more than its capacity gets its share
// of the capacity, type by type: more would only go again at the pool's periodic release.
// The sounds all of them play (shots, hits, rams, deaths) are loaded into the asset cache too,
// so the first of each in the fight reads no file.

#include <initializer_list>
#include <map>
#include <set>
#include <string>
#include <tuple>

#include "framework/entity/EntityLogicType.h"

namespace Korvane {

class EntityProducer;

class StagePreload {
public:
    /// Counts what the stage will show: the producer's units and the player's weapon.
    void AddProducer(const EntityProducer& producer);
    void AddPlayerWeapon(int weaponId);
    /// Asks the entity manager for the idle instances (they arrive in a later update).
    void Preload() const;

private:
    /// (group, logic class name, type id)
    using Key = std::tuple<std::string, std::string, int>;
    struct Wish {
        fw::EntityLogicType logic;
        int count = 0;
    };

    void AddEnemyChariot(int typeId, int count);
    void AddEnemyPerson(int typeId, int count);
    /// A weapon's bullets and flashes for `weapons` weapons firing every `interval` seconds.
    void AddFire(int bulletId, int shots, float interval, float range, int fireEffectId, int weapons);
    /// The effects shown on the units of a type: rammed and dying (their hit effects: see All).
    void AddUnitEffects(int bulletHitEffectId, int chariotHitEffectId, int deadEffectId, int count);
    /// Every wish, the enemies' hit effects included.
    std::map<Key, Wish> All() const;
    void Want(const std::string& group, const fw::EntityLogicType& logic, int typeId, int count);
    void Hear(std::initializer_list<int> soundIds);
    void PreloadSounds() const;

    std::map<Key, Wish> m_wanted;
    /// The player's shot interval: how often its hits show the enemies' hit effects.
    float m_playerInterval = 0.f;
    std::set<int> m_enemyHitEffects;
    /// Rows of the "Sound" table.
    std::set<int> m_sounds;
};

}  // namespace Korvane
