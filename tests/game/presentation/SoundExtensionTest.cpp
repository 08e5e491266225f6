// The sound rules on a real sound manager over the headless device: rows become play
// requests with the row's parameters, one music track at a time with fades, missing rows and
// groups warn and play nothing, and group choices are stored at once.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/assets/AssetCache.h"
#include "engine/assets/MemoryAssetSource.h"
#include "engine/audio/AudioAssets.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullSoundDevice.h"
#include "engine/audio/SoundSource.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "framework/base/FrameworkRoot.h"
#include "framework/datatable/DataTableComponent.h"
#include "framework/entity/EntityComponent.h"
#include "framework/entity/EntityLogic.h"
#include "framework/event/EventComponent.h"
#include "framework/log/LogCapture.h"
#include "framework/resource/ResourceComponent.h"
#include "framework/setting/SettingComponent.h"
#include "framework/setting/SettingStore.h"
#include "framework/sound/SoundAgent.h"
#include "framework/sound/SoundComponent.h"
#include "game/data/DRDestructibleObjectSound.h"
#include "game/data/DRMusic.h"
#include "game/data/DRSound.h"
#include "game/data/DRUISound.h"
#include "game/data/DataRowTypes.h"
#include "game/presentation/PlaySound.h"
#include "game/presentation/SoundExtension.h"

namespace {

using Korvane::SoundExtension;
using Kind = eng::NullSoundDevice::Event::Kind;
using Lines = std::vector<std::string>;

// Tab-separated rows whose first column is empty; a line that starts with # is a heading. Row
// 30002 reads as priority 20, looping, volume 0.7, spatial blend 0 and distance 50.
constexpr const char* SoundTable =
    "#\tId\tRemark\tAssetName\tPriority\tLoop\tVolume\tSpatialBlend\tMaxDistance\n"
    "\t30002\tengine running\tengine\t20\tTrue\t0.7\t0\t50\n"
    "\t30003\tbutton click\tclick\t10\tFalse\t0.5\t0\t100\n";
constexpr const char* WoodTable = "\t30005\twood breaks\twood\t5\tFalse\t0.9\t1\t40\n";
// This row has a priority and a volume but no loop, blend or distance, so the UI rule has to
// supply those itself.
constexpr const char* UISoundTable = "\t1\tclick\tui_click\t3\t0.8\n";
// Music rows name only a clip. Looping, priority and fade times come from the rule.
constexpr const char* MusicTable = "\t1\tgrass\tbgm_grass\n\t2\tsand\tbgm_sand\n";

// Builds the framework components on one object, with clips in memory and a device that logs
// instead of sounding. Tests call a sound rule, step the world so that the clip loads, and then
// read the device log or the source that plays it.
class SoundRulesTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::RegisterCoreComponents(eng::ComponentRegistry::Instance());
        Korvane::DataRowTypes::Register();
        world.AddSystem<eng::AudioSystem>(device, 32);
        eng::RegisterAudioAssets(cache, device);
        for (const char* clip : {"Sounds/engine.ogg", "Sounds/click.ogg", "Sounds/wood.ogg", "UI/UISounds/ui_click.wav",
                                 "Music/bgm_grass.mp3", "Music/bgm_sand.mp3"}) {
            const std::string name = std::string("Assets/GameMain/Sources/") + clip;
            // The bytes are not real audio; the small file beside each clip supplies its length.
            source.Add(name, "encoded");
            source.Add(name + ".meta.json", R"({"length": 30})");
        }
        source.Add("Entities/Car.tmpl.json", R"({"format": "template/1", "objects": [{"name": "Car"}]})");

