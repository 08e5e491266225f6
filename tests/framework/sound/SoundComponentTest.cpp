// The sound manager: serial ids, clip loads in a later update, group mute and volume, agent
// reuse by priority, stops, and sounds that follow an entity.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AssetCache.h"
#include "engine/assets/MemoryAssetSource.h"
#include "engine/assets/SceneLoader.h"
#include "engine/core/LoadReport.h"
#include "engine/audio/AudioAssets.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullSoundDevice.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "framework/base/FrameworkRoot.h"
#include "framework/base/Registry.h"
#include "framework/entity/EntityComponent.h"
#include "framework/event/EventComponent.h"
#include "framework/resource/ResourceComponent.h"
#include "framework/sound/PlaySoundFailureEventArgs.h"
#include "framework/sound/PlaySoundSuccessEventArgs.h"
#include "framework/sound/SoundAgent.h"
#include "framework/sound/SoundComponent.h"

namespace {

using Kind = eng::NullSoundDevice::Event::Kind;
// Carries no data: the tests only compare its pointer, so equality shows that the very object
// given to PlaySound came back in the event.
struct Tag : fw::Referenceable {};

// gtest builds a new fixture for each test, so serial ids start again at 1 and the device log
// starts empty. That is why the tests can spell out literal ids.
class SoundComponentTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::RegisterCoreComponents(eng::ComponentRegistry::Instance());
        // The audio system and the clip loader share one device, so the log read by Played and
        // LastVoice shows what the system really asked for.
        world.AddSystem<eng::AudioSystem>(device, 32);
        eng::RegisterAudioAssets(cache, device);
        // A clip needs both its bytes and a metadata file. The length of 1 is what lets a
        // non-looping sound run out within Step(70).
        for (const char* clip : {"Sounds/Engine.ogg", "Sounds/Boom.ogg", "Sounds/Hit.ogg", "Music/Theme.mp3"}) {
            source.Add(clip, "encoded");
            source.Add(std::string(clip) + ".meta.json", R"({"length": 1})");
        }
        source.Add("Entities/Car.tmpl.json", R"({"format": "template/1", "objects": [{"name": "Car"}]})");

        auto* go = eng::GameObject::Create("Framework");
        go->AddComponent<fw::FrameworkRoot>();
        events = go->AddComponent<fw::EventComponent>();
        // Clip and entity requests go through this cache, which holds only what was added to the
        // source above; any other path ends in a load failure.
        go->AddComponent<fw::ResourceComponent>()->SetAssetCache(&cache);
        entities = go->AddComponent<fw::EntityComponent>();
        entities->AddEntityGroup({"Chariot"});
        sound = go->AddComponent<fw::SoundComponent>();
        // The values are name, agent count, avoid replacement by the same priority, mute and
        // volume. Music has a single agent, while the two-agent groups let the tests see which of
        // two sounds gives way.
        sound->AddSoundGroup({"Music", 1, false, false, 1.f});
        sound->AddSoundGroup({"Sound", 2, false, false, 1.f});
        sound->AddSoundGroup({"UISound", 2, true, false, 1.f});  // same priority never replaced

