/*
 * Loads the game's data tables and config from the given files, then cross-checks them with each
 * other and with the scenes, collecting violations instead of stopping at the first. Run holds the
 * state of one validation: the read steps fill the tables and the config, and the check steps look
 * rows up in them, so reading has to be complete before checking starts. A missing file is
 * reported once, by the read step, and rules that depend on a missing table mostly stay silent.
 * Stage geometry and soldier templates are passed on to ContentStageRules, which appends to the
 * same list.
 */
#include "tools/validator/ContentValidator.h"

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "framework/base/TextLines.h"
#include "framework/base/TextParse.h"
#include "game/data/AssetUtility.h"
#include "game/data/DRArmor.h"
#include "game/data/DRBullet.h"
#include "game/data/DRChapter.h"
#include "game/data/DRChariot.h"
#include "game/data/DRDestructibleObjectSound.h"
#include "game/data/DREngine.h"
#include "game/data/DREntity.h"
#include "game/data/DRMusic.h"
#include "game/data/DRPerson.h"
#include "game/data/DRScene.h"
#include "game/data/DRSound.h"
#include "game/data/DRThreeToOne.h"
#include "game/data/DRUIForm.h"
#include "game/data/DRUISound.h"
#include "game/data/DRWeapon.h"
#include "game/data/DataRowParser.h"
#include "tools/validator/ContentStageRules.h"

namespace Korvane {

namespace {

// How the rules below treat a reward's item type: 1 is what a stage drop must have, 3 makes
// ItemNum a weapon id, and 7 requires a negative ItemNum.
constexpr int kMoneyItem = 1;
constexpr int kWeaponItem = 3;
constexpr int kReloadSpeedItem = 7;
// Lies inside the range 80000 to 89999 that Marker treats as rewards. Besides the reward row it
// needs an entity row, even when its CanDrop value does not make it a drop.
constexpr int kHostageRewardId = 89999;
// CheckConfig compares the value of "Scene.Menu" with the text "1", so the two have to change
// together.
constexpr int kMenuSceneId = 1;

// Rows of one table in file order, and by id.
template <class T>
struct Table {
    std::string file;
    // Tells a missing table from an empty one. Lookups into a missing table are skipped, as its
    // absence is already reported; against an empty table each id is reported.
    bool present = false;
    std::vector<std::shared_ptr<T>> rows;
    // Points at the objects owned by rows. They live on the heap, so the pointers stay valid when
    // the vector grows, but a row must not be removed from one without the other.
    std::map<int, const T*> byId;
    bool Has(int id) const { return byId.count(id) != 0; }
};

struct ConfigEntry {
    std::string key;
    std::string value;
};

// Meant for one use: Go moves the collected violations out, and the tables are filled by
// appending, so a second call would not start from a clean state.
class Run {
public:
    explicit Run(const ContentFiles& files) : m_files(files) {}

    std::vector<ContentViolation> Go() {
        // The UIForm, Engine and Armor tables take part in no cross-check below; reading them
        // still finds lines that do not parse and ids used twice.
        Read(m_uiForm, "UIForm");
        Read(m_uiSound, "UISound");
        Read(m_entity, "Entity");
        Read(m_music, "Music");
        Read(m_scene, "Scene");
        Read(m_sound, "Sound");
        Read(m_propSound, "DestructibleObjectSound");
        Read(m_chariot, "Chariot");
        Read(m_engine, "Engine");
        Read(m_weapon, "Weapon");
        Read(m_armor, "Armor");
        Read(m_bullet, "Bullet");
        Read(m_person, "Person");
        Read(m_reward, "ThreeToOne");
        Read(m_chapter, "Chapter");
        ReadConfig();

        CheckReferences();
        CheckRequired();
        CheckDrops();
        CheckShop();
        CheckConfig();
        CheckValues();
        // Comes before CheckStages, which skips scenes that are not valid JSON because this rule
        // has already reported them.
        CheckMarkers();
        CheckAssets();
        CheckStages();
        return std::move(m_out);
    }

private:
    void Report(std::string rule, const std::string& file, std::string row, std::string column, std::string message) {
        m_out.push_back({std::move(rule), file, std::move(row), std::move(column), std::move(message)});
    }