        auto* go = eng::GameObject::Create("Framework");
        go->AddComponent<fw::FrameworkRoot>();
        go->AddComponent<fw::EventComponent>();
        go->AddComponent<fw::ResourceComponent>()->SetAssetCache(&cache);
        entities = go->AddComponent<fw::EntityComponent>();
        entities->AddEntityGroup({"Chariot"});
        tables = go->AddComponent<fw::DataTableComponent>();
        settings = go->AddComponent<fw::SettingComponent>();
        settings->UseMemory();
        sound = go->AddComponent<fw::SoundComponent>();
        // The Music group's single agent is shared by successive tracks, so the next track plays
        // on the same source.
        sound->AddSoundGroup({"Music", 1, false, false, 1.f});
        sound->AddSoundGroup({"Sound", 4, false, false, 1.f});
        sound->AddSoundGroup({"UISound", 2, false, false, 1.f});
        sound->AddSoundGroup({"WoodBroken", 2, false, false, 1.f});

        Load<Korvane::DRSound>(SoundTable);
        Load<Korvane::DRDestructibleObjectSound>(WoodTable);
        Load<Korvane::DRUISound>(UISoundTable);
        Load<Korvane::DRMusic>(MusicTable);
    }
    // Without this, the serial id left by one test would still count as the playing track in the
    // next.
    void TearDown() override { SoundExtension::StopMusic(sound); }  // the playing track is process-wide

    // A failed ASSERT leaves only this helper and SetUp carries on, but gtest still marks the test
    // as failed.
    template <class Row>
    void Load(const char* text) {
        std::string error;
        ASSERT_TRUE(tables->CreateDataTable<Row>()->ParseData(text, {}, error)) << error;
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) world.Step(1 / 60.f);
    }
    // Returns null when no agent in the group holds that serial id. The group itself must exist,
    // because its pointer is used unchecked.
    eng::SoundSource* SourceOf(const char* group, int serialId) const {
        fw::SoundAgent* agent = sound->GetSoundGroup(group)->FindAgent(serialId);
        return agent ? agent->Source() : nullptr;
    }
    // Returns copies in log order, so a list taken earlier stays valid as the log grows. It covers
    // everything since the last ClearLog.
    std::vector<eng::NullSoundDevice::Event> DeviceEvents(Kind kind) const {
        std::vector<eng::NullSoundDevice::Event> events;
        for (const auto& e : device->Log())
            if (e.kind == kind) events.push_back(e);
        return events;
    }

    std::shared_ptr<eng::NullSoundDevice> device = std::make_shared<eng::NullSoundDevice>();
    eng::MemoryAssetSource source;
    eng::AssetCache cache{source};
    // Declared after the device, the source and the cache, so it is destroyed before them and its
    // components never outlive what they use.
    eng::World world;
    fw::EntityComponent* entities = nullptr;
    fw::DataTableComponent* tables = nullptr;
    fw::SettingComponent* settings = nullptr;
    fw::SoundComponent* sound = nullptr;
};