        // Both handlers append to one log, so a test can check the order of successes and failures
        // against each other and not just their number.
        events->Subscribe(fw::PlaySoundSuccessEventArgs::EventId, fw::EventHandler([this](eng::Object*, const fw::EventArgs& e) {
                              const auto& a = static_cast<const fw::PlaySoundSuccessEventArgs&>(e);
                              log.push_back("success " + std::to_string(a.serialId));
                              // Overwritten by each event, also with null when the request had no
                              // user data, so it reflects only the latest event.
                              lastData = a.userData;
                          }));
        events->Subscribe(fw::PlaySoundFailureEventArgs::EventId, fw::EventHandler([this](eng::Object*, const fw::EventArgs& e) {
                              const auto& a = static_cast<const fw::PlaySoundFailureEventArgs&>(e);
                              // Yields lines such as "failure 2 SoundGroupNotExist"; the tests
                              // match this text exactly.
                              log.push_back("failure " + std::to_string(a.serialId) + " " +
                                            std::string(fw::PlaySoundErrorCodeName(a.errorCode)));
                              lastData = a.userData;
                          }));
    }
    // One frame is 1/60 s. Requests made between calls are loaded, played and reported only inside
    // a step, so a test must step before it looks at results.
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) world.Step(1 / 60.f);
    }
    // Loops by default, so a sound keeps its agent until it is replaced or stopped, and no test
    // depends on clip length by accident.
    static fw::PlaySoundParams Params(int priority, bool loop = true) {
        fw::PlaySoundParams p;
        p.Priority = priority;
        p.Loop = loop;
        return p;
    }
    // Clips the device was told to play, in order.
    std::vector<std::string> Played() const {
        std::vector<std::string> names;
        // The log also holds other kinds of event, such as stops, so only plays are kept. The
        // names come without their folder: "Sounds/Hit.ogg" is logged as "Hit.ogg".
        for (const auto& e : device->Log())
            if (e.kind == Kind::Play) names.push_back(e.clip);
        return names;
    }
    eng::ISoundDevice::VoiceId LastVoice() const {
        // Searches from the newest event backwards, so stops logged after the last play don't
        // matter. The result is 0 when nothing has played.
        for (auto it = device->Log().rbegin(); it != device->Log().rend(); ++it)
            if (it->kind == Kind::Play) return it->voice;
        return 0;
    }
    // Serial ids the group's agents hold, agent by agent.
    std::vector<int> Holding(const char* group) const {
        std::vector<int> ids;
        fw::SoundGroup* g = sound->GetSoundGroup(group);
        // An idle agent is shown as 0, which can't be mistaken for a sound because ids begin at 1.
        // The position in the list is the agent's index, so {0, 5} and {5, 0} are different
        // results. The group must exist.
        for (int i = 0; i < g->AgentCount(); ++i) ids.push_back(g->Agent(i)->IsPlaying() ? g->Agent(i)->SerialId() : 0);
        return ids;
    }

    // Members are destroyed in reverse order, so the world and its components go before the cache
    // they point to, and the cache goes before its source.
    std::shared_ptr<eng::NullSoundDevice> device = std::make_shared<eng::NullSoundDevice>();
    eng::MemoryAssetSource source;
    eng::AssetCache cache{source};
    eng::World world;
    fw::EventComponent* events = nullptr;
    fw::EntityComponent* entities = nullptr;
    fw::SoundComponent* sound = nullptr;
    std::vector<std::string> log;
    fw::UserData lastData;
};

using Lines = std::vector<std::string>;

}  // namespace

TEST_F(SoundComponentTest, SerialIdsCountUpFromOneAndClipsPlayInALaterUpdate) {
    auto tag = std::make_shared<Tag>();
    // The id is returned at once, before the clip is loaded; whether the sound really plays is
    // known only from the later event.
    EXPECT_EQ(sound->PlaySound("Music/Theme.mp3", "Music", 20, Params(64), tag), 1);
    EXPECT_EQ(sound->PlaySound("Sounds/Boom.ogg", "Nowhere", 30, Params(0), tag), 2);  // fails, but counts
    // Passes no user data, so this failure resets lastData to null; the successes that follow must
    // bring the tag back for the check below to hold.
    EXPECT_EQ(sound->PlaySound("Sounds/Missing.ogg", "Sound", 30, Params(0)), 3);
    EXPECT_EQ(sound->PlaySound("Sounds/Hit.ogg", "Sound", 30, Params(0), eng::Vector3{3, 0, 4}, tag), 4);
    EXPECT_TRUE(sound->IsLoadingSound(1));
    // Neither sounds nor events may appear before the first step, not even the failure for the
    // unknown group, so callers can store the id before a handler sees it.
    EXPECT_TRUE(Played().empty());
    EXPECT_TRUE(log.empty());
    Step();
    // The missing group fails at once (queued); clips load by priority, so the music (20) last.
    EXPECT_EQ(log, (Lines{"failure 2 SoundGroupNotExist", "failure 3 LoadAssetFailure", "success 4", "success 1"}));
    // The last event is "success 1", whose request carried the tag.
    EXPECT_EQ(lastData, tag);
    // Playing follows the order in which loads finish: Hit has load priority 30 and Theme 20, so
    // the sound requested last is heard first.
    EXPECT_EQ(Played(), (Lines{"Hit.ogg", "Theme.mp3"}));
    EXPECT_FALSE(sound->IsLoadingSound(1));
    // The world position given with request 4 must end up on the agent's own source object.
    EXPECT_EQ(sound->GetSoundGroup("Sound")->FindAgent(4)->Source()->GetTransform().GetPosition(), (eng::Vector3{3, 0, 4}));
}