    template <class T>
    void Read(Table<T>& table, std::string_view name) {
        table.file = AssetUtility::GetDataTableAsset(name, false);
        const std::string* text = m_files.Find(table.file);
        if (!text) {
            Report("file", table.file, "-", "-", fmt::format("the table \"{}\" is missing", name));
            return;
        }
        table.present = true;
        fw::TextLines lines(*text);
        std::string_view line;
        while (lines.Next(line)) {
            if (line.empty() || line.front() == '#') continue;
            auto row = std::make_shared<T>();
            // The failure details are fetched right after the row that failed, before another row
            // is parsed.
            if (!row->ParseDataRow(line, {})) {
                const auto& failure = DataRowParser::LastFailure();
                Report("parse", table.file, fmt::format("line {}", lines.LineNumber()), failure.column, failure.message);
                continue;  // the game stops at this line; the rest is still worth checking
            }
            // The first row with an id wins. A repeated one is reported and dropped, so later
            // rules judge a single row per id. The raw pointer taken here stays good when the
            // shared_ptr moves into rows.
            if (!table.byId.emplace(row->Id(), row.get()).second) {
                Report("duplicate", table.file, std::to_string(row->Id()), "Id",
                       fmt::format("the id is used again on line {}", lines.LineNumber()));
                continue;
            }
            table.rows.push_back(std::move(row));
        }
    }

    void ReadConfig() {
        m_configFile = AssetUtility::GetConfigAsset("DefaultConfig", false);
        const std::string* text = m_files.Find(m_configFile);
        if (!text) {
            Report("file", m_configFile, "-", "-", "the config \"DefaultConfig\" is missing");
            return;
        }
        fw::TextLines lines(*text);
        std::string_view line;
        std::vector<std::string_view> fields;
        while (lines.Next(line)) {
            if (line.empty() || line.front() == '#') continue;
            fw::TextParse::Split(line, '\t', "\"", fields);
            const std::string where = fmt::format("line {}", lines.LineNumber());
            // Fields count from 0: the key is field 1 and the value field 3, so a line needs four.
            // Three fields would end at index 2 and leave no value to read.
            if (fields.size() < 4) {
                Report("parse", m_configFile, where, "Value", fmt::format("the line has {} fields, the value is field 3", fields.size()));
                continue;
            }
            if (fields[1].empty()) {
                Report("parse", m_configFile, where, "Key", "the key is empty");
                continue;
            }
            // As in the tables, the first definition is kept and a repeated one is reported
            // without changing the value.
            if (m_config.count(std::string(fields[1]))) {
                Report("duplicate", m_configFile, std::string(fields[1]), "Key", fmt::format("the key is defined again on {}", where));
                continue;
            }
            // The fields are views that the next line replaces, so both containers get their own
            // strings. The map serves lookups by key, the vector keeps file order for the rules
            // that go through the entries.
            m_config.emplace(std::string(fields[1]), std::string(fields[3]));
            m_configOrder.push_back({std::string(fields[1]), std::string(fields[3])});
        }
    }

    // `id` must be a row of `target`; reported against `file`/`row`/`column` when it is not.
    template <class T>
    void Ref(const std::string& file, int row, std::string_view column, int id, const Table<T>& target, std::string_view what) {
        // There is no special case for 0: a column holding 0 needs a row 0 in the target unless
        // the caller filters it first.
        if (!target.present || target.Has(id)) return;
        Report("reference", file, std::to_string(row), std::string(column),
               fmt::format("{} {} is not a row of {}", what, id, TableName(target.file)));
    }
    static std::string TableName(const std::string& file) {
        // Without a slash the whole name is kept; "a/b/Scene.txt" becomes "Scene.txt".
        const std::size_t slash = file.find_last_of('/');
        return file.substr(slash == std::string::npos ? 0 : slash + 1);
    }

