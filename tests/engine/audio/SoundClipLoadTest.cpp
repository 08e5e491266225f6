/*
 * Checks that a SoundClip gets its length without any audio output, from the file's header or from
 * a JSON sidecar. Wav builds small files in memory, and each LoadCase puts its bytes and optional
 * sidecar into a MemoryAssetSource. The clip is then loaded through an AssetCache that has a
 * NullSoundDevice registered. The last two tests cover a missing file and headers cut short.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "engine/assets/AssetCache.h"
#include "engine/assets/MemoryAssetSource.h"
#include "engine/audio/AudioAssets.h"
#include "engine/audio/NullSoundDevice.h"
#include "engine/audio/SoundClip.h"
#include "engine/audio/SoundFileInfo.h"

namespace {

// A minimal 16-bit PCM WAVE file of `frames` silent frames.
std::string Wav(int rate, int channels, uint32_t frames, bool withData = true) {
    // Appends the low `bytes` bytes of v, lowest first, as RIFF stores numbers: put(s, 0x1234, 2)
    // adds 34 then 12.
    auto put = [](std::string& s, uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
    };
    const uint32_t data = frames * static_cast<uint32_t>(channels) * 2;
    std::string s = "RIFF";
    // The size field counts what follows it: 4 bytes of "WAVE", 24 of fmt chunk and 8 of data
    // header make 36, plus the samples.
    put(s, 36 + data, 4);
    s += "WAVEfmt ";
    put(s, 16, 4);
    put(s, 1, 2);
    put(s, static_cast<uint32_t>(channels), 2);
    put(s, static_cast<uint32_t>(rate), 4);
    put(s, static_cast<uint32_t>(rate * channels * 2), 4);
    put(s, static_cast<uint32_t>(channels * 2), 2);
    put(s, 16, 2);
    // Stops after the fmt chunk, so a reader looking for the data chunk runs out of file.
    if (!withData) return s;
    s += "data";
    put(s, data, 4);
    s.append(data, '\0');
    return s;
}

struct LoadCase {
    const char* what;
    std::string name;
    std::string bytes;
    std::string sidecar;  // empty: none
    float length;         // expected when it loads
    std::string error;    // expected part of the error (empty: loads)
    // gtest finds this by argument lookup and prints the label in place of the raw struct.
    friend void PrintTo(const LoadCase& c, std::ostream* os) { *os << c.what; }
};

class ClipLoad : public ::testing::TestWithParam<LoadCase> {};

TEST_P(ClipLoad, LengthComesFromTheHeaderOrTheSidecarHeadless) {
    const LoadCase& c = GetParam();
    eng::MemoryAssetSource files;
    files.Add(c.name, c.bytes);
    // The sidecar's name is the full file name plus the suffix, extension included:
    // "Sounds/c.wav.meta.json".
    if (!c.sidecar.empty()) files.Add(c.name + ".meta.json", c.sidecar);
    eng::AssetCache cache(files);
    auto device = std::make_shared<eng::NullSoundDevice>();
    eng::RegisterAudioAssets(cache, device);
    eng::LoadReport report;
    // Several rows fail on purpose, and their errors are read from the report instead.
    report.SetLogging(false);
    auto* clip = cache.LoadNow<eng::SoundClip>(c.name, &report);
    if (c.error.empty()) {
        ASSERT_NE(clip, nullptr) << c.what << ": " << report.ToString();
        EXPECT_NEAR(clip->Length(), c.length, 1e-6f) << c.what;
        EXPECT_EQ(clip->GetPath(), c.name);
    } else {
        EXPECT_EQ(clip, nullptr) << c.what;
        EXPECT_NE(report.ToString().find(c.error), std::string::npos) << c.what << ": got " << report.ToString();
    }
}

// The header lengths are frames over rate: 22050 / 44100 = 0.5 s and 12000 / 48000 = 0.25 s. A
// broken sidecar fails the load even beside a valid wav; there is no fallback to the header.
INSTANTIATE_TEST_SUITE_P(
    Audio, ClipLoad,
    ::testing::Values(
        LoadCase{"mono wav", "UI/UISounds/a.wav", Wav(44100, 1, 22050), "", 0.5f, ""},
        LoadCase{"stereo 48 kHz wav", "UI/UISounds/b.WAV", Wav(48000, 2, 12000), "", 0.25f, ""},
        LoadCase{"the sidecar wins over the header", "Sounds/c.wav", Wav(44100, 1, 44100), R"({"length": 2.5})", 2.5f,
                 ""},
        LoadCase{"a placeholder file with a sidecar loads", "Sounds/d.ogg", "not audio", R"({"length": 1.25})", 1.25f,
                 ""},
        LoadCase{"garbage with no sidecar", "Sounds/e.ogg", "not audio", "", 0, "Sounds/e.ogg: cannot tell its length: not an Ogg file"},
        LoadCase{"a wav without data", "Sounds/f.wav", Wav(44100, 1, 0, false), "", 0, "no data chunk"},
        LoadCase{"an Ogg stream that is not Vorbis", "Sounds/g.ogg", std::string("OggS") + std::string(40, '\0'), "", 0,
                 "not Vorbis"},
        LoadCase{"an mp3 with no frames", "Music/h.mp3", std::string(64, 'x'), "", 0, "no MPEG layer III frame"},
        LoadCase{"a sidecar that is not JSON", "Sounds/i.wav", Wav(44100, 1, 100), "{", 0, "Sounds/i.wav.meta.json"},
        LoadCase{"a sidecar length that is not positive", "Sounds/j.wav", Wav(44100, 1, 100), R"({"length": -1})", 0,
                 "Sounds/j.wav.meta.json: length: expected a number of seconds"},
        LoadCase{"not a sound file name", "Sounds/k.flac", "fLaC", "", 0, "expected .wav, .ogg or .mp3"}));

TEST(Audio, MissingClipNamesTheFile) {
    eng::MemoryAssetSource files;
    eng::AssetCache cache(files);
    eng::RegisterAudioAssets(cache, std::make_shared<eng::NullSoundDevice>());
    eng::LoadReport report;
    report.SetLogging(false);
    EXPECT_EQ(cache.LoadNow<eng::SoundClip>("Sounds/none.ogg", &report), nullptr);
    EXPECT_NE(report.ToString().find("Sounds/none.ogg"), std::string::npos);
}

TEST(Audio, TruncatedHeadersAreErrorsNotCrashes) {
    // Every prefix of a valid file either parses or fails cleanly.
    const std::string wav = Wav(22050, 1, 300);
    // The file is 44 + 600 bytes, so the cuts run 0, 3, 6 up to 642 and fall both inside the
    // header and inside the samples. A cut that still parses is accepted; one that fails must give
    // a message.
    for (std::size_t n = 0; n < wav.size(); n += 3) {
        eng::SoundFileInfo info;
        std::string error;
        if (!eng::SoundFileInfo::Read(std::string_view(wav).substr(0, n), eng::SoundFileInfo::Format::Wav, info, error)) {
            EXPECT_FALSE(error.empty()) << n;
        }
    }
}

}  // namespace