TEST_F(SoundComponentTest, GroupMuteAndVolumeReachEveryAgent) {
    EXPECT_TRUE(sound->HasSoundGroup("Music"));
    EXPECT_FALSE(sound->HasSoundGroup("WoodBroken"));
    fw::SoundGroup* music = sound->GetSoundGroup("Music");
    fw::PlaySoundParams p = Params(64);
    p.VolumeInGroup = 0.5f;
    sound->PlaySound("Music/Theme.mp3", "Music", 20, p);
    Step();
    // Kept for the whole test: volume and mute changes must act on the voice already playing, not
    // start a new one.
    const auto voice = LastVoice();
    EXPECT_FLOAT_EQ(device->VoiceLevel(voice), 0.5f);

    // The level is the group volume times the sound's volume in the group: 1 × 0.5 = 0.5 before,
    // 0.4 × 0.5 = 0.2 after.
    music->SetVolume(0.4f);
    Step();
    EXPECT_FLOAT_EQ(music->GetVolume(), 0.4f);
    EXPECT_FLOAT_EQ(device->VoiceLevel(voice), 0.2f);
    music->SetMute(true);
    Step();
    EXPECT_TRUE(music->GetMute());
    EXPECT_FLOAT_EQ(device->VoiceLevel(voice), 0.f);
    // Muting must leave the volumes alone, so the level returns to 0.2 without being set again.
    music->SetMute(false);
    Step();
    EXPECT_FLOAT_EQ(device->VoiceLevel(voice), 0.2f);

    // A sound started while muted is silent too.
    fw::SoundGroup* sounds = sound->GetSoundGroup("Sound");
    // Muted before the request, so the new voice has to take the group's state when it starts and
    // can't rely on a later change.
    sounds->SetMute(true);
    sound->PlaySound("Sounds/Boom.ogg", "Sound", 30, Params(0));
    Step();
    EXPECT_FLOAT_EQ(device->VoiceLevel(LastVoice()), 0.f);
}