    void CheckReferences() {
        const auto& cf = m_chariot.file;
        for (const auto& r : m_chariot.rows) {
            Ref(cf, r->Id(), "WeaponId", r->WeaponId(), m_weapon, "weapon");
            Ref(cf, r->Id(), "DeadEffectId", r->DeadEffectId(), m_entity, "effect");
            Ref(cf, r->Id(), "BulletHitEffectId", r->BulletHitEffectId(), m_entity, "effect");
            Ref(cf, r->Id(), "ChariotHitEffectId", r->ChariotHitEffectId(), m_entity, "effect");
            Ref(cf, r->Id(), "DeadSoundId", r->DeadSoundId(), m_sound, "sound");
            Ref(cf, r->Id(), "BulletHitSoundId", r->BulletHitSoundId(), m_sound, "sound");
            Ref(cf, r->Id(), "ChariotHitSoundId", r->ChariotHitSoundId(), m_sound, "sound");
            // Cars, weapons, bullets and persons share their id with a row of the entity table, so
            // the row's own id is checked as a reference too.
            Ref(cf, r->Id(), "Id", r->Id(), m_entity, "car");
        }
        const auto& wf = m_weapon.file;
        for (const auto& r : m_weapon.rows) {
            Ref(wf, r->Id(), "BulletId", r->BulletId(), m_bullet, "bullet");
            Ref(wf, r->Id(), "FireEffectId", r->FireEffectId(), m_entity, "effect");
            Ref(wf, r->Id(), "FireSoundId", r->FireSoundId(), m_sound, "sound");
            Ref(wf, r->Id(), "ReloadSoundId", r->ReloadSoundId(), m_sound, "sound");
            Ref(wf, r->Id(), "Id", r->Id(), m_entity, "weapon");
        }
        const auto& bf = m_bullet.file;
        for (const auto& r : m_bullet.rows) {
            Ref(bf, r->Id(), "SplashEffectId", r->SplashEffectId(), m_entity, "effect");
            Ref(bf, r->Id(), "BrokenEffectId", r->BrokenEffectId(), m_entity, "effect");
            Ref(bf, r->Id(), "HitSoundId", r->HitSoundId(), m_sound, "sound");
            Ref(bf, r->Id(), "SplashSoundId", r->SplashSoundId(), m_sound, "sound");
            Ref(bf, r->Id(), "BrokenSoundId", r->BrokenSoundId(), m_sound, "sound");
            Ref(bf, r->Id(), "Id", r->Id(), m_entity, "bullet");
        }
        const auto& pf = m_person.file;
        for (const auto& r : m_person.rows) {
            Ref(pf, r->Id(), "BulletId", r->BulletId(), m_bullet, "bullet");
            Ref(pf, r->Id(), "FireEffectId", r->FireEffectId(), m_entity, "effect");
            Ref(pf, r->Id(), "DeadEffectId", r->DeadEffectId(), m_entity, "effect");
            Ref(pf, r->Id(), "BulletHitEffectId", r->BulletHitEffectId(), m_entity, "effect");
            Ref(pf, r->Id(), "ChariotHitEffectId", r->ChariotHitEffectId(), m_entity, "effect");
            Ref(pf, r->Id(), "FireSoundId", r->FireSoundId(), m_sound, "sound");
            Ref(pf, r->Id(), "DeadSoundId", r->DeadSoundId(), m_sound, "sound");
            Ref(pf, r->Id(), "BulletHitSoundId", r->BulletHitSoundId(), m_sound, "sound");
            Ref(pf, r->Id(), "ChariotHitSoundId", r->ChariotHitSoundId(), m_sound, "sound");
            Ref(pf, r->Id(), "Id", r->Id(), m_entity, "person");
        }
        // Levels of the cars that are for sale; type 0 marks cars outside the shop. Weapon rewards
        // are matched against these levels below.
        std::set<int> carLevels;
        for (const auto& r : m_chariot.rows)
            if (r->CharitType() != 0) carLevels.insert(r->CarLevel());
        const auto& tf = m_reward.file;
        for (const auto& r : m_reward.rows) {
            // Rewards that drop in stages (and the hostage reward) are shown as pickups.
            if (IsDrop(*r) || r->Id() == kHostageRewardId) Ref(tf, r->Id(), "Id", r->Id(), m_entity, "reward pickup");
            // The remaining tests read ItemNum as a weapon id, which holds for weapon rewards
            // alone.
            if (r->ItemType() != kWeaponItem) continue;
            int32_t weaponId = 0;
            if (!fw::TextParse::Int(r->ItemNum(), weaponId))
                Report("reference", tf, std::to_string(r->Id()), "ItemNum", fmt::format("weapon reward '{}' is not a weapon id", r->ItemNum()));
            else
                Ref(tf, r->Id(), "ItemNum", weaponId, m_weapon, "weapon");
            // The table must be present here: without it carLevels is empty and each weapon reward
            // would be reported for a level nobody can judge.
            if (m_chariot.present && !carLevels.count(r->CarLevel()))
                Report("reference", tf, std::to_string(r->Id()), "CarLevel",
                       fmt::format("no shop car has level {}, so the weapon is never offered", r->CarLevel()));
        }
        // SceneString is the name of a config key, not a scene id. Whether the value behind a
        // scene key names a real scene is tested in CheckConfig.
        for (const auto& r : m_chapter.rows)
            if (m_config.find(r->SceneString()) == m_config.end())
                Report("reference", m_chapter.file, std::to_string(r->Id()), "SceneString",
                       fmt::format("\"{}\" is not a key of DefaultConfig", r->SceneString()));
        // Music ids of 0 or less are let through as "no music", unlike the other reference
        // columns.
        for (const auto& r : m_scene.rows)
            if (r->BackgroundMusicId() > 0) Ref(m_scene.file, r->Id(), "BackgroundMusicId", r->BackgroundMusicId(), m_music, "music");
    }

