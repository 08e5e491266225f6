/*
 * Works out a sound's length, sample rate and channel count from its raw bytes without decoding
 * any audio. Read clears the result and hands the bytes to the reader for the expected format,
 * which checks bounds before it reads fields. A reader returns true once it has set a length; on
 * false, error holds the reason and the result may be partly filled. The format is the caller's
 * choice, and FormatOfName can derive it from the file extension alone.
 */
#include "engine/audio/SoundFileInfo.h"

#include <algorithm>
#include <cctype>
#include <cstdint>

namespace eng {

namespace {

// Assembled byte by byte, so the host's byte order and alignment do not matter: 44 AC 00 00 reads
// as 44100. The caller must make sure that four bytes exist from `at` on.
uint32_t Le32(std::string_view b, std::size_t at) {
    return static_cast<uint32_t>(static_cast<unsigned char>(b[at])) |
           static_cast<uint32_t>(static_cast<unsigned char>(b[at + 1])) << 8 |
           static_cast<uint32_t>(static_cast<unsigned char>(b[at + 2])) << 16 |
           static_cast<uint32_t>(static_cast<unsigned char>(b[at + 3])) << 24;
}
uint16_t Le16(std::string_view b, std::size_t at) {
    return static_cast<uint16_t>(static_cast<unsigned char>(b[at]) | static_cast<unsigned char>(b[at + 1]) << 8);
}
uint32_t Be32(std::string_view b, std::size_t at) {
    return static_cast<uint32_t>(static_cast<unsigned char>(b[at])) << 24 |
           static_cast<uint32_t>(static_cast<unsigned char>(b[at + 1])) << 16 |
           static_cast<uint32_t>(static_cast<unsigned char>(b[at + 2])) << 8 |
           static_cast<uint32_t>(static_cast<unsigned char>(b[at + 3]));
}
unsigned Byte(std::string_view b, std::size_t at) { return static_cast<unsigned char>(b[at]); }

}  // namespace

SoundFileInfo::Format SoundFileInfo::FormatOfName(std::string_view name) {
    const auto dot = name.rfind('.');
    if (dot == std::string_view::npos) return Format::Unknown;
    std::string ext(name.substr(dot + 1));
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    if (ext == "wav") return Format::Wav;
    if (ext == "ogg") return Format::Ogg;
    if (ext == "mp3") return Format::Mp3;
    return Format::Unknown;
}

const char* SoundFileInfo::FormatName(Format format) {
    switch (format) {
        case Format::Wav: return "WAVE";
        case Format::Ogg: return "Ogg Vorbis";
        case Format::Mp3: return "MP3";
        case Format::Unknown: break;
    }
    return "unknown";
}

bool SoundFileInfo::Read(std::string_view bytes, Format expected, SoundFileInfo& out, std::string& error) {
    out = {};
    out.format = expected;
    switch (expected) {
        case Format::Wav: return ReadWav(bytes, out, error);
        case Format::Ogg: return ReadOgg(bytes, out, error);
        case Format::Mp3: return ReadMp3(bytes, out, error);
        case Format::Unknown: break;
    }
    error = "not a sound file name (expected .wav, .ogg or .mp3)";
    return false;
}

bool SoundFileInfo::ReadWav(std::string_view b, SoundFileInfo& out, std::string& error) {
    if (b.size() < 12 || b.substr(0, 4) != "RIFF" || b.substr(8, 4) != "WAVE") {
        error = "not a RIFF/WAVE file";
        return false;
    }
    unsigned blockAlign = 0;
    std::size_t at = 12;
    // Walks the chunks after the 12-byte header; each starts with a 4-byte id and a 4-byte size.
    // blockAlign stays 0 until a fmt chunk is read, which is how a data chunk that comes too early
    // is caught.
    while (at + 8 <= b.size()) {
        const std::string_view id = b.substr(at, 4);
        const uint32_t size = Le32(b, at + 4);
        const std::size_t body = at + 8;
        if (id == "fmt ") {
            if (size < 16 || body + 16 > b.size()) {
                error = "truncated fmt chunk";
                return false;
            }
            out.channels = Le16(b, body + 2);
            out.sampleRate = static_cast<int>(Le32(b, body + 4));
            blockAlign = Le16(b, body + 12);
        } else if (id == "data") {
            if (blockAlign == 0 || out.sampleRate <= 0 || out.channels <= 0) {
                error = "data chunk before a valid fmt chunk";
                return false;
            }
            // A writer that never patched the size leaves 0 or 0xFFFFFFFF: use what is there.
            const std::size_t available = b.size() - body;
            const std::size_t dataBytes = (size == 0 || size > available) ? available : size;
            // With 4-byte blocks at 44100 Hz, 176400 data bytes are 44100 blocks, or 1 s; a
            // partial last block is dropped.
            out.length = static_cast<float>(static_cast<double>(dataBytes / blockAlign) / out.sampleRate);
            return true;
        }
        // Chunks are padded to an even size, so a body of 5 bytes takes up 6.
        at = body + size + (size & 1u);
    }
    error = out.sampleRate > 0 ? "no data chunk" : "no fmt chunk";
    return false;
}

bool SoundFileInfo::ReadOgg(std::string_view b, SoundFileInfo& out, std::string& error) {
    if (b.size() < 27 || b.substr(0, 4) != "OggS") {
        error = "not an Ogg file";
        return false;
    }
    // Byte 26 counts the entries of the segment table that follows, and the first packet starts
    // right after that table: one entry puts it at offset 28.
    const std::size_t segments = Byte(b, 26);
    const std::size_t packet = 27 + segments;
    if (packet + 16 > b.size() || b.substr(packet, 7) != std::string_view("\x01vorbis", 7)) {
        error = "the Ogg stream is not Vorbis";
        return false;
    }
    const uint32_t serial = Le32(b, 14);
    out.channels = static_cast<int>(Byte(b, packet + 11));
    out.sampleRate = static_cast<int>(Le32(b, packet + 12));
    if (out.sampleRate <= 0 || out.channels <= 0) {
        error = "bad Vorbis identification header";
        return false;
    }
    // The last page of the stream carries the total sample count as its granule position.
    for (std::size_t at = b.rfind("OggS"); at != std::string_view::npos && at > 0; at = b.rfind("OggS", at - 1)) {
        // The search runs backwards from the end. "OggS" can also turn up inside packet data, and
        // another stream may share the file, so a match must have a full header, version 0 and the
        // first page's serial.
        if (at + 27 > b.size() || Byte(b, at + 4) != 0 || Le32(b, at + 14) != serial) continue;
        const uint64_t granule = static_cast<uint64_t>(Le32(b, at + 6)) | static_cast<uint64_t>(Le32(b, at + 10)) << 32;
        // All bits set means that no packet ends on this page, so it has no sample position and an
        // earlier page is tried.
        if (granule == ~uint64_t{0}) continue;
        out.length = static_cast<float>(static_cast<double>(granule) / out.sampleRate);
        return true;
    }
    error = "no Ogg page records the stream length";
    return false;
}

bool SoundFileInfo::ReadMp3(std::string_view b, SoundFileInfo& out, std::string& error) {
    std::size_t at = 0;
    if (b.size() >= 10 && b.substr(0, 3) == "ID3") {
        // The tag size uses 7 bits of each byte: 00 00 02 01 means 2 × 128 + 1 = 257, so the frame
        // search starts at 267, or at 277 with a footer.
        const std::size_t tag = (Byte(b, 6) & 0x7f) << 21 | (Byte(b, 7) & 0x7f) << 14 | (Byte(b, 8) & 0x7f) << 7 |
                                (Byte(b, 9) & 0x7f);
        at = 10 + tag + ((Byte(b, 5) & 0x10) ? 10 : 0);
    }
    static constexpr int kBitrates[2][16] = {
        {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 0},  // MPEG-1 layer III
        {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160, 0}};     // MPEG-2/2.5 layer III
    static constexpr int kRates[3] = {44100, 48000, 32000};
    for (; at + 4 <= b.size(); ++at) {
        // A frame header starts with 11 set bits. A position that fails these checks moves the
        // search on by one byte, which skips padding before the first frame.
        if (Byte(b, at) != 0xff || (Byte(b, at + 1) & 0xe0) != 0xe0) continue;
        const unsigned version = (Byte(b, at + 1) >> 3) & 3;  // 3 MPEG-1, 2 MPEG-2, 0 MPEG-2.5
        const unsigned layer = (Byte(b, at + 1) >> 1) & 3;    // 1 = layer III
        const unsigned bitrateIndex = Byte(b, at + 2) >> 4;
        const unsigned rateIndex = (Byte(b, at + 2) >> 2) & 3;
        // Reserved values and free format (bitrate index 0) are passed over, as they give no rate
        // to calculate with.
        if (version == 1 || layer != 1 || bitrateIndex == 0 || bitrateIndex == 15 || rateIndex == 3) continue;
        const bool mpeg1 = version == 3;
        const bool mono = (Byte(b, at + 3) >> 6) == 3;
        out.sampleRate = kRates[rateIndex] >> (mpeg1 ? 0 : version == 2 ? 1 : 2);
        out.channels = mono ? 1 : 2;
        const int samplesPerFrame = mpeg1 ? 1152 : 576;
        // An encoder's info frame ("Xing"/"Info") holds the frame count; LAME adds its delay
        // and padding, which decoders trim.
        const std::size_t xing = at + 4 + (mpeg1 ? (mono ? 17 : 32) : (mono ? 9 : 17));
        if (xing + 16 <= b.size() && (b.substr(xing, 4) == "Xing" || b.substr(xing, 4) == "Info")) {
            const uint32_t flags = Be32(b, xing + 4);
            if (flags & 1u) {
                const uint32_t frames = Be32(b, xing + 8);
                // The optional fields come in flag order, and each one present pushes the LAME tag
                // further: with all of them it starts at xing + 120.
                std::size_t lame = xing + 12;
                if (flags & 2u) lame += 4;
                if (flags & 4u) lame += 100;
                if (flags & 8u) lame += 4;
                long samples = static_cast<long>(frames) * samplesPerFrame;
                if (lame + 24 <= b.size() && b.substr(lame, 4) == "LAME") {
                    // Delay and padding are 12 bits each, packed into three bytes: 24 05 40 gives
                    // 0x240 = 576 and 0x540 = 1344 samples.
                    const unsigned delay = Byte(b, lame + 21) << 4 | Byte(b, lame + 22) >> 4;
                    const unsigned padding = (Byte(b, lame + 22) & 0x0f) << 8 | Byte(b, lame + 23);
                    samples -= static_cast<long>(delay + padding);
                }
                out.length = static_cast<float>(static_cast<double>(std::max(0L, samples)) / out.sampleRate);
                return true;
            }
        }
        // Constant bit rate without an info frame: the byte count gives the length.
        const int kbps = kBitrates[mpeg1 ? 0 : 1][bitrateIndex];
        // 160000 bytes at 128 kbit/s are 1280000 bits, or 10 s.
        out.length = static_cast<float>(static_cast<double>(b.size() - at) * 8.0 / (kbps * 1000.0));
        return true;
    }
    error = "no MPEG layer III frame found";
    return false;
}

}  // namespace eng
