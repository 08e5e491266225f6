// The synthesised content: every file the sound list names exists in the build's generated
// content, SDL2_mixer decodes it (on SDL's "dummy" output, no sound card needed) to the listed
// length, the engine finds it through the content overlay, and the tool is deterministic and
// rejects bad lists with the file, line and reason.

#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_mixer.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/assets/AssetCache.h"
#include "engine/assets/OverlayAssetSource.h"
#include "engine/audio/AudioAssets.h"
#include "engine/audio/SdlMixerSoundDevice.h"
#include "engine/audio/SoundClip.h"
#include "engine/audio/SoundFileInfo.h"

namespace fs = std::filesystem;

namespace {

const std::string kSources = "Assets/GameMain/Sources/";

// One row of the sound list, cut down to the path under kSources and the length in seconds.
struct Listed {
    std::string file;
    double seconds;
};

// Cuts each line at its first '#' and takes the first two words, so "Sounds/x.ogg 1 click # note"
// gives {"Sounds/x.ogg", 1}. The recipe and its options are ignored, and blank or comment lines
// yield no row. A list that can't be opened gives an empty vector, so callers must check that rows
// came back.
std::vector<Listed> ReadList() {
    std::vector<Listed> out;
    std::ifstream in(KORVANE_SOUND_LIST);
    for (std::string line; std::getline(in, line);) {
        if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::istringstream words(line);
        Listed l;
        if (words >> l.file >> l.seconds) out.push_back(l);
    }
    return out;
}

// A missing file gives an empty string, not an error.
std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Decoders trim MP3 encoder delay and padding only approximately.
double Tolerance(const std::string& file) { return file.ends_with(".mp3") ? 0.03 : 0.0005; }

// Runs the command through the shell with stderr merged into the returned text, because the tests
// look for error messages there. `status` is what pclose reports, a wait status and not a plain
// exit code, so compare it with zero and nothing else. It is -1 when the pipe can't be opened.
std::string RunTool(const std::string& command, int& status) {
    std::string out;
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (!pipe) {
        status = -1;
        return out;
    }
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe)) out += buffer;
    // The output has been read to its end by now, so the tool can't be stuck on a full pipe while
    // pclose waits for it.
    status = pclose(pipe);
    return out;
}

// One device is opened for the suite and shared by the tests, so a test that starts a sound should
// also stop it.
class GeneratedSounds : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // Must come before Open: SDL picks its audio driver when audio is initialised. The final 1
        // overwrites a value already in the environment.
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
        std::string error;
        s_device = eng::SdlMixerSoundDevice::Open(16, error);
        ASSERT_NE(s_device, nullptr) << error;
    }
    // Closes the suite's hold on the device here and doesn't leave it to static destruction.
    static void TearDownTestSuite() { s_device.reset(); }

    static fs::path Generated(const std::string& file) { return fs::path(KORVANE_GENERATED_CONTENT_DIR) / kSources / file; }
    static inline std::shared_ptr<eng::SdlMixerSoundDevice> s_device;
};

TEST_F(GeneratedSounds, TheListCoversTheContent) {
    std::vector<std::string> files;
    for (const Listed& l : ReadList()) files.push_back(l.file);
    // Names the data tables and the game code rely on.
    for (const char* required :
         {"Sounds/engine_start.ogg", "Sounds/button_click.ogg", "Sounds/wood_broken.ogg", "Sounds/failure.ogg",
          "UI/UISounds/ui_click.wav", "Music/bgm_grass.mp3", "Music/bgm_sand.mp3", "Music/bgm_water.mp3",
          "Music/bgm_rest.mp3", "Music/bgm_boss.mp3"})
        EXPECT_NE(std::find(files.begin(), files.end(), required), files.end()) << required;
    for (const Listed& l : ReadList()) {
        // A missing row is caught by the loop above; this one checks the length of the row that is
        // there.
        if (l.file == "Sounds/engine_start.ogg") {
            EXPECT_NEAR(l.seconds, 2.88, 1e-9) << "the engine-start timer";
        }
    }
}