TEST_F(SoundComponentTest, AgentsAreTakenFromLessImportantSoundsAndSamePriorityOnlyWhereAllowed) {
    struct Case {
        const char* group;
        int priority;
        std::vector<int> holding;  // after the play
        const char* outcome;
    };
    // Group "Sound" (2 agents): 1 at 10 and 2 at 5 play first.
    sound->PlaySound("Sounds/Engine.ogg", "Sound", 30, Params(10));
    // Ids 1 and 2 now fill both agents, so no row below can succeed by finding a free one.
    sound->PlaySound("Sounds/Boom.ogg", "Sound", 30, Params(5));
    Step();
    ASSERT_EQ(Holding("Sound"), (std::vector<int>{1, 2}));
    // The rows build on each other: each starts with the agents the previous one left, and the
    // rejected play still uses up id 4. Inserting or reordering rows changes the ids expected
    // after them.
    const std::vector<Case> cases = {
        {"Sound", 7, {1, 3}, "success 3"},                    // takes the agent of the least important (2 at 5)
        {"Sound", 1, {1, 3}, "failure 4 IgnoredDueToLowPriority"},  // nothing below 1
        {"Sound", 7, {1, 5}, "success 5"},                    // same priority as 3: the older one goes
        {"Sound", 10, {1, 6}, "success 6"},                   // 5 (at 7) goes before 1, which only ties
    };
    // The log is cleared per row, so the comparison also proves that a replaced sound adds no
    // event of its own.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.priority);
        log.clear();
        sound->PlaySound("Sounds/Hit.ogg", c.group, 30, Params(c.priority));
        Step();
        EXPECT_EQ(log, (Lines{c.outcome}));
        EXPECT_EQ(Holding(c.group), c.holding);
    }

    // "UISound" avoids being replaced by the same priority.
    sound->PlaySound("Sounds/Hit.ogg", "UISound", 30, Params(3));
    sound->PlaySound("Sounds/Hit.ogg", "UISound", 30, Params(3));
    Step();
    log.clear();
    sound->PlaySound("Sounds/Boom.ogg", "UISound", 30, Params(3));
    Step();
    EXPECT_EQ(log, (Lines{"failure 9 IgnoredDueToLowPriority"}));
    EXPECT_EQ(Holding("UISound"), (std::vector<int>{7, 8}));

    // A sound that ended frees its agent for anyone.
    log.clear();
    // Without this the play at priority 0 would be refused, since 7 and 8 hold both agents at
    // priority 3.
    sound->StopAllLoadedSounds();
    // Does not loop, so it must give its agent back by itself. It lands in the first free agent,
    // hence {10, 0}.
    sound->PlaySound("Sounds/Boom.ogg", "UISound", 30, Params(0, false));
    Step();
    EXPECT_EQ(Holding("UISound"), (std::vector<int>{10, 0}));
    // 70 frames are about 1.17 s, enough to pass the clip's end with some margin.
    Step(70);  // the one-second clip is over
    EXPECT_EQ(Holding("UISound"), (std::vector<int>{0, 0}));
}

TEST_F(SoundComponentTest, StoppedSoundsEndAndSoundsStoppedWhileLoadingNeverStart) {
    const int music = sound->PlaySound("Music/Theme.mp3", "Music", 20, Params(64));
    Step();
    // No step follows until the end of the test, so these two are still loading when they are
    // stopped.
    const int loading = sound->PlaySound("Sounds/Boom.ogg", "Sound", 30, Params(0));
    const int alsoLoading = sound->PlaySound("Sounds/Hit.ogg", "Sound", 30, Params(0));
    // Stopping works on a sound that is still loading and takes it off the loading list at once,
    // without waiting for a step.
    EXPECT_TRUE(sound->StopSound(loading));
    EXPECT_EQ(sound->GetAllLoadingSoundSerialIds(), (std::vector<int>{alsoLoading}));
    sound->StopAllLoadingSounds();
    // Only the first stop returns true. The sound counts as stopped immediately, even though a
    // fade was asked for and no frame has passed.
    EXPECT_TRUE(sound->StopSound(music, 1.f));
    EXPECT_FALSE(sound->StopSound(music));  // already stopped
    EXPECT_FALSE(sound->StopSound(99));
    Step();
    // A cancelled load reports neither success nor failure, so code that waits for one of the two
    // events gets none after stopping a loading sound.
    EXPECT_EQ(log, (Lines{"success 1"}));
    EXPECT_EQ(Played(), (Lines{"Theme.mp3"}));
    ASSERT_FALSE(device->Log().empty());
    // The fade given to StopSound must reach the device with the stop itself.
    const auto& stop = device->Log().back();
    EXPECT_EQ(stop.kind, Kind::Stop);
    EXPECT_FLOAT_EQ(stop.fade, 1.f);
}