TEST_F(SoundRulesTest, EachRuleTurnsItsRowIntoAPlayRequestInItsGroup) {
    struct Case {
        const char* rule;
        // Held as a function so that the request is made inside the loop, after the log has been
        // cleared.
        std::function<std::optional<int>()> play;
        const char* group;
        const char* clip;
        int rowPriority;
        bool loop;
        float volume, spatialBlend, maxDistance;
    };
    const std::vector<Case> cases = {
        {"sound", [&] { return SoundExtension::PlaySound(sound, 30003); }, "Sound", "click.ogg", 10, false, 0.5f, 0.f, 100.f},
        {"looping sound", [&] { return SoundExtension::PlaySound(sound, 30002); }, "Sound", "engine.ogg", 20, true, 0.7f, 0.f, 50.f},
        {"UI sound: never loops, always flat", [&] { return SoundExtension::PlayUISound(sound, 1); }, "UISound",
         "ui_click.wav", 3, false, 0.8f, 0.f, 100.f},
        {"breaking prop at a point", [&] { return SoundExtension::PlayWoodBorkenSound(sound, 30005, eng::Vector3{4, 0, 2}); },
         "WoodBroken", "wood.ogg", 5, false, 0.9f, 1.f, 40.f},
    };
    // Halving the group shows that the two volumes multiply: the click plays at 0.5 * 0.5 = 0.25
    // and the engine at 0.5 * 0.7 = 0.35. The other groups stay at 1 and give the row's own
    // volume.
    sound->GetSoundGroup("Sound")->SetVolume(0.5f);  // the row's volume is within its group
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rule);
        // Each case expects exactly one Play event, so the earlier ones have to go.
        device->ClearLog();
        const std::optional<int> serial = c.play();
        ASSERT_TRUE(serial.has_value());
        // The serial id is handed out at once while the clip is still loading; the Play event
        // comes with the next step.
        EXPECT_TRUE(sound->IsLoadingSound(*serial));
        Step();
        const auto played = DeviceEvents(Kind::Play);
        ASSERT_EQ(played.size(), 1u);
        EXPECT_EQ(played[0].clip, c.clip);
        const eng::SoundSource* source = SourceOf(c.group, *serial);
        ASSERT_NE(source, nullptr);
        // Row priority 20 becomes 108 and row priority 3 becomes 125, so a higher row value gives
        // a more important source.
        EXPECT_EQ(source->priority, 128 - c.rowPriority);  // the engine counts importance down
        EXPECT_EQ(source->loop, c.loop);
        EXPECT_FLOAT_EQ(source->volume, sound->GetSoundGroup(c.group)->GetVolume() * c.volume);
        EXPECT_FLOAT_EQ(source->spatialBlend, c.spatialBlend);
        EXPECT_FLOAT_EQ(source->maxDistance, c.maxDistance);
    }
    // Serial ids count up from 1 in a new manager, so the fourth case holds id 4.
    EXPECT_EQ(SourceOf("WoodBroken", 4)->GetTransform().GetPosition(), (eng::Vector3{4, 0, 2}));

    // A bound sound follows its entity.
    class Car : public fw::EntityLogic {};
    entities->ShowEntity<Car>(7, "Entities/Car.tmpl.json", "Chariot");
    Step();
    fw::Entity* car = entities->GetEntity(7);
    ASSERT_NE(car, nullptr);
    // Moved off the origin first, so that a sound which ignored its entity would be found in the
    // wrong place.
    car->Root()->GetTransform().SetPosition({5, 0, 1});
    // Both rules accept an entity's logic in place of a point, and the source is expected at that
    // entity's position after the step.
    const std::optional<int> engine = SoundExtension::PlaySound(sound, 30002, car->Logic());
    const std::optional<int> wood = SoundExtension::PlayWoodBorkenSound(sound, 30005, car->Logic());
    Step();
    EXPECT_EQ(SourceOf("Sound", *engine)->GetTransform().GetPosition(), (eng::Vector3{5, 0, 1}));
    EXPECT_EQ(SourceOf("WoodBroken", *wood)->GetTransform().GetPosition(), (eng::Vector3{5, 0, 1}));
}

