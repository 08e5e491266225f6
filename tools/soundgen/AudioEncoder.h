#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace soundgen {

/// Interleaved float samples in [-1, 1].
struct Pcm {
    int rate = 44100;
    int channels = 1;
    std::vector<float> samples;  ///< frames × channels
    std::size_t Frames() const { return samples.size() / static_cast<std::size_t>(channels); }
};

/// Encodes `pcm` into the bytes of a file of the given kind. `serial` seeds what a format
/// needs to be unique per stream (the Ogg serial number), so the same input gives the same
/// bytes. False with `error` on an encoder failure.
bool EncodeWav(const Pcm& pcm, std::string& out, std::string& error);
bool EncodeOgg(const Pcm& pcm, uint32_t serial, float quality, std::string& out, std::string& error);
bool EncodeMp3(const Pcm& pcm, int kbps, std::string& out, std::string& error);

}  // namespace soundgen