    // CanDrop 1 and 2 count as drops, 0 and 3 do not. CheckReferences and CheckDrops both rely on
    // this test, so they agree on which rewards appear as pickups.
    static bool IsDrop(const DRThreeToOne& r) { return r.CanDrop() != 0 && r.CanDrop() != 3; }

    void CheckRequired() {
        // Generic over the table because each has its own row type. A missing table is passed
        // over, otherwise it would add a report for each id on top of the one from Read.
        auto need = [&](const auto& table, int id, std::string_view why) {
            if (table.present && !table.Has(id))
                Report("required", table.file, std::to_string(id), "Id", fmt::format("row {} is required: {}", id, why));
        };
        need(m_reward, kHostageRewardId, "the hostage rescue reward");
        need(m_sound, 30001, "engine start");
        need(m_sound, 30002, "engine running");
        need(m_sound, 30003, "button click");
        need(m_sound, 30004, "money pickup");
        need(m_sound, 30006, "failure window");
        need(m_sound, 30007, "reward card");
        need(m_propSound, 30005, "breaking wood");
        need(m_scene, kMenuSceneId, "the menu hub");
        need(m_chariot, 10001, "the start car");
        need(m_chariot, 10010, "the gift car");
    }

    void CheckDrops() {
        if (!m_reward.present) return;
        // Two separate rules: each drop must be money, and at least one money drop must exist. A
        // table whose drops are all of other types breaks both.
        bool anyMoneyDrop = false;
        for (const auto& r : m_reward.rows) {
            if (!IsDrop(*r)) continue;
            if (r->ItemType() == kMoneyItem) {
                anyMoneyDrop = true;
            } else {
                Report("drop", m_reward.file, std::to_string(r->Id()), "CanDrop",
                       fmt::format("only money pays when picked up, but this drop has item type {}", r->ItemType()));
            }
        }
        if (!anyMoneyDrop)
            Report("drop", m_reward.file, "-", "CanDrop", "no money row drops in stages (CanDrop 1 or 2)");
    }

