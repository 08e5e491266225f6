/*
 * Exercises sound playback end to end on a device that records commands instead of making noise.
 * Tests start sources or music, step the world in quarter-second frames, then compare voice
 * levels, voice counts and the event log with worked-out values. Tables drive the cases for voice
 * length, the voice limit and distance. The last tests drive the device directly to check its log
 * bound and its memory use.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioComponents.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Quaternion.h"
#include "tests/support/AllocCounter.h"
#include "tests/engine/audio/AudioScene.h"

using namespace audiotest;
using Strings = std::vector<std::string>;

namespace {

// ---- playing, ending, stopping ------------------------------------------------------------

struct LengthCase {
    const char* what;
    bool loop;
    float pitch;
    int framesPlaying;  // frames after which the voice still plays; it ends on the next (-1: never)
    friend void PrintTo(const LengthCase& c, std::ostream* os) { *os << c.what; }
};

class VoiceLength : public ::testing::TestWithParam<LengthCase> {};

// Steps to the last frame on which the voice should still sound, then one further, so an end that
// comes a frame early or late fails.
TEST_P(VoiceLength, VoiceRunsForItsClipLengthScaledByPitch) {
    const LengthCase& c = GetParam();
    AudioScene scene;
    eng::SoundSource* source = scene.Source("Gun", &scene.Clip("shot", 1.f));
    source->loop = c.loop;
    source->pitch = c.pitch;
    source->Play();
    ASSERT_TRUE(source->IsPlaying());
    // A loop is run for 40 frames, which is 10 seconds or ten lengths of the clip.
    const int frames = c.framesPlaying < 0 ? 40 : c.framesPlaying;
    scene.Step(frames);
    EXPECT_TRUE(source->IsPlaying()) << c.what;
    // The remaining checks expect the sound to end, which a loop does not do.
    if (c.framesPlaying < 0) return;
    scene.Step();
    EXPECT_FALSE(source->IsPlaying()) << c.what;
    EXPECT_EQ(scene.audio.ActiveVoiceCount(), 0);
    // "Ended" marks a clip that ran out by itself, as opposed to "Stop" for one that was cut off.
    EXPECT_EQ(scene.Events(), (Strings{"Play shot", "Ended shot"}));
}

// Playing time is length divided by pitch: at pitch 2 the 1 s clip lasts 0.5 s, or two frames, so
// it still plays after 1. At 0.5 it lasts 2 s, or eight frames, so it still plays after 7.
INSTANTIATE_TEST_SUITE_P(Audio, VoiceLength,
                         ::testing::Values(LengthCase{"1 s clip, four quarter-second frames", false, 1.f, 3},
                                           LengthCase{"double speed halves it", false, 2.f, 1},
                                           LengthCase{"half speed doubles it", false, 0.5f, 7},
                                           LengthCase{"a loop never ends by itself", true, 1.f, -1}));

TEST(Audio, FadesRampTheLevelAndAreRecorded) {
    AudioScene scene;
    eng::SoundSource* source = scene.Source("Radio", &scene.Clip("song", 10.f));
    source->volume = 0.8f;
    source->FadeIn(0.5f);
    const auto voice = scene.LastVoiceOf("song");
    // The fade starts from silence at once; the first nonzero level comes with the next frame.
    EXPECT_FLOAT_EQ(scene.device->VoiceLevel(voice), 0.f);
    scene.Step();
    EXPECT_NEAR(scene.device->VoiceLevel(voice), 0.4f, 1e-5f);  // halfway up, times the volume
    scene.Step();
    EXPECT_NEAR(scene.device->VoiceLevel(voice), 0.8f, 1e-5f);

    // Half a second is two frames, so the level goes from 0.8 to 0.4 and then to 0, where the
    // voice is released.
    source->FadeOut(0.5f);
    EXPECT_FALSE(source->IsPlaying()) << "a source fading out counts as stopped";
    EXPECT_EQ(scene.audio.ActiveVoiceCount(), 1) << "but its voice is held until silent";
    scene.Step();
    EXPECT_NEAR(scene.device->VoiceLevel(voice), 0.4f, 1e-5f);
    scene.Step();
    EXPECT_EQ(scene.audio.ActiveVoiceCount(), 0);
    // The fade-out leaves a single Stop entry carrying its length; reaching silence adds no second
    // entry.
    EXPECT_EQ(scene.Events(), (Strings{"Play song fade 0.50", "Stop song fade 0.50"}));
}

TEST(Audio, StopEndsEverythingAtOnceAndPlayRestartsOnlyTheMainClip) {
    // Eight voices, so that the voice limit plays no part in a test about stopping.
    AudioScene scene(8);
    eng::SoundClip& loop = scene.Clip("loop", 5.f);
    eng::SoundClip& blip = scene.Clip("blip", 5.f);
    eng::SoundSource* source = scene.Source("Car", &loop);
    source->volume = 0.5f;
    source->Play();
    source->PlayOnce(&blip, 0.5f);
    source->PlayOnce(&blip);
    EXPECT_EQ(scene.audio.ActiveVoiceCount(), 3);
    // The newest blip has no scale of its own, so its level is just the source volume, 0.5. The
    // earlier blip has to be found by its place in the log, entry 1, and gives 0.5 x 0.5 = 0.25.
    EXPECT_NEAR(scene.device->VoiceLevel(scene.LastVoiceOf("blip")), 0.5f, 1e-6f);
    EXPECT_NEAR(scene.device->VoiceLevel(scene.device->Log()[1].voice), 0.25f, 1e-6f) << "scale x volume";

    source->Play();  // restarts the clip, keeps the one-shots
    EXPECT_EQ(scene.audio.ActiveVoiceCount(), 3);
    EXPECT_EQ(scene.Events(), (Strings{"Play loop", "Play blip", "Play blip", "Stop loop", "Play loop"}));

    scene.device->ClearLog();
    source->Stop();
    EXPECT_EQ(scene.audio.ActiveVoiceCount(), 0);
    // The blips come before the loop because the restart made the loop the most recently started
    // of the three voices.
    EXPECT_EQ(scene.Events(), (Strings{"Stop blip", "Stop blip", "Stop loop"}));
}

// Goes through the three ways a source can go away: component disabled, object deactivated, object
// destroyed. Each must release its voice.
TEST(Audio, DisablingOrDestroyingTheSourceEndsItsVoices) {
    AudioScene scene(8);
    eng::SoundClip& clip = scene.Clip("hum", 30.f);
    eng::SoundSource* a = scene.Source("A", &clip);
    eng::SoundSource* b = scene.Source("B", &clip);
    a->Play();
    b->Play();
    a->SetEnabled(false);
    EXPECT_EQ(scene.audio.ActiveVoiceCount(), 1);
    b->GetGameObject().SetActive(false);
    EXPECT_EQ(scene.audio.ActiveVoiceCount(), 0);

    // Brought back and played again so that there is a live voice for Destroy to end.
    b->GetGameObject().SetActive(true);
    b->Play();
    eng::Object::Destroy(&b->GetGameObject());
    scene.Step();
    EXPECT_EQ(scene.audio.ActiveVoiceCount(), 0);
    // The device is asked as well, since the audio system keeps its own count and the two must
    // agree.
    EXPECT_EQ(scene.device->PlayingCount(), 0u);
}

// Tries no clip, a null one-shot, and a valid clip on a disabled source. An empty log shows that
// no command reached the device at all.
TEST(Audio, PlayIsRefusedWithoutAClipOrWhileInactive) {
    AudioScene scene;
    eng::SoundSource* source = scene.Source("Empty", nullptr);
    source->Play();
    source->PlayOnce(nullptr);
    source->clip = &scene.Clip("x", 1.f);
    source->SetEnabled(false);
    source->Play();
    EXPECT_TRUE(scene.device->Log().empty());
    EXPECT_EQ(scene.audio.ActiveVoiceCount(), 0);
}

TEST(Audio, PlayOnAwakeStartsTheClipOnce) {
    AudioScene scene;
    eng::GameObject* go = eng::GameObject::Create("Ambience");
    // Built inactive so that the clip and the flag are both set before the first activation, which
    // is what triggers the sound.
    go->SetActive(false);
    auto* source = go->AddComponent<eng::SoundSource>();
    source->clip = &scene.Clip("wind", 3.f);
    source->playOnAwake = true;
    go->SetActive(true);
    EXPECT_TRUE(source->IsPlaying());
    // Switching off stops the sound, and switching on again must not start it a second time: the
    // log has one Play only.
    go->SetActive(false);
    go->SetActive(true);
    EXPECT_EQ(scene.Events(), (Strings{"Play wind", "Stop wind"}));
}

// ---- the voice limit -----------------------------------------------------------------------

struct StealCase {
    const char* what;
    // A lower number means a more important sound, so the highest number is the first to give way.
    std::vector<int> playing;  // priorities of the three voices, in start order
    int fadingIndex;           // one of them fading out (-1: none)
    int newPriority;
    int stolen;                // index of the voice that gives way (-1: the new sound is refused)
    friend void PrintTo(const StealCase& c, std::ostream* os) { *os << c.what; }
};

class VoiceLimit : public ::testing::TestWithParam<StealCase> {};

// Fills all three voices, optionally fades one, then plays a newcomer and checks who is still
// playing. No frame is stepped, so no voice can free itself by ending.
TEST_P(VoiceLimit, ANewSoundTakesTheLeastImportantVoice) {
    const StealCase& c = GetParam();
    AudioScene scene(3);
    eng::SoundClip& clip = scene.Clip("long", 60.f);
    std::vector<eng::SoundSource*> sources;
    for (std::size_t i = 0; i < c.playing.size(); ++i) {
        sources.push_back(scene.Source(("S" + std::to_string(i)).c_str(), &clip));
        sources.back()->priority = c.playing[i];
        sources.back()->Play();
    }
    // A fade of 5 s keeps the voice occupied while the newcomer asks for one.
    if (c.fadingIndex >= 0) sources[static_cast<std::size_t>(c.fadingIndex)]->FadeOut(5.f);
    eng::SoundSource* newcomer = scene.Source("New", &scene.Clip("new", 1.f));
    newcomer->priority = c.newPriority;
    newcomer->Play();

    EXPECT_EQ(newcomer->IsPlaying(), c.stolen >= 0) << c.what;
    EXPECT_LE(scene.audio.ActiveVoiceCount(), 3);
    for (std::size_t i = 0; i < sources.size(); ++i) {
        // A source that is fading out already reports that it isn't playing, so it is left out
        // here as well as the stolen one.
        const bool shouldPlay = static_cast<int>(i) != c.stolen && static_cast<int>(i) != c.fadingIndex;
        EXPECT_EQ(sources[i]->IsPlaying(), shouldPlay) << c.what << ": voice " << i;
    }
}

// In the first case a newcomer of 128 meets 10, 200 and 200: both 200s matter less, and index 1
// started earlier, so it goes. Equal priority is enough to take a voice. In the fading case index
// 0 goes despite having the best priority, 0, because fading outranks priority. A newcomer of 256
// against three zeros is refused.
INSTANTIATE_TEST_SUITE_P(
    Audio, VoiceLimit,
    ::testing::Values(StealCase{"least important goes, the older of equals", {10, 200, 200}, -1, 128, 1},
                      StealCase{"all more important: refused", {10, 20, 30}, -1, 128, -1},
                      StealCase{"equal priority: the oldest gives way", {128, 128, 128}, -1, 128, 0},
                      StealCase{"a voice fading out goes first", {0, 50, 50}, 0, 200, 0},
                      StealCase{"an unimportant newcomer cannot take an important voice", {0, 0, 0}, -1, 256, -1}));

// ---- space ------------------------------------------------------------------------------

struct SpatialCase {
    float distance;  // along +x from the listener
    float blend;
    float gain;
    friend void PrintTo(const SpatialCase& c, std::ostream* os) {
        *os << "distance " << c.distance << " blend " << c.blend;
    }
};

class Spatial : public ::testing::TestWithParam<SpatialCase> {};

// Checks the gain three ways: at the moment of Play, after a frame's update, and straight from the
// attenuation function. All three must agree, or a sound would jump in level on its second frame.
TEST_P(Spatial, GainFallsLinearlyToMaxDistance) {
    const SpatialCase& c = GetParam();
    AudioScene scene;
    scene.Listener({0, 0, 10});
    // Shares the listener's z of 10, so the distance between them is exactly the x offset.
    eng::SoundSource* source = scene.Source("Boom", &scene.Clip("boom", 10.f), {c.distance, 0, 10});
    source->spatialBlend = c.blend;
    source->maxDistance = 40.f;
    source->Play();
    const auto voice = scene.LastVoiceOf("boom");
    EXPECT_NEAR(scene.device->VoiceLevel(voice), c.gain, 1e-5f) << "at play";
    scene.Step();
    EXPECT_NEAR(scene.device->VoiceLevel(voice), c.gain, 1e-5f) << "every frame";
    EXPECT_FLOAT_EQ(eng::AudioSystem::Attenuation(c.distance, 40.f, c.blend), c.gain);
    // With no offset there is no side to pan to, and with blend 0 the sound isn't spatial, so pan
    // is checked only when both are above zero.
    if (c.distance > 0.f && c.blend > 0.f) {
        EXPECT_GT(scene.device->VoicePan(voice), 0.f) << "a sound on the right pans right";
    }
}

// Gain is 1 - blend x min(distance / 40, 1). At distance 20 and blend 0.5 that is 1 - 0.5 x 0.5 =
// 0.75. At 75 the ratio is capped at 1, so full blend gives 0 and half blend gives 0.5, while
// blend 0 ignores distance.
INSTANTIATE_TEST_SUITE_P(Audio, Spatial,
                         ::testing::Values(SpatialCase{0.f, 1.f, 1.f}, SpatialCase{20.f, 1.f, 0.5f},
                                           SpatialCase{40.f, 1.f, 0.f}, SpatialCase{75.f, 1.f, 0.f},
                                           SpatialCase{20.f, 0.5f, 0.75f}, SpatialCase{75.f, 0.5f, 0.5f},
                                           SpatialCase{75.f, 0.f, 1.f}));

// Keeps the source still and changes the listener instead, so every change in level or pan comes
// from the listener being read again each frame.
TEST(Audio, TheListenerMovesAndTurnsTheMix) {
    AudioScene scene;
    eng::SoundSource* source = scene.Source("Siren", &scene.Clip("siren", 60.f), {10, 0, 0});
    source->spatialBlend = 1.f;
    source->maxDistance = 20.f;
    source->Play();
    const auto voice = scene.LastVoiceOf("siren");
    // The source is 10 from the origin with a range of 20, which gives 1 - 10 / 20 = 0.5.
    EXPECT_NEAR(scene.device->VoiceLevel(voice), 0.5f, 1e-5f) << "no listener: the origin hears";

    // Now 5 away along z only: 1 - 5 / 20 = 0.75, with no sideways offset and so no pan.
    eng::SoundListener* ears = scene.Listener({10, 0, 5});
    scene.Step();
    EXPECT_NEAR(scene.device->VoiceLevel(voice), 0.75f, 1e-5f);
    EXPECT_NEAR(scene.device->VoicePan(voice), 0.f, 1e-5f) << "straight ahead";

    ears->GetTransform().SetPosition({0, 0, 0});
    // Half a turn about y points the listener's right side to -x, so the source at +10 is fully
    // left. The distance is 10 again, hence 0.5.
    ears->GetTransform().SetRotation(eng::Quaternion::Euler(0, 180, 0));
    scene.Step();
    EXPECT_NEAR(scene.device->VoiceLevel(voice), 0.5f, 1e-5f);
    EXPECT_NEAR(scene.device->VoicePan(voice), -1.f, 1e-4f) << "turned round, +x is on the left";

    ears->SetEnabled(false);
    EXPECT_EQ(scene.audio.ActiveListener(), nullptr);
}

TEST(Audio, VolumeMuteAndMasterApplyEveryFrame) {
    AudioScene scene;
    eng::SoundSource* source = scene.Source("Engine", &scene.Clip("engine", 60.f));
    source->Play();
    const auto voice = scene.LastVoiceOf("engine");
    // Both volumes are changed after Play, so the voice must pick them up on the next frame: 0.5 x
    // 0.5 = 0.25.
    source->volume = 0.5f;
    scene.audio.SetMasterVolume(0.5f);
    scene.Step();
    EXPECT_NEAR(scene.device->VoiceLevel(voice), 0.25f, 1e-6f);
    source->mute = true;
    scene.Step();
    EXPECT_FLOAT_EQ(scene.device->VoiceLevel(voice), 0.f);
    EXPECT_TRUE(source->IsPlaying()) << "muted still plays on";
    // The level returns without another Play, because muting kept the voice and only silenced it.
    source->mute = false;
    scene.Step();
    EXPECT_NEAR(scene.device->VoiceLevel(voice), 0.25f, 1e-6f);
}

// ---- music ------------------------------------------------------------------------------

TEST(Audio, MusicFadesInAndOut) {
    AudioScene scene;
    eng::SoundClip& grass = scene.Clip("bgm_grass", 4.f);
    // One second of fade is four frames, so two frames reach half of 0.8.
    ASSERT_TRUE(scene.audio.PlayMusic(grass, {.volume = 0.8f, .loop = true, .fadeIn = 1.f}));
    EXPECT_FLOAT_EQ(scene.device->MusicLevel(), 0.f);
    scene.Step(2);
    EXPECT_NEAR(scene.device->MusicLevel(), 0.4f, 1e-5f);
    scene.Step(2);
    EXPECT_NEAR(scene.device->MusicLevel(), 0.8f, 1e-5f);
    // Twenty frames are 5 s, longer than the 4 s track, so only looping can keep it going.
    scene.Step(20);
    EXPECT_TRUE(scene.audio.IsMusicPlaying()) << "a looping track plays on past its length";

    // Unlike a source, music that is fading out still counts as playing until it is silent.
    scene.audio.StopMusic(1.f);
    scene.Step(2);
    EXPECT_NEAR(scene.device->MusicLevel(), 0.4f, 1e-5f);
    EXPECT_TRUE(scene.audio.IsMusicPlaying());
    scene.Step(2);
    EXPECT_FALSE(scene.audio.IsMusicPlaying());
    EXPECT_EQ(scene.Events(), (Strings{"PlayMusic bgm_grass fade 1.00", "StopMusic bgm_grass fade 1.00"}));
}

TEST(Audio, MusicReplacesTheTrackAndAOneShotTrackEnds) {
    AudioScene scene;
    scene.audio.PlayMusic(scene.Clip("bgm_rest", 10.f));
    // The new track takes over directly: the log shows no StopMusic for the one it replaces.
    scene.audio.PlayMusic(scene.Clip("bgm_boss", 1.f), {.volume = 1.f, .loop = false, .fadeIn = 0.f});
    EXPECT_EQ(scene.device->MusicClip(), "bgm_boss");
    // Four frames make up the full second of the track, and without looping it ends there.
    scene.Step(4);
    EXPECT_FALSE(scene.audio.IsMusicPlaying());
    EXPECT_EQ(scene.Events(), (Strings{"PlayMusic bgm_rest", "PlayMusic bgm_boss", "MusicEnded bgm_boss"}));
}

TEST(Audio, ComponentsRegisterForScenes) {
    eng::ComponentRegistry& registry = eng::ComponentRegistry::Instance();
    // Found without a namespace prefix through its eng argument, by argument-dependent lookup.
    RegisterAudioComponents(registry);
    const eng::ComponentType* type = registry.Find("SoundSource");
    ASSERT_NE(type, nullptr);
    Strings fields;
    for (const auto& f : type->fields) fields.push_back(f.name);
    // The comparison is exact and ordered, so adding, renaming or moving a reflected field means
    // changing this list too.
    EXPECT_EQ(fields, (Strings{"clip", "volume", "pitch", "spatialBlend", "maxDistance", "priority", "loop", "mute",
                               "playOnAwake"}));
    EXPECT_NE(registry.Find("SoundListener"), nullptr);
}

}  // namespace

namespace {

// A headless run plays sounds for hours: the device log keeps the latest commands, in order,
// and counts what it let go.
TEST(Audio, TheNullDeviceLogStaysBoundedAndKeepsTheLatest) {
    eng::NullSoundDevice device;
    eng::SoundFileInfo info;
    info.length = 0.01f;
    const eng::SoundClip clip("blip", "", info);
    // Each round logs a Play and an Ended, so this makes six times as many events as the log may
    // hold.
    const std::size_t plays = 3 * eng::NullSoundDevice::LogCapacity;
    for (std::size_t i = 0; i < plays; ++i) {
        eng::ISoundDevice::VoiceStart start;
        // The gain serves as a serial number, so a surviving entry tells which round it came from.
        start.gain = static_cast<float>(i);
        device.Play(clip, start);
        device.Update(0.02f);  // each play ends: two events a round
    }
    const auto& log = device.Log();
    EXPECT_LE(log.size(), eng::NullSoundDevice::LogCapacity);
    // Kept and dropped entries together must account for every event, two for each play.
    EXPECT_EQ(log.size() + device.DroppedLogCount(), 2 * plays);
    ASSERT_GE(log.size(), 2u);
    EXPECT_EQ(log.back().kind, eng::NullSoundDevice::Event::Kind::Ended);
    // The last entry is the final Ended, so the Play of the same round sits just before it,
    // numbered plays - 1.
    EXPECT_EQ(log[log.size() - 2].gain, static_cast<float>(plays - 1)) << "the newest play is kept";
}

// Voices end in any order: the others keep their own state, and a fight's worth of plays,
// stops and ends allocates nothing once the device exists.
TEST(Audio, TheNullDeviceTracksVoicesEndingInAnyOrderWithoutAllocating) {
    eng::NullSoundDevice device(8);
    eng::SoundFileInfo info;
    info.length = 1.f;
    const eng::SoundClip clip("blip", "", info);
    const auto play = [&](float gain, float pan) {
        eng::ISoundDevice::VoiceStart start;
        start.gain = gain;
        start.pan = pan;
        return device.Play(clip, start);
    };
    // Three voices with distinct gains and pans, so state that slips from one to another shows up.
    // The one stopped next lies between the other two.
    const auto a = play(0.1f, -1.f), b = play(0.2f, 0.f), c = play(0.3f, 1.f);
    device.Stop(b, 0.f);
    EXPECT_FALSE(device.IsPlaying(b));
    EXPECT_FLOAT_EQ(device.VoiceLevel(a), 0.1f);
    EXPECT_FLOAT_EQ(device.VoicePan(c), 1.f);
    device.SetVoice(c, 0.5f, -0.5f);
    EXPECT_FLOAT_EQ(device.VoiceLevel(c), 0.5f);
    EXPECT_FLOAT_EQ(device.VoiceLevel(a), 0.1f) << "setting one voice leaves the others";
    // Runs 1.5 s past a clip of 1 s, so both remaining voices end in the same update.
    device.Update(1.5f);
    EXPECT_EQ(device.PlayingCount(), 0u);

    // Opened after the device and the clip exist, so their own set-up stays outside the count.
    testsupport::AllocationScope scope;
    // Each round ends voices in two ways, the second by a stop and the other two by running out.
    // With 100 rounds, storage that grew with each play or log entry would show up as an
    // allocation.
    for (int round = 0; round < 100; ++round) {
        const auto first = play(1.f, 0.f), second = play(1.f, 0.f);
        play(1.f, 0.f);
        device.Stop(second, 0.f);
        device.SetVoice(first, 0.5f, 0.f);
        device.Update(1.5f);
    }
    EXPECT_EQ(device.PlayingCount(), 0u);
    EXPECT_EQ(scope.Count(), 0u);
}

}  // namespace
