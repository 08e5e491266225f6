#pragma once
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace Korvane {

/// The text files the validator reads, by asset name, plus the list of generated audio files.
/// Tests fill it in memory; the tool reads a content folder.
class ContentFiles {
public:
    /// The config, the fifteen tables and every "*.scene.json" under Scenes/ found below
    /// `contentRoot` (a missing file is simply absent; the validator reports it).
    static ContentFiles FromDirectory(const std::filesystem::path& contentRoot);
    /// Adds the same files of a further root (generated content); a file it holds replaces
    /// one of the same asset name. Entity templates and animation controllers come along too.
    void AddDirectory(const std::filesystem::path& contentRoot);

    void Set(std::string assetName, std::string text) { m_texts.insert_or_assign(std::move(assetName), std::move(text)); }
    void Remove(std::string_view assetName);
    /// The text of `assetName`; null when absent.
    const std::string* Find(std::string_view assetName) const;
    /// Asset names held that start with `prefix`, sorted.
    std::set<std::string> NamesUnder(std::string_view prefix) const;

    /// Reads the sound synthesiser's list: the first word of every line that is not a comment
    /// is a file name under "Assets/GameMain/Sources/". False with `error` when unreadable.
    bool LoadSoundList(const std::filesystem::path& soundList, std::string& error);
    void SetSoundFiles(std::set<std::string> files) { m_soundFiles = std::move(files); }
    /// The generated audio files ("Sounds/engine_start.ogg"); nothing when no list was given.
    const std::optional<std::set<std::string>>& SoundFiles() const { return m_soundFiles; }

private:
    std::map<std::string, std::string, std::less<>> m_texts;
    std::optional<std::set<std::string>> m_soundFiles;
};

}  // namespace Korvane