    void CheckShop() {
        if (!m_chariot.present) return;
        std::map<int, std::vector<const DRChariot*>> byType;
        int lastType = 0;
        // Cars of type 0 are not for sale and may stand anywhere between the shop rows.
        for (const auto& r : m_chariot.rows) {
            if (r->CharitType() == 0) continue;
            if (r->CharitType() < lastType)
                Report("shop", m_chariot.file, std::to_string(r->Id()), "CharitType",
                       fmt::format("shop type {} comes after type {}: shop rows must be ordered by type", r->CharitType(), lastType));
            // Keeping the highest type so far makes each late row show up. For types 1, 3, 2, 2
            // both rows of type 2 are reported, because the mark stays at 3 instead of dropping to
            // 2.
            lastType = std::max(lastType, r->CharitType());
            byType[r->CharitType()].push_back(r.get());
        }
        int expected = 1;
        // The map walks the types in ascending order whatever the file order, so this loop tests
        // for gaps alone; wrong order was reported above.
        for (const auto& [type, cars] : byType) {
            if (type != expected)
                Report("shop", m_chariot.file, std::to_string(cars.front()->Id()), "CharitType",
                       fmt::format("shop types must run 1, 2, ... without gaps: found {} where {} belongs", type, expected));
            // Continuing from the type found, not the one expected, gives one report per gap: with
            // types 1, 3, 4 the 3 is reported where 2 belongs, and 4 then passes.
            expected = type + 1;
            if (cars.size() != 3) {
                Report("shop", m_chariot.file, std::to_string(cars.front()->Id()), "CharitType",
                       fmt::format("shop type {} has {} cars; the garage shows exactly three", type, cars.size()));
                // Without exactly three cars the cards cannot be matched to levels, and the loop
                // below would index past the end of a shorter list.
                continue;
            }
            // Cards follow file order, so the three rows of a type must stand as level 1, 2, 3;
            // the order 1, 3, 2 gives two reports.
            for (int i = 0; i < 3; ++i)
                if (cars[static_cast<std::size_t>(i)]->CarLevel() != i + 1)
                    Report("shop", m_chariot.file, std::to_string(cars[static_cast<std::size_t>(i)]->Id()), "CarLevel",
                           fmt::format("card {} of shop type {} must be level {}", i + 1, type, i + 1));
        }
        // A car without a row is left alone here, since CheckRequired already reports it.
        auto shopCar = [&](int id, std::string_view why) {
            auto it = m_chariot.byId.find(id);
            if (it != m_chariot.byId.end() && it->second->CharitType() == 0)
                Report("shop", m_chariot.file, std::to_string(id), "CharitType", fmt::format("car {} must be a shop car: {}", id, why));
        };
        shopCar(10001, "it is the start car");
        shopCar(10010, "it is the gift car");
        auto start = m_chariot.byId.find(10001);
        if (start != m_chariot.byId.end() && start->second->WeaponId() != 30001)
            Report("shop", m_chariot.file, "10001", "WeaponId",
                   fmt::format("the start car must carry weapon 30001, not {}", start->second->WeaponId()));
    }

    void CheckConfig() {
        // ReadConfig has reported a missing config; going on would add a misleading report about
        // the key "Scene.Menu".
        if (m_configFile.empty() || !m_files.Find(m_configFile)) return;
        auto menu = m_config.find("Scene.Menu");
        if (menu == m_config.end())
            Report("config", m_configFile, "Scene.Menu", "Value", "the key \"Scene.Menu\" is missing");
        else if (menu->second != "1")
            Report("config", m_configFile, "Scene.Menu", "Value", fmt::format("must be 1 (the menu hub), not '{}'", menu->second));
        // "Scene.Menu" passes through this loop as well, so its value must also parse and name a
        // row of the scene table.
        for (const auto& entry : m_configOrder) {
            if (!entry.key.starts_with("Scene.")) continue;
            int32_t sceneId = 0;
            if (!fw::TextParse::Int(entry.value, sceneId))
                Report("config", m_configFile, entry.key, "Value", fmt::format("'{}' is not a scene id", entry.value));
            else if (m_scene.present && !m_scene.Has(sceneId))
                Report("config", m_configFile, entry.key, "Value", fmt::format("scene {} is not a row of Scene.txt", sceneId));
        }
    }

