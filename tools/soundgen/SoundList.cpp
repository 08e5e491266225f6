/*
 * Parses the sound list line by line into entries, checking length, path, extension and duplicates
 * before an entry is stored. The first bad line stops the read with a located message. Parameter
 * values stay as text and are converted only when a recipe asks for them.
 */
#include "tools/soundgen/SoundList.h"

#include <charconv>
#include <fstream>
#include <set>
#include <sstream>

namespace soundgen {

double SoundEntry::Number(const std::string& key, double fallback) const {
    auto it = params.find(key);
    if (it == params.end()) return fallback;
    double v = fallback;
    // When the text is not a number or is out of range, from_chars leaves v alone and the fallback
    // is returned. Trailing text is ignored, so "12x" reads as 12.
    std::from_chars(it->second.data(), it->second.data() + it->second.size(), v);
    return v;
}

std::string SoundEntry::Text(const std::string& key, const std::string& fallback) const {
    auto it = params.find(key);
    return it == params.end() ? fallback : it->second;
}

bool ReadSoundList(const std::string& path, std::vector<SoundEntry>& out, std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = path + ": cannot open";
        return false;
    }
    std::set<std::string> seen;
    std::string raw;
    for (int lineNo = 1; std::getline(in, raw); ++lineNo) {
        if (auto hash = raw.find('#'); hash != std::string::npos) raw.erase(hash);
        std::istringstream words(raw);
        SoundEntry e;
        e.line = lineNo;
        std::string seconds;
        // Blank and comment-only lines have no first word and are skipped, though they still count
        // in the line number.
        if (!(words >> e.file)) continue;
        const std::string where = path + ":" + std::to_string(lineNo) + ": ";
        if (!(words >> seconds >> e.recipe)) {
            error = where + "expected `file seconds recipe [key=value ...]`";
            return false;
        }
        const auto [end, ec] = std::from_chars(seconds.data(), seconds.data() + seconds.size(), e.seconds);
        // The end check rejects "1.5s", and the negated comparison also rejects NaN, which a plain
        // `<= 0` test would let through.
        if (ec != std::errc{} || end != seconds.data() + seconds.size() || !(e.seconds > 0.0) || e.seconds > 600.0) {
            error = where + "length '" + seconds + "' is not a number of seconds in (0, 600]";
            return false;
        }
        if (e.file.find("..") != std::string::npos || e.file.front() == '/' || e.file.find('\\') != std::string::npos) {
            error = where + "file '" + e.file + "' must be a relative path without '..'";
            return false;
        }
        // Only the last dot counts, so "a.b.wav" passes; the comparison is case-sensitive, so
        // ".WAV" does not.
        const auto dot = e.file.rfind('.');
        const std::string ext = dot == std::string::npos ? "" : e.file.substr(dot);
        if (ext != ".ogg" && ext != ".mp3" && ext != ".wav") {
            error = where + "file '" + e.file + "' must end in .ogg, .mp3 or .wav";
            return false;
        }
        if (!seen.insert(e.file).second) {
            error = where + "file '" + e.file + "' is listed twice";
            return false;
        }
        for (std::string kv; words >> kv;) {
            const auto eq = kv.find('=');
            if (eq == std::string::npos || eq == 0) {
                error = where + "extra '" + kv + "' is not key=value";
                return false;
            }
            // Splits at the first '=', so "k=a=b" stores "a=b" and "k=" stores an empty value. A
            // repeated key keeps its last value.
            e.params[kv.substr(0, eq)] = kv.substr(eq + 1);
        }
        // Entries stored before a later bad line remain in `out`, so rely on the return value, not
        // on its contents.
        out.push_back(std::move(e));
    }
    if (out.empty()) {
        error = path + ": lists no sounds";
        return false;
    }
    return true;
}

}  // namespace soundgen
