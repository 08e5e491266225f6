#pragma once
#include <map>
#include <string>
#include <vector>

namespace soundgen {

/// One line of sounds.txt: a file to synthesise, how long it is and how it is made.
struct SoundEntry {
    std::string file;    ///< under the sources root ("Sounds/engine_start.ogg")
    double seconds = 0;  ///< exact length of the output
    std::string recipe;  ///< a name known to Recipes
    std::map<std::string, std::string> params;  ///< key=value extras
    int line = 0;

    double Number(const std::string& key, double fallback) const;
    std::string Text(const std::string& key, const std::string& fallback) const;
};

/// Reads the sound list. Lines: `file seconds recipe [key=value ...]`; '#' starts a comment.
/// False with `error` naming the file, the line and the reason.
bool ReadSoundList(const std::string& path, std::vector<SoundEntry>& out, std::string& error);

}  // namespace soundgen