TEST_F(GeneratedSounds, EveryFileDecodesToItsListedLength) {
    const std::vector<Listed> list = ReadList();
    // Without this an empty or unreadable list would skip the loop and pass.
    ASSERT_GE(list.size(), 20u);
    for (const Listed& l : list) {
        SCOPED_TRACE(l.file);
        const std::string bytes = ReadBytes(Generated(l.file));
        ASSERT_FALSE(bytes.empty()) << "not generated: " << Generated(l.file);

        // Headers alone (the headless path).
        eng::SoundFileInfo info;
        std::string error;
        ASSERT_TRUE(eng::SoundFileInfo::Read(bytes, eng::SoundFileInfo::FormatOfName(l.file), info, error)) << error;
        EXPECT_NEAR(info.length, l.seconds, Tolerance(l.file)) << "header";
        EXPECT_EQ(info.sampleRate, 44100);
        // Music is stereo and the other sounds are mono.
        EXPECT_EQ(info.channels, l.file.starts_with("Music/") ? 2 : 1);

        // SDL2_mixer's own decode, and what is in it: audible, not clipped to the rails.
        SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
        // The 1 hands `rw` to SDL_mixer to free. SDL_RWFromConstMem doesn't copy, so `bytes` has
        // to outlive this call. The chunk comes back converted to the device's output format,
        // which is why the sums below use the device's channels and rate and not the file's.
        Mix_Chunk* chunk = Mix_LoadWAV_RW(rw, 1);
        ASSERT_NE(chunk, nullptr) << Mix_GetError();
        // Two bytes per 16-bit sample. On a 44100 Hz stereo output a frame is 4 bytes, so 2.88 s
        // is 127008 frames, or 508032 bytes.
        const int frameBytes = 2 * s_device->OutputChannels();
        const double decoded = static_cast<double>(chunk->alen / frameBytes) / s_device->Frequency();
        EXPECT_NEAR(decoded, l.seconds, Tolerance(l.file)) << "decoded";
        const auto* samples = reinterpret_cast<const int16_t*>(chunk->abuf);
        const std::size_t count = chunk->alen / 2;
        int peak = 0;
        // A double, because one full-scale square is already 2^30 and two of them would overflow
        // an int.
        double energy = 0;
        std::size_t railed = 0;
        for (std::size_t i = 0; i < count; ++i) {
            peak = std::max(peak, std::abs(static_cast<int>(samples[i])));
            energy += static_cast<double>(samples[i]) * samples[i];
            if (std::abs(static_cast<int>(samples[i])) >= 32767) ++railed;
        }
        // `samples` points into the chunk, so nothing may read it after this; the checks below use
        // the collected figures.
        Mix_FreeChunk(chunk);
        // The peak must pass about 6553 and the RMS level below about 328. Two samples at full
        // scale are let through, so a lone peak isn't taken for clipping.
        EXPECT_GT(peak, 0.2 * 32767) << "too quiet";
        EXPECT_GT(std::sqrt(energy / static_cast<double>(count)), 0.01 * 32767) << "nearly silent";
        EXPECT_LE(railed, 2u) << "clipped";
    }
}

// Layers are numbered in the order the folders are added, so the generated folder is layer 1 here.
// Swapping the two AddFolder calls would break the LayerOf check.
TEST_F(GeneratedSounds, TheEngineFindsThemThroughTheContentOverlay) {
    eng::OverlayAssetSource content;
    content.AddFolder(KORVANE_CONTENT_DIR);
    content.AddFolder(KORVANE_GENERATED_CONTENT_DIR);
    eng::AssetCache cache(content);
    eng::RegisterAudioAssets(cache, s_device);
    for (const char* name : {"Sounds/engine_start.ogg", "UI/UISounds/ui_click.wav", "Music/bgm_boss.mp3"}) {
        eng::LoadReport report;
        auto* clip = cache.LoadNow<eng::SoundClip>(kSources + name, &report);
        ASSERT_NE(clip, nullptr) << report.ToString();
        EXPECT_NE(clip->DeviceData(), nullptr) << name << " decoded by the device";
        EXPECT_EQ(content.LayerOf(kSources + name), 1) << "served from the generated layer";
    }
    auto* start = cache.LoadNow<eng::SoundClip>(kSources + "Sounds/engine_start.ogg");
    EXPECT_NEAR(start->Length(), 2.88f, 0.0005f);
}