TEST_F(SoundComponentTest, ABoundSoundFollowsItsEntityAndEndsWhenTheEntityIsHidden) {
    class Car : public fw::EntityLogic {};
    // Showing an entity also finishes in a later step, so GetEntity is called only after one.
    entities->ShowEntity<Car>(7, "Entities/Car.tmpl.json", "Chariot");
    Step();
    fw::Entity* car = entities->GetEntity(7);
    ASSERT_NE(car, nullptr);
    car->Root()->GetTransform().SetPosition({5, 0, 1});
    // Passes the entity instead of a position; the source takes its place from the entity's root,
    // already moved to (5, 0, 1).
    const int engine = sound->PlaySound("Sounds/Engine.ogg", "Sound", 30, Params(0), car);
    Step();
    fw::SoundAgent* agent = sound->GetSoundGroup("Sound")->FindAgent(engine);
    ASSERT_NE(agent, nullptr);
    EXPECT_EQ(agent->Source()->GetTransform().GetPosition(), (eng::Vector3{5, 0, 1}));
    // Moved while the sound plays: the position has to be followed in later steps, not just copied
    // at the start.
    car->Root()->GetTransform().SetPosition({6, 0, 1});
    Step();
    EXPECT_EQ(agent->Source()->GetTransform().GetPosition(), (eng::Vector3{6, 0, 1}));

    // The sound loops, so only hiding the entity can end it here. The agent object stays in its
    // group and goes back to id 0, ready for reuse.
    entities->HideEntity(7);
    Step();
    EXPECT_FALSE(agent->IsPlaying());
    EXPECT_EQ(agent->SerialId(), 0);
}

TEST(SoundComponentConfigTest, GroupsAndTheirAgentsComeFromTheLaunchSceneFieldList) {
    eng::RegisterCoreComponents(eng::ComponentRegistry::Instance());
    // The scene names its component by type string, so the type must be registered before loading.
    fw::RegisterSoundComponents(eng::ComponentRegistry::Instance());
    eng::MemoryAssetSource source;
    // Each group leaves out some fields on purpose: Music has no "mute" and must read as not
    // muted.
    source.Add("Launcher.scene.json", R"({"format": "scene/1", "objects": [{"id": 1, "name": "Framework", "components": [
        {"type": "SoundComponent", "soundGroups": [
          {"name": "Music", "agentCount": 1, "volume": 0.3},
          {"name": "WoodBroken", "agentCount": 3, "avoidBeingReplacedBySamePriority": true, "mute": true}]}]}]})");
    eng::AssetCache cache{source};
    eng::World world;
    eng::LoadReport report;
    ASSERT_NE(eng::SceneLoader(world, cache).Load("Launcher.scene.json", &report), nullptr);
    EXPECT_FALSE(report.HasErrors()) << report.ToString();
    // The test never creates the component itself; finding it in the registry shows that loading
    // the scene also registered it.
    auto* sound = fw::Registry::Get<fw::SoundComponent>();
    ASSERT_NE(sound, nullptr);
    ASSERT_EQ(sound->SoundGroupCount(), 2);
    EXPECT_FLOAT_EQ(sound->GetSoundGroup("Music")->GetVolume(), 0.3f);
    EXPECT_FALSE(sound->GetSoundGroup("Music")->GetMute());
    const fw::SoundGroup* wood = sound->GetSoundGroup("WoodBroken");
    EXPECT_EQ(wood->AgentCount(), 3);
    EXPECT_TRUE(wood->GetMute());
    EXPECT_TRUE(wood->AvoidBeingReplacedBySamePriority());
    // Index 2 is the last of the three agents. A mute from the scene must reach the sources of
    // agents, not just the group's own flag.
    EXPECT_TRUE(wood->Agent(2)->Source()->mute);
}