    void CheckValues() {
        for (const auto& r : m_reward.rows) {
            float amount = 0.f;
            // Applies to each reward type, so a weapon reward whose ItemNum is plain text is
            // reported here as well as by the reference rule.
            if (!fw::TextParse::Float(r->ItemNum(), amount)) {
                Report("value", m_reward.file, std::to_string(r->Id()), "ItemNum", fmt::format("'{}' is not a number", r->ItemNum()));
                continue;
            }
            // 0 is reported too, as it would change nothing.
            if (r->ItemType() == kReloadSpeedItem && amount >= 0.f)
                Report("value", m_reward.file, std::to_string(r->Id()), "ItemNum",
                       fmt::format("a reload reward must be negative to reload faster, not {}", r->ItemNum()));
        }
        // Several bullets have one step fewer between them than their count. A fan of 30 degrees
        // with 4 bullets gives 3 steps of 10 and passes; with 5 bullets 30 % 4 leaves 2 and is
        // reported. The BulletCount > 1 test also keeps the divisor from being 0.
        for (const auto& r : m_weapon.rows)
            if (r->FanDiffusion() != 0 && r->BulletCount() > 1 && r->FanDiffusion() % (r->BulletCount() - 1) != 0)
                Report("value", m_weapon.file, std::to_string(r->Id()), "FanDiffusion",
                       fmt::format("{} degrees do not split into whole steps between {} bullets", r->FanDiffusion(), r->BulletCount()));
        // A chapter row's id is derived from its map, chapter and stage numbers; the stored id
        // must equal the one MakeId builds from the same row.
        for (const auto& r : m_chapter.rows)
            if (DRChapter::MakeId(r->MapID(), r->ChapterID(), r->StageID()) != r->Id())
                Report("value", m_chapter.file, std::to_string(r->Id()), "Id",
                       fmt::format("map {}, chapter {}, stage {} make id {}", r->MapID(), r->ChapterID(), r->StageID(),
                                   DRChapter::MakeId(r->MapID(), r->ChapterID(), r->StageID())));
    }

    // Spawn markers and the type ids scene components name.
    void CheckMarkers() {
        for (const auto& scene : m_scene.rows) {
            const std::string file = AssetUtility::GetSceneAsset(scene->AssetName());
            const std::string* text = m_files.Find(file);
            if (!text) continue;  // scenes are authored one by one; only the present ones are checked
            // Parsing without exceptions turns broken text into a discarded value, so one bad
            // scene is reported and the others are still checked.
            nlohmann::json doc = nlohmann::json::parse(*text, nullptr, false);
            if (doc.is_discarded() || !doc.is_object()) {
                Report("marker", file, "-", "-", "the scene is not valid JSON");
                continue;
            }
            if (doc.contains("objects") && doc["objects"].is_array())
                for (const auto& object : doc["objects"]) Walk(file, object);
        }
    }

    // Goes down the children recursively, so markers are found at any depth. Positions play no
    // part here; that is left to the stage rules.
    void Walk(const std::string& file, const nlohmann::json& object) {
        if (!object.is_object()) return;
        const std::string where = fmt::format("object {} '{}'", object.value("id", 0), object.value("name", std::string()));
        if (object.contains("components") && object["components"].is_array()) {
            for (const auto& c : object["components"]) {
                if (!c.is_object()) continue;
                const std::string type = c.value("type", std::string());
                // A marker without an integer ID counts as 0, which lies in no spawn range and is
                // therefore reported.
                if (type == "ProduceModel") Marker(file, where, IntField(c, "ID", 0));
                if (type == "HostageRoom") {
                    // The fallback ids stand in when the component leaves the field out, so they
                    // are checked against the tables just like written ones.
                    for (int id : IntList(c, "neutralID", {60003}))
                        MarkerRef(file, where, "HostageRoom.neutralID", id, m_person, "person");
                    for (int id : IntList(c, "enemyID", {60001})) MarkerRef(file, where, "HostageRoom.enemyID", id, m_person, "person");
                }
                if (type == "BombingArea") MarkerRef(file, where, "BombingArea.BulletID", IntField(c, "BulletID", 50009), m_bullet, "bullet");
            }
        }
        if (object.contains("children") && object["children"].is_array())
            for (const auto& child : object["children"]) Walk(file, child);
    }