TEST_F(SoundRulesTest, AMissingRowOrSoundManagerWarnsAndPlaysNothing) {
    struct Case {
        const char* what;
        std::function<std::optional<int>()> play;
        const char* warning;
    };
    const std::vector<Case> cases = {
        {"sound", [&] { return SoundExtension::PlaySound(sound, 999); }, "Can not load sound '999' from data table."},
        {"UI sound", [&] { return SoundExtension::PlayUISound(sound, 30003); },
         "Can not load UI sound '30003' from data table."},
        // A row of the sound table is not a row of the prop-sound table.
        {"prop sound", [&] { return SoundExtension::PlayWoodBorkenSound(sound, 30003, eng::Vector3{}); },
         "Can not load sound '30003' from data table."},
        {"music", [&] { return SoundExtension::PlayMusic(sound, 9); }, "Can not load music '9' from data table."},
        {"no sound manager", [&] { return SoundExtension::PlaySound(nullptr, 30003); }, "Sound component is invalid."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new capture for each case keeps one case's warning from satisfying the next.
        fw::LogCapture log;
        EXPECT_EQ(c.play(), std::nullopt);
        EXPECT_TRUE(log.Contains(fw::LogLevel::Warning, c.warning));
        // The call is refused before any loading starts, so there is no request left to finish
        // later.
        EXPECT_TRUE(sound->GetAllLoadingSoundSerialIds().empty());
    }
    // A step gives a wrongly started load the chance to show up in the device log.
    Step();
    EXPECT_TRUE(device->Log().empty());

    // Before the tables are loaded every id is missing.
    tables->DestroyDataTable("Korvane.DRSound");
    fw::LogCapture log;
    // A table that does not exist gives the same warning as a row that does not exist.
    EXPECT_EQ(SoundExtension::PlaySound(sound, 30003), std::nullopt);
    EXPECT_TRUE(log.Contains(fw::LogLevel::Warning, "Can not load sound '30003' from data table."));
}

TEST_F(SoundRulesTest, OneMusicTrackAtATimeFadingOutAsTheNextFadesIn) {
    const std::optional<int> grass = SoundExtension::PlayMusic(sound, 1);
    ASSERT_TRUE(grass);
    // The id is known as soon as the call returns, before the clip has loaded or sounded.
    EXPECT_EQ(SoundExtension::PlayingMusicSerialId(), grass);
    Step();
    auto plays = DeviceEvents(Kind::Play);
    ASSERT_EQ(plays.size(), 1u);
    EXPECT_EQ(plays[0].clip, "bgm_grass.mp3");
    // The track fades in over 1 second, though its row names no fade.
    EXPECT_FLOAT_EQ(plays[0].fade, 1.f);
    const eng::SoundSource* music = SourceOf("Music", *grass);
    ASSERT_NE(music, nullptr);
    EXPECT_TRUE(music->loop);
    // The rule gives music a fixed priority of 64, which puts the source at 128 - 64 = 64.
    EXPECT_EQ(music->priority, 128 - 64);

    const std::optional<int> sand = SoundExtension::PlayMusic(sound, 2);
    ASSERT_TRUE(sand);
    EXPECT_NE(sand, grass);
    EXPECT_EQ(SoundExtension::PlayingMusicSerialId(), sand);
    // The log is read before the world steps, so this stop must come from the PlayMusic call
    // itself.
    auto stops = DeviceEvents(Kind::Stop);
    ASSERT_EQ(stops.size(), 1u);  // at once, not when the next clip arrives
    EXPECT_EQ(stops[0].voice, plays[0].voice);
    EXPECT_FLOAT_EQ(stops[0].fade, 1.f);
    Step();
    plays = DeviceEvents(Kind::Play);
    // The log was not cleared, so the first track's Play event is still counted and the new one is
    // at index 1.
    ASSERT_EQ(plays.size(), 2u);
    EXPECT_EQ(plays[1].clip, "bgm_sand.mp3");
    EXPECT_FLOAT_EQ(plays[1].fade, 1.f);

    SoundExtension::StopMusic(sound);
    EXPECT_EQ(SoundExtension::PlayingMusicSerialId(), std::nullopt);
    stops = DeviceEvents(Kind::Stop);
    ASSERT_FALSE(stops.empty());
    // Only the last stop is compared, and it must belong to the second track's voice.
    EXPECT_EQ(stops.back().voice, plays[1].voice);
    EXPECT_FLOAT_EQ(stops.back().fade, 1.f);
    // The log length stands for every kind of event, so a second StopMusic may add nothing at all.
    const std::size_t logged = device->Log().size();
    SoundExtension::StopMusic(sound);  // nothing plays: nothing happens
    Step();
    EXPECT_EQ(device->Log().size(), logged);

    // A missing track still ends the one playing.
    SoundExtension::PlayMusic(sound, 1);
    Step();
    // The running track is told to stop even though row 9 is not found, so a failed call leaves
    // silence and no playing id.
    EXPECT_EQ(SoundExtension::PlayMusic(sound, 9), std::nullopt);
    EXPECT_EQ(SoundExtension::PlayingMusicSerialId(), std::nullopt);
    EXPECT_EQ(DeviceEvents(Kind::Stop).back().fade, 1.f);
}

// Disabled until the engine lets a fading voice finish: the music group's agent is free as soon
// as its track is told to fade out, and starting the next track on the same sound source cuts
// every voice of that source at once (eng::AudioSystem::Play), so the old track stops dead
// instead of fading over the second.
TEST_F(SoundRulesTest, TheOldTrackKeepsFadingWhileTheNextFadesIn) {
    SoundExtension::PlayMusic(sound, 1);
    Step();
    const auto first = DeviceEvents(Kind::Play).at(0).voice;
    SoundExtension::PlayMusic(sound, 2);
    Step(30);  // half a second into the cross-fade
    EXPECT_GT(device->VoiceLevel(first), 0.f);
    Step(40);
    EXPECT_FLOAT_EQ(device->VoiceLevel(first), 0.f);
}

// Puts the settings in a real directory, so a second store can be opened to see what has been
// written to disk. A value that lived only in memory would not show there.
class SoundSettingsTest : public SoundRulesTest {
protected:
    void SetUp() override {
        SoundRulesTest::SetUp();
        // The process id keeps test runs that go on at the same time out of each other's
        // directory.
        dir = std::filesystem::temp_directory_path() / ("korvane-sound-" + std::to_string(::getpid()));
        // An earlier run with the same id may have left files behind, and the tests start from an
        // empty store.
        std::filesystem::remove_all(dir);
        settings->Open(dir);
    }
    void TearDown() override {
        SoundRulesTest::TearDown();
        // The settings let go of the directory before it is deleted.
        settings->UseMemory();
        std::filesystem::remove_all(dir);
    }
    /// What a fresh start would read from the file.
    std::unique_ptr<fw::SettingStore> Reopen() const { return fw::SettingStore::OpenFile(dir); }

    std::filesystem::path dir;
};

TEST_F(SoundSettingsTest, MuteAndVolumeChangeTheGroupAndAreSavedAtOnce) {
    // The key is made from the group's name: Music gives Setting.MusicMuted, and Sound gives
    // Setting.SoundVolume.
    SoundExtension::Mute(sound, "Music", true);
    SoundExtension::SetVolume(sound, "Sound", 0.25f);
    EXPECT_TRUE(SoundExtension::IsMuted(sound, "Music"));
    EXPECT_TRUE(sound->GetSoundGroup("Music")->GetMute());
    EXPECT_FLOAT_EQ(SoundExtension::GetVolume(sound, "Sound"), 0.25f);
    const auto stored = Reopen();  // no one called Save: the rules did
    EXPECT_TRUE(stored->GetBool("Setting.MusicMuted"));
    // The fallback of -1 cannot be mistaken for a stored volume, so a missing key fails the check.
    EXPECT_FLOAT_EQ(stored->GetFloat("Setting.SoundVolume", -1.f), 0.25f);
    SoundExtension::Mute(sound, "Music", false);
    // With true as the fallback, a false result proves that the unmuting was written and the key
    // not merely absent.
    EXPECT_FALSE(Reopen()->GetBool("Setting.MusicMuted", true));
}

TEST_F(SoundSettingsTest, AnEmptyOrUnknownGroupWarnsReadsMutedAndSilentAndStoresNothing) {
    struct Case {
        const char* group;
        const char* warning;
    };
    for (const Case& c : {Case{"", "Sound group is invalid."}, Case{"Nope", "Sound group 'Nope' is invalid."}}) {
        SCOPED_TRACE(c.group);
        fw::LogCapture log;
        // Reading an unusable group gives the silent answers, muted and volume 0, instead of
        // failing.
        EXPECT_TRUE(SoundExtension::IsMuted(sound, c.group));
        EXPECT_FLOAT_EQ(SoundExtension::GetVolume(sound, c.group), 0.f);
        SoundExtension::Mute(sound, c.group, true);
        SoundExtension::SetVolume(sound, c.group, 0.5f);
        // Each of the four calls warns once, reads as well as writes.
        EXPECT_EQ(log.Count(fw::LogLevel::Warning), 4u);
        for (const auto& line : log.Lines()) EXPECT_EQ(line.text, c.warning);
    }
    // Neither group name may leave a key behind, although Mute and SetVolume were called for both.
    EXPECT_EQ(settings->Count(), 0);
}

TEST_F(SoundSettingsTest, TheLaunchStepAppliesStoredChoicesOrTheDefaults) {
    // Nothing is stored yet, so the defaults apply: music at 0.3, the other two groups at 1, and
    // music not muted.
    SoundExtension::ApplySoundSettings(sound);
    EXPECT_FALSE(SoundExtension::IsMuted(sound, "Music"));
    EXPECT_FLOAT_EQ(SoundExtension::GetVolume(sound, "Music"), 0.3f);
    EXPECT_FLOAT_EQ(SoundExtension::GetVolume(sound, "Sound"), 1.f);
    EXPECT_FLOAT_EQ(SoundExtension::GetVolume(sound, "UISound"), 1.f);
    // Applying a default also saves it, so the file holds 0.3 although nobody chose it.
    EXPECT_FLOAT_EQ(Reopen()->GetFloat("Setting.MusicVolume"), 0.3f);

    // Written straight to the settings, past the rules, so the groups do not change until the next
    // ApplySoundSettings.
    settings->SetBool("Setting.SoundMuted", true);
    settings->SetFloat("Setting.UISoundVolume", 0.5f);
    settings->SetFloat("Setting.MusicVolume", 0.8f);
    SoundExtension::ApplySoundSettings(sound);
    EXPECT_TRUE(SoundExtension::IsMuted(sound, "Sound"));
    // Only the volume of this group was changed, so its mute state stays off.
    EXPECT_FALSE(SoundExtension::IsMuted(sound, "UISound"));
    EXPECT_FLOAT_EQ(SoundExtension::GetVolume(sound, "UISound"), 0.5f);
    // The stored 0.8 replaces the 0.3 saved by the first call; a default never overrides a stored
    // choice.
    EXPECT_FLOAT_EQ(SoundExtension::GetVolume(sound, "Music"), 0.8f);
    EXPECT_FALSE(sound->GetSoundGroup("WoodBroken")->GetMute());  // not one of the three
}

TEST_F(SoundRulesTest, ThePlaySoundComponentPlaysItsRowEachTimeItIsEnabled) {
    eng::ComponentRegistry& registry = eng::ComponentRegistry::Instance();
    // Adds the game's own presentation components, which the core registration in SetUp does not
    // cover.
    Korvane::RegisterPresentationComponents(registry);
    auto* object = eng::GameObject::Create("Button");
    // The object is switched off while it is set up. On an active object the component would be
    // enabled as soon as it was added, before SoundID had its value.
    object->SetActive(false);
    object->AddComponent<Korvane::PlaySound>()->SoundID = 30003;
    object->SetActive(true);
    Step();
    // Switching off and on again counts as a second enabling, so the same row is requested once
    // more and two Play events are expected.
    object->SetActive(false);
    object->SetActive(true);
    Step();
    const auto plays = DeviceEvents(Kind::Play);
    ASSERT_EQ(plays.size(), 2u);
    EXPECT_EQ(plays[1].clip, "click.ogg");
}

}  // namespace
