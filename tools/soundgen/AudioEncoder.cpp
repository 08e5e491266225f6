/*
 * Turns interleaved float samples into the complete bytes of a WAV, Ogg Vorbis or MP3 file, held
 * in a string. WAV is laid out by hand with the small little-endian helpers, while the other two
 * set up a library encoder, feed it the samples in blocks and append whatever bytes come back. An
 * encoder replaces the contents of `out`, which is meaningful only when it returns true; a failure
 * returns false with `error` set. The calls share no state except the lock that runs MP3 encodes
 * one at a time.
 */
#include "tools/soundgen/AudioEncoder.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <mutex>

#include <lame/lame.h>
#include <vorbis/vorbisenc.h>

namespace soundgen {

namespace {

// Low byte first, the order RIFF fields use, whatever the host's own order: 0x1234 becomes 34 12.
void Put16(std::string& out, uint16_t v) {
    out.push_back(static_cast<char>(v & 0xff));
    out.push_back(static_cast<char>(v >> 8));
}
void Put32(std::string& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}
// The clamp comes before the scaling so that a loud sample saturates instead of wrapping round in
// 16 bits. 1.0 gives 32767 and -1.0 gives -32767.
int16_t ToS16(float v) { return static_cast<int16_t>(std::lround(std::clamp(v, -1.f, 1.f) * 32767.f)); }

}  // namespace

bool EncodeWav(const Pcm& pcm, std::string& out, std::string& error) {
    if (pcm.channels < 1 || pcm.rate <= 0) {
        error = "bad PCM format";
        return false;
    }
    const auto dataBytes = static_cast<uint32_t>(pcm.samples.size() * 2);
    out.clear();
    out += "RIFF";
    // The RIFF size leaves out its own 8-byte header: 4 bytes for "WAVE", 24 for the fmt chunk and
    // 8 for the data chunk's header make 36.
    Put32(out, 36 + dataBytes);
    out += "WAVEfmt ";
    Put32(out, 16);
    Put16(out, 1);  // PCM
    Put16(out, static_cast<uint16_t>(pcm.channels));
    Put32(out, static_cast<uint32_t>(pcm.rate));
    // Bytes per second, then bytes per frame: 44100 Hz stereo gives 176400 and 4.
    Put32(out, static_cast<uint32_t>(pcm.rate * pcm.channels * 2));
    Put16(out, static_cast<uint16_t>(pcm.channels * 2));
    Put16(out, 16);
    out += "data";
    Put32(out, dataBytes);
    for (float s : pcm.samples) Put16(out, static_cast<uint16_t>(ToS16(s)));
    return true;
}

bool EncodeOgg(const Pcm& pcm, uint32_t serial, float quality, std::string& out, std::string& error) {
    vorbis_info vi;
    vorbis_info_init(&vi);
    if (vorbis_encode_init_vbr(&vi, pcm.channels, pcm.rate, quality) != 0) {
        vorbis_info_clear(&vi);
        error = "the Vorbis encoder refused the format";
        return false;
    }
    vorbis_comment vc;
    vorbis_comment_init(&vc);
    vorbis_comment_add_tag(&vc, "ENCODER", "korvane_soundgen");
    vorbis_dsp_state vd;
    vorbis_block vb;
    vorbis_analysis_init(&vd, &vi);
    vorbis_block_init(&vd, &vb);
    ogg_stream_state os;
    // The mask keeps the serial non-negative once it is an int.
    ogg_stream_init(&os, static_cast<int>(serial & 0x7fffffff));

    out.clear();
    // A page only points into memory the Ogg stream owns, so its bytes are copied out before the
    // next call on the stream.
    auto writePage = [&](const ogg_page& page) {
        out.append(reinterpret_cast<const char*>(page.header), static_cast<std::size_t>(page.header_len));
        out.append(reinterpret_cast<const char*>(page.body), static_cast<std::size_t>(page.body_len));
    };
    ogg_packet header, comments, codebooks;
    vorbis_analysis_headerout(&vd, &vc, &header, &comments, &codebooks);
    ogg_stream_packetin(&os, &header);
    ogg_stream_packetin(&os, &comments);
    ogg_stream_packetin(&os, &codebooks);
    // Flushing forces the three headers out even when they don't fill a page, because Vorbis audio
    // has to begin on a fresh page.
    ogg_page page;
    while (ogg_stream_flush(&os, &page) != 0) writePage(page);

    const std::size_t frames = pcm.Frames();
    const std::size_t chunk = 4096;
    bool eos = false;
    // Ends on the page marked end-of-stream, not on the last sample, since the encoder holds audio
    // back. 10000 frames go in as 4096, 4096 and 1808, then n is 0 and the end is signalled. Empty
    // input goes straight to that signal.
    for (std::size_t at = 0; !eos;) {
        const std::size_t n = std::min(chunk, frames - at);
        if (n > 0) {
            float** buffer = vorbis_analysis_buffer(&vd, static_cast<int>(n));
            for (std::size_t f = 0; f < n; ++f)
                for (int c = 0; c < pcm.channels; ++c)
                    buffer[c][f] = pcm.samples[(at + f) * static_cast<std::size_t>(pcm.channels) + c];
            vorbis_analysis_wrote(&vd, static_cast<int>(n));
            at += n;
        } else {
            vorbis_analysis_wrote(&vd, 0);  // end of stream
        }
        while (vorbis_analysis_blockout(&vd, &vb) == 1) {
            vorbis_analysis(&vb, nullptr);
            vorbis_bitrate_addblock(&vb);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&vd, &packet)) {
                ogg_stream_packetin(&os, &packet);
                while (ogg_stream_pageout(&os, &page) != 0) {
                    writePage(page);
                    if (ogg_page_eos(&page)) eos = true;
                }
            }
        }
    }
    // Torn down in the reverse order of set-up, because the block refers to the DSP state and that
    // in turn to `vi`.
    ogg_stream_clear(&os);
    vorbis_block_clear(&vb);
    vorbis_dsp_clear(&vd);
    vorbis_comment_clear(&vc);
    vorbis_info_clear(&vi);
    return true;
}