    template <class T>
    void MarkerRef(const std::string& file, const std::string& where, std::string_view column, int id, const Table<T>& target,
             std::string_view what) {
        if (!target.present || target.Has(id)) return;
        Report("marker", file, where, std::string(column), fmt::format("{} {} is not a row of {}", what, id, TableName(target.file)));
    }

    // The id's range decides which table must know it. Ids from 90001 to 99999 have no table of
    // their own, so the entity row is their single test.
    void Marker(const std::string& file, const std::string& where, int id) {
        const std::string column = "ProduceModel.ID";
        // One report per marker: its own table first, then the entity row it is shown from.
        const std::size_t before = m_out.size();
        if (id >= 60000 && id <= 69999) {
            MarkerRef(file, where, column, id, m_person, "person");
        } else if (id >= 10000 && id <= 19999) {
            MarkerRef(file, where, column, id, m_chariot, "car");
        } else if (id >= 80000 && id <= 89999) {
            MarkerRef(file, where, column, id, m_reward, "reward");
        } else if (id == 90000) {
            // Split off from the key range to give a clearer message than "in no spawn range"; it
            // returns because a second report would add nothing.
            Report("marker", file, where, column, "90000 is the laser's type id; keys start at 90001");
            return;
        } else if (id >= 90001 && id <= 99999) {
            // keys are shown by their entity row only
        } else {
            Report("marker", file, where, column, fmt::format("{} is in no spawn range, so nothing appears", id));
            return;
        }
        // An unchanged count means the first lookup found its row or had no table to search. An id
        // such as 60001 missing from both Person and Entity thus gives one report, not two.
        if (m_out.size() == before) MarkerRef(file, where, column, id, m_entity, "entity");
    }

    static int IntField(const nlohmann::json& c, const char* name, int fallback) {
        return c.contains(name) && c[name].is_number_integer() ? c[name].get<int>() : fallback;
    }
    // A missing or non-array field gives the fallback, but an empty array gives an empty list and
    // so nothing to check. Entries that are not integers are left out.
    static std::vector<int> IntList(const nlohmann::json& c, const char* name, std::vector<int> fallback) {
        if (!c.contains(name) || !c[name].is_array()) return fallback;
        std::vector<int> ids;
        for (const auto& v : c[name])
            if (v.is_number_integer()) ids.push_back(v.get<int>());
        return ids;
    }

