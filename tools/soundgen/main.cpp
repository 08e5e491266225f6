// korvane_soundgen: synthesises every sound and music file named in a sound list.
//
//   korvane_soundgen --list tools/soundgen/sounds.txt --out DIR [--only FILE]
//
// Each line's file is written under DIR in the format its extension names (.ogg Vorbis,
// .mp3, .wav 16-bit PCM). The same list always gives the same bytes.

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "tools/common/WriteFileAtomically.h"
#include "tools/soundgen/AudioEncoder.h"
#include "tools/soundgen/Recipes.h"
#include "tools/soundgen/SoundList.h"

namespace {

// Returns 1 so that callers can end with `return Fail(...)`; the report loop in main() ignores the
// value and carries on with the next result.
int Fail(const std::string& message) {
    std::fprintf(stderr, "korvane_soundgen: %s\n", message.c_str());
    return 1;
}

// 32-bit FNV-1a over the file name. The Ogg stream gets its serial number from this rather than
// from a clock or random source, so the same name gives the same bytes on every run.
uint32_t Serial(const std::string& text) {
    uint32_t h = 2166136261u;
    for (unsigned char c : text) h = (h ^ c) * 16777619u;
    return h;
}

// Synthesises, encodes and writes one entry.
bool Make(const soundgen::SoundEntry& entry, const std::string& outDir, std::size_t& bytesWritten, std::string& error) {
    soundgen::Pcm pcm;
    if (!soundgen::Synthesise(entry, pcm, error)) return false;
    std::string bytes;
    // The extension keeps its dot and is compared with case; whatever is neither .wav nor .ogg
    // goes to the MP3 encoder.
    const std::string ext = entry.file.substr(entry.file.rfind('.'));
    bool ok = false;
    if (ext == ".wav")
        ok = soundgen::EncodeWav(pcm, bytes, error);
    else if (ext == ".ogg")
        ok = soundgen::EncodeOgg(pcm, Serial(entry.file), static_cast<float>(entry.Number("quality", 0.4)), bytes, error);
    else
        ok = soundgen::EncodeMp3(pcm, static_cast<int>(entry.Number("kbps", 128)), bytes, error);
    // The || stops at the first failure, so nothing is written after a failed encode, and
    // bytesWritten is set only once the file is in place.
    if (!ok || !tools::WriteFileAtomically(std::filesystem::path(outDir) / entry.file, bytes, error)) return false;
    bytesWritten = bytes.size();
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    std::string list, outDir, only;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // An option given as the last argument has no value to take, so it lands in the error
        // branch as well.
        if ((arg == "--list" || arg == "--out" || arg == "--only") && i + 1 < argc) {
            (arg == "--list" ? list : arg == "--out" ? outDir : only) = argv[++i];
        } else {
            return Fail("unknown argument '" + arg + "'\nusage: korvane_soundgen --list FILE --out DIR [--only FILE]");
        }
    }
    if (list.empty() || outDir.empty()) return Fail("usage: korvane_soundgen --list FILE --out DIR [--only FILE]");

    std::vector<soundgen::SoundEntry> entries;
    std::string error;
    if (!soundgen::ReadSoundList(list, entries, error)) return Fail(error);

    const auto started = std::chrono::steady_clock::now();
    std::vector<const soundgen::SoundEntry*> jobs;
    // The jobs point into `entries`, which must not grow or move from here on.
    for (const soundgen::SoundEntry& entry : entries)
        if (only.empty() || entry.file == only) jobs.push_back(&entry);

    // Files are independent: make them on every core, then report in list order.
    struct Result {
        std::string error;
        std::size_t bytes = 0;
    };
    // One slot per job, sized before the threads start: a worker writes only the slot of the index
    // it drew, so no lock is needed.
    std::vector<Result> results(jobs.size());
    std::atomic<std::size_t> next{0};
    auto worker = [&] {
        // The atomic increment hands out each index once. Every worker draws one index past the
        // end before it stops, so 3 jobs on 2 threads leave `next` at 5.
        for (std::size_t i; (i = next++) < jobs.size();) {
            const soundgen::SoundEntry& entry = *jobs[i];
            const std::string where = list + ":" + std::to_string(entry.line) + ": " + entry.file + ": ";
            std::string jobError;
            if (!Make(entry, outDir, results[i].bytes, jobError)) results[i].error = where + jobError;
        }
    };
    // hardware_concurrency() may return 0 and the job list may be empty; both still give one
    // thread. With 8 cores and 3 jobs, 3 threads run.
    const unsigned threads = std::max(1u, std::min<unsigned>(std::thread::hardware_concurrency(),
                                                              static_cast<unsigned>(jobs.size())));
    std::vector<std::thread> pool;
    // Counts from 1 because the main thread is a worker too.
    for (unsigned t = 1; t < threads; ++t) pool.emplace_back(worker);
    worker();
    // The results may be read only after every join, which also makes the other threads' writes
    // visible here.
    for (std::thread& t : pool) t.join();

    std::size_t written = 0, totalBytes = 0;
    int failures = 0;
    for (std::size_t i = 0; i < jobs.size(); ++i) {
        if (!results[i].error.empty()) {
            Fail(results[i].error);
            ++failures;
            continue;
        }
        std::printf("  %-36s %7.3f s %8zu bytes\n", jobs[i]->file.c_str(), jobs[i]->seconds, results[i].bytes);
        ++written;
        totalBytes += results[i].bytes;
    }
    // Tested before the `only` check, so a named file that failed is not also reported as absent
    // from the list.
    if (failures > 0) return 1;
    if (!only.empty() && written == 0) return Fail("'" + only + "' is not in " + list);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf("korvane_soundgen: %zu files, %zu bytes in %.2f s\n", written, totalBytes, seconds);
    return 0;
}