TEST_F(GeneratedSounds, TheDevicePlaysStopsAndStreamsMusic) {
    eng::OverlayAssetSource content;
    content.AddFolder(KORVANE_GENERATED_CONTENT_DIR);
    eng::AssetCache cache(content);
    eng::RegisterAudioAssets(cache, s_device);
    auto* shot = cache.LoadNow<eng::SoundClip>(kSources + "Sounds/cannon_fire.ogg");
    auto* music = cache.LoadNow<eng::SoundClip>(kSources + "Music/bgm_water.mp3");
    ASSERT_TRUE(shot && music);

    // Both sounds loop, so they can't run out by themselves and a later IsPlaying of false is the
    // work of Stop.
    const auto plain = s_device->Play(*shot, {.gain = 1.f, .pan = 0.f, .pitch = 1.f, .loop = true, .fadeIn = 0.f});
    const auto pitched = s_device->Play(*shot, {.gain = 0.5f, .pan = 0.5f, .pitch = 1.5f, .loop = true, .fadeIn = 0.2f});
    // Zero is the handle of a sound that did not start.
    ASSERT_NE(plain, 0u);
    ASSERT_NE(pitched, 0u);
    // Fades advance by the time passed to Update, not by the wall clock, so the test needs no
    // sleeping.
    s_device->Update(0.25f);  // the fade-in is over
    EXPECT_NE(plain, pitched);
    EXPECT_TRUE(s_device->IsPlaying(plain));
    // A fade of zero stops the sound at once, with no Update in between.
    s_device->Stop(plain, 0.f);
    EXPECT_FALSE(s_device->IsPlaying(plain));
    // The 0.5 s fade spans two updates of 0.25 s: still playing after the first, gone after the
    // second.
    s_device->Stop(pitched, 0.5f);
    s_device->Update(0.25f);
    EXPECT_TRUE(s_device->IsPlaying(pitched)) << "still fading";
    s_device->Update(0.25f);
    EXPECT_FALSE(s_device->IsPlaying(pitched));

    ASSERT_TRUE(s_device->PlayMusic(*music, {.gain = 1.f, .loop = true, .fadeIn = 1.f}));
    EXPECT_TRUE(s_device->IsMusicPlaying());
    s_device->StopMusic(0.5f);
    // A single update as long as the whole fade is enough to end the music.
    s_device->Update(0.5f);
    EXPECT_FALSE(s_device->IsMusicPlaying());
}

// Rebuilds one file of each format and compares it byte for byte with the build's copy. The
// process id in the folder name keeps parallel runs apart.
TEST_F(GeneratedSounds, TheToolIsDeterministic) {
    const fs::path out = fs::temp_directory_path() / ("korvane_soundgen_test_" + std::to_string(::getpid()));
    for (const char* file : {"Sounds/wood_broken.ogg", "UI/UISounds/ui_click.wav", "Music/bgm_rest.mp3"}) {
        int status = 0;
        const std::string log = RunTool(std::string(KORVANE_SOUNDGEN) + " --list " + KORVANE_SOUND_LIST + " --out " +
                                        out.string() + " --only " + file,
                                    status);
        ASSERT_EQ(status, 0) << log;
        // The tool writes the listed path straight under --out, so kSources appears on the
        // Generated side alone.
        EXPECT_EQ(ReadBytes(out / file), ReadBytes(Generated(file))) << file << " differs from the build's copy";
    }
    fs::remove_all(out);
}

TEST_F(GeneratedSounds, TheToolRejectsBadListsWithFileAndLine) {
    // A list row the tool must refuse, and a piece of the message it must print.
    struct Bad {
        const char* line;
        const char* reason;
    };
    // Each row should fail for its own reason. At 120 bpm, 10.5 s is 21 beats, which four-beat
    // bars don't divide, while the 8 s of the polka row is 16 beats, so its style is what gets
    // refused.
    const Bad cases[] = {
        {"Sounds/x.ogg abc click", "length 'abc' is not a number"},
        {"Sounds/x.ogg 0 click", "is not a number of seconds in (0, 600]"},
        {"Sounds/x.flac 1 click", "must end in .ogg, .mp3 or .wav"},
        {"../x.ogg 1 click", "must be a relative path"},
        {"Sounds/x.ogg 1", "expected `file seconds recipe"},
        {"Sounds/x.ogg 1 kazoo", "unknown recipe 'kazoo'"},
        {"Music/x.mp3 10.5 music style=grass bpm=120", "whole number of bars"},
        {"Music/x.mp3 8 music style=polka bpm=120", "unknown music style 'polka'"},
        {"Sounds/x.ogg 1 click volume", "extra 'volume' is not key=value"},
    };
    const fs::path dir = fs::temp_directory_path() / ("korvane_soundgen_bad_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    for (const Bad& c : cases) {
        const fs::path list = dir / "list.txt";
        std::ofstream(list) << "# a comment line\n" << c.line << "\n";
        int status = 0;
        const std::string log = RunTool(std::string(KORVANE_SOUNDGEN) + " --list " + list.string() + " --out " +
                                        (dir / "out").string(),
                                    status);
        EXPECT_NE(status, 0) << c.line;
        EXPECT_NE(log.find(list.string() + ":2: "), std::string::npos) << c.line << " -> " << log;
        EXPECT_NE(log.find(c.reason), std::string::npos) << c.line << " -> " << log;
    }
    fs::remove_all(dir);
}

}  // namespace