    // The winnability rules of every stage scene a scene key names (rest keys hold "Rest"), and
    // the shot of every soldier.
    void CheckStages() {
        // Several keys may lead to one scene; each file is checked once, under the first key in
        // config order, which also decides between rest and fight rules.
        std::set<std::string> done;
        for (const auto& entry : m_configOrder) {
            int32_t sceneId = 0;
            // Values that are not numbers were reported by CheckConfig, and the menu is not a
            // stage, so both are skipped.
            if (!entry.key.starts_with("Scene.") || entry.key == "Scene.Menu" || !fw::TextParse::Int(entry.value, sceneId))
                continue;
            auto row = m_scene.byId.find(sceneId);
            if (row == m_scene.byId.end()) continue;
            const std::string file = AssetUtility::GetSceneAsset(row->second->AssetName());
            const std::string* text = m_files.Find(file);
            // The order matters: a file is marked as done after its text was found, and a scene
            // not yet written is passed over without a report.
            if (!text || !done.insert(file).second) continue;
            const nlohmann::json doc = nlohmann::json::parse(*text, nullptr, false);
            if (!doc.is_object()) continue;  // reported by the marker rule
            if (entry.key.find("Rest") != std::string::npos) {
                ContentStageRules::CheckRest(file, doc, m_out);
            } else {
                ContentStageRules::CheckFight(file, doc, [this](int id) {
                    // A unit that must die is a known car or a known person whose type is not 2.
                    // An id missing from its table counts as no enemy, so recording it is reported
                    // by the producer rule.
                    if (id >= 10000 && id <= 19999) return m_chariot.Has(id);
                    auto person = m_person.byId.find(id);
                    return id >= 60000 && id <= 69999 && person != m_person.byId.end() && person->second->PersonType() != 2;
                }, m_out);
            }
        }
        for (const auto& person : m_person.rows) {
            if (person->PersonType() == 2) continue;  // hostages never shoot
            // The person's entity row names the template to search. Several persons may share one
            // template, and each then gets its own report.
            auto entity = m_entity.byId.find(person->Id());
            if (entity == m_entity.byId.end()) continue;  // reported as a missing reference
            ContentStageRules::CheckSoldier(m_files, AssetUtility::GetEntityAsset(entity->second->AssetName()), m_person.file,
                                            std::to_string(person->Id()), m_out);
        }
    }

    // Audio the tables name must be among the files the synthesiser makes.
    void CheckAssets() {
        const auto& made = m_files.SoundFiles();
        // No list was given, so there is nothing to compare with. A list that was given but is
        // empty does not stop here, and each sound row is then reported.
        if (!made) return;
        const std::size_t root = AssetUtility::SourcesPath.size();
        auto check = [&](const std::string& file, int id, const std::string& assetName) {
            // The list names files below the sources folder, such as "Sounds/engine_start.ogg", so
            // that folder's path is cut from the front of the asset name before the lookup.
            const std::string generated = assetName.substr(root);
            if (!made->count(generated))
                Report("asset", file, std::to_string(id), "AssetName", fmt::format("'{}' is not made by the sound list", generated));
        };
        for (const auto& r : m_sound.rows) check(m_sound.file, r->Id(), AssetUtility::GetSoundAsset(r->AssetName()));
        for (const auto& r : m_propSound.rows) check(m_propSound.file, r->Id(), AssetUtility::GetSoundAsset(r->AssetName()));
        for (const auto& r : m_music.rows) check(m_music.file, r->Id(), AssetUtility::GetMusicAsset(r->AssetName()));
        for (const auto& r : m_uiSound.rows) check(m_uiSound.file, r->Id(), AssetUtility::GetUISoundAsset(r->AssetName()));
    }

    // Held by reference, so the files must outlive the run; texts are looked up here again for
    // scenes and templates after the tables were read.
    const ContentFiles& m_files;
    std::vector<ContentViolation> m_out;
    Table<DRUIForm> m_uiForm;
    Table<DRUISound> m_uiSound;
    Table<DREntity> m_entity;
    Table<DRMusic> m_music;
    Table<DRScene> m_scene;
    Table<DRSound> m_sound;
    Table<DRDestructibleObjectSound> m_propSound;
    Table<DRChariot> m_chariot;
    Table<DREngine> m_engine;
    Table<DRWeapon> m_weapon;
    Table<DRArmor> m_armor;
    Table<DRBullet> m_bullet;
    Table<DRPerson> m_person;
    Table<DRThreeToOne> m_reward;
    Table<DRChapter> m_chapter;
    std::string m_configFile;
    // The transparent comparison allows lookups with string views and literals without building a
    // string first.
    std::map<std::string, std::string, std::less<>> m_config;
    std::vector<ConfigEntry> m_configOrder;
};

}  // namespace

// A fresh Run for each call keeps results of different file sets apart.
std::vector<ContentViolation> ContentValidator::Validate(const ContentFiles& files) { return Run(files).Go(); }

}  // namespace Korvane
