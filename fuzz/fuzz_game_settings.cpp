// Any values in the player's settings store, read back by the game itself: the input is one
// setting a line, "key<TAB>type<TAB>value" (what `sqlite3 -separator $'\t' settings.db
// 'SELECT key, type, value FROM settings'` prints), written into a settings.db as a number
// when the value reads as one, else as text. The game then boots on that store, runs its
// launch, menu and the first frames of the stage the store points at: the stage indices, the
// money, the car record, upgrade levels, reward counts, sign-in time, sound and language
// values must be mended or reported, never crash.
#include <sqlite3.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>

#include "fuzz/FuzzGame.h"

namespace {

void WriteStore(const std::filesystem::path& file, const std::string& text) {
    std::error_code ignored;
    std::filesystem::remove(file, ignored);
    sqlite3* db = nullptr;
    if (sqlite3_open(file.c_str(), &db) != SQLITE_OK) std::abort();
    sqlite3_exec(db, "CREATE TABLE settings(key TEXT PRIMARY KEY, type TEXT NOT NULL, value)", nullptr, nullptr, nullptr);
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO settings VALUES(?, ?, ?)", -1, &insert, nullptr);
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        const std::size_t a = line.find('\t'), b = a == std::string::npos ? a : line.find('\t', a + 1);
        if (b == std::string::npos) continue;
        const std::string key = line.substr(0, a), type = line.substr(a + 1, b - a - 1), value = line.substr(b + 1);
        sqlite3_bind_text(insert, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(insert, 2, type.data(), static_cast<int>(type.size()), SQLITE_TRANSIENT);
        char* end = nullptr;
        const long long whole = std::strtoll(value.c_str(), &end, 10);
        if (!value.empty() && *end == '\0') sqlite3_bind_int64(insert, 3, whole);
        else if (const double real = std::strtod(value.c_str(), &end); !value.empty() && *end == '\0')
            sqlite3_bind_double(insert, 3, real);
        else sqlite3_bind_text(insert, 3, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
        sqlite3_step(insert);
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    sqlite3_close(db);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    static const std::filesystem::path dir = korvane_fuzz::FuzzGame::ScratchDir() / "data";
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
    std::filesystem::create_directories(dir);
    WriteStore(dir / "settings.db", std::string(reinterpret_cast<const char*>(data), size));
    korvane_fuzz::FuzzGame game(dir);
    if (game.Booted()) game.StepIntoStage(20, 900);
    return 0;
}