bool EncodeMp3(const Pcm& pcm, int kbps, std::string& out, std::string& error) {
    // LAME fills shared tables on first use; one encoder at a time keeps that safe.
    static std::mutex lameMutex;
    const std::lock_guard<std::mutex> lock(lameMutex);
    lame_global_flags* lame = lame_init();
    if (!lame) {
        error = "cannot start the MP3 encoder";
        return false;
    }
    lame_set_num_channels(lame, pcm.channels);
    lame_set_in_samplerate(lame, pcm.rate);
    // Naming the output rate stops LAME from picking a lower one to suit the bitrate.
    lame_set_out_samplerate(lame, pcm.rate);
    lame_set_mode(lame, pcm.channels == 1 ? MONO : JOINT_STEREO);
    lame_set_brate(lame, kbps);
    lame_set_VBR(lame, vbr_off);
    lame_set_quality(lame, 5);
    lame_set_bWriteVbrTag(lame, 1);  // the Info frame: frame count, delay and padding
    // No ID3 tag may come first: the Info frame is copied over the very start of `out` at the end.
    lame_set_write_id3tag_automatic(lame, 0);
    if (lame_init_params(lame) < 0) {
        lame_close(lame);
        error = "the MP3 encoder refused the format";
        return false;
    }
    const std::size_t frames = pcm.Frames();
    std::vector<float> left(frames), right(frames);
    for (std::size_t f = 0; f < frames; ++f) {
        // LAME's float input expects 16-bit amplitudes, not [-1, 1]. Mono fills both sides with
        // the same samples.
        left[f] = pcm.samples[f * static_cast<std::size_t>(pcm.channels)] * 32767.f;
        right[f] = pcm.channels > 1 ? pcm.samples[f * 2 + 1] * 32767.f : left[f];
    }
    // LAME's worst case for one call is 1.25 bytes per sample plus 7200. The buffer is reused from
    // its start by each call, so this size for the whole clip more than covers one step, and the
    // fixed part still leaves room to flush when there are no frames.
    std::vector<unsigned char> buffer(frames * 5 / 4 + 7200 + 16384);
    out.clear();
    const std::size_t step = 8192;
    for (std::size_t at = 0; at < frames; at += step) {
        const int n = static_cast<int>(std::min(step, frames - at));
        const int bytes = lame_encode_buffer_float(lame, left.data() + at, right.data() + at, n, buffer.data(),
                                                   static_cast<int>(buffer.size()));
        if (bytes < 0) {
            lame_close(lame);
            error = "MP3 encoding failed (" + std::to_string(bytes) + ")";
            return false;
        }
        out.append(reinterpret_cast<const char*>(buffer.data()), static_cast<std::size_t>(bytes));
    }
    const int tail = lame_encode_flush(lame, buffer.data(), static_cast<int>(buffer.size()));
    if (tail > 0) out.append(reinterpret_cast<const char*>(buffer.data()), static_cast<std::size_t>(tail));
    // The first frame was a placeholder for the Info tag, which is only known now.
    const std::size_t tagBytes = lame_get_lametag_frame(lame, buffer.data(), buffer.size());
    // A size larger than the buffer would mean that nothing was written, and one larger than `out`
    // would run past its end.
    if (tagBytes > 0 && tagBytes <= out.size()) std::memcpy(out.data(), buffer.data(), tagBytes);
    lame_close(lame);
    return true;
}

}  // namespace soundgen
