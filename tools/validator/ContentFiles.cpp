/*
 * Collects file texts from one or more content folders into a map keyed by asset name, and answers
 * the validator's lookups from it, so the rules need no disk access. Folders are added in order,
 * and a later one replaces texts of equal name. The sound list is held apart and stays unset until
 * it is loaded.
 */
#include "tools/validator/ContentFiles.h"

#include <fstream>
#include <sstream>

#include "game/data/AssetUtility.h"
#include "game/data/DataRowTypes.h"

namespace Korvane {

namespace {
// Writes out on success alone. AddDirectory reuses one buffer for many files, so it must go by the
// result and not by the text.
bool ReadFile(const std::filesystem::path& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream text;
    text << in.rdbuf();
    out = text.str();
    return true;
}
}  // namespace

ContentFiles ContentFiles::FromDirectory(const std::filesystem::path& contentRoot) {
    ContentFiles files;
    files.AddDirectory(contentRoot);
    return files;
}

void ContentFiles::AddDirectory(const std::filesystem::path& contentRoot) {
    std::string text;
    auto add = [&](const std::string& assetName) {
        if (ReadFile(contentRoot / assetName, text)) Set(assetName, text);
    };
    add(AssetUtility::GetConfigAsset("DefaultConfig", false));
    for (std::string_view table : DataRowTypes::TableNames) add(AssetUtility::GetDataTableAsset(table, false));

    // Scenes, the entity templates and the animation controllers they name.
    const std::pair<const char*, const char*> kinds[] = {
        {"Scenes", ".scene.json"}, {"Entities", ".tmpl.json"}, {"Animations", ".controller.json"}};
    for (const auto& [folder, suffix] : kinds) {
        const std::filesystem::path dir = contentRoot / AssetUtility::SourcesPath / folder;
        std::error_code ec;
        if (!std::filesystem::is_directory(dir, ec)) continue;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(dir, ec)) {
            const std::string name = entry.path().filename().string();
            // The key is the path below the root with forward slashes even on Windows, the form in
            // which lookups spell asset names.
            if (entry.is_regular_file() && name.ends_with(suffix))
                add(std::filesystem::relative(entry.path(), contentRoot).generic_string());
        }
    }
}

void ContentFiles::Remove(std::string_view assetName) {
    auto it = m_texts.find(assetName);
    if (it != m_texts.end()) m_texts.erase(it);
}

const std::string* ContentFiles::Find(std::string_view assetName) const {
    auto it = m_texts.find(assetName);
    return it == m_texts.end() ? nullptr : &it->second;
}

std::set<std::string> ContentFiles::NamesUnder(std::string_view prefix) const {
    std::set<std::string> names;
    for (const auto& [name, text] : m_texts)
        if (std::string_view(name).starts_with(prefix)) names.insert(name);
    return names;
}

bool ContentFiles::LoadSoundList(const std::filesystem::path& soundList, std::string& error) {
    std::string text;
    if (!ReadFile(soundList, text)) {
        error = "can not read the sound list '" + soundList.string() + "'";
        return false;
    }
    std::set<std::string> files;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        // Without a '#', find gives npos and the whole line is kept. A line "a.ogg 2 # beep"
        // yields "a.ogg"; a blank or comment line yields no word.
        line = line.substr(0, line.find('#'));
        std::istringstream words(line);
        std::string file;
        if (words >> file) files.insert(file);
    }
    // Replaced after the whole file was read, so a failed load keeps the earlier list. An empty
    // file still counts as a list.
    m_soundFiles = std::move(files);
    return true;
}

}  // namespace Korvane
