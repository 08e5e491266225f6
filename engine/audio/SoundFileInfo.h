#pragma once
#include <string>
#include <string_view>

namespace eng {

/// What an encoded sound file's headers say, read without decoding or an audio device: the
/// headless engine gets clip lengths from here.
struct SoundFileInfo {
    enum class Format { Unknown, Wav, Ogg, Mp3 };

    Format format = Format::Unknown;
    int sampleRate = 0;    ///< Hz
    int channels = 0;
    float length = 0.f;    ///< seconds of audio

    /// The format a name's extension promises (".wav", ".ogg", ".mp3", any case).
    static Format FormatOfName(std::string_view name);
    static const char* FormatName(Format format);

    /// Reads the headers of `bytes` in the format `expected`; false with `error` saying what
    /// is wrong (not that format, truncated, no length recorded).
    static bool Read(std::string_view bytes, Format expected, SoundFileInfo& out, std::string& error);

private:
    static bool ReadWav(std::string_view bytes, SoundFileInfo& out, std::string& error);
    static bool ReadOgg(std::string_view bytes, SoundFileInfo& out, std::string& error);
    static bool ReadMp3(std::string_view bytes, SoundFileInfo& out, std::string& error);
};

}  // namespace eng
