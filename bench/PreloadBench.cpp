// Preloading's table work: the fifteen content tables parsed from memory into their row
// classes, against a plain line split of the same text (the least any reader must do).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "bench/BenchTiming.h"
#include "framework/datatable/DataTable.h"
#include "game/data/AssetUtility.h"
#include "game/data/DRArmor.h"
#include "game/data/DRBullet.h"
#include "game/data/DRChapter.h"
#include "game/data/DRChariot.h"
#include "game/data/DRDestructibleObjectSound.h"
#include "game/data/DREngine.h"
#include "game/data/DREntity.h"
#include "game/data/DRMusic.h"
#include "game/data/DRPerson.h"
#include "game/data/DRScene.h"
#include "game/data/DRSound.h"
#include "game/data/DRThreeToOne.h"
#include "game/data/DRUIForm.h"
#include "game/data/DRUISound.h"
#include "game/data/DRWeapon.h"
#include "game/data/DataRowTypes.h"

namespace {

// The content folder beside the sources (KORVANE_CONTENT_DIR overrides).
std::filesystem::path ContentRoot() {
    // An empty KORVANE_CONTENT_DIR counts as unset: the second test looks at its first character,
    // so an empty value falls through to the source-relative path.
    if (const char* dir = std::getenv("KORVANE_CONTENT_DIR"); dir && *dir) return dir;
    return std::filesystem::path(__FILE__).parent_path().parent_path() / "content";
}

struct Texts {
    // ParseAll picks each text by index, so TableNames and the row classes listed there must keep
    // the same order.
    std::vector<std::string> tables;  // in preload order
    std::size_t bytes = 0;
    // Empty when every file opened; otherwise the message of the last one that did not.
    std::string error;
};

// The files are read once, on the first call, and kept for the process, so disk time never enters
// the timed loop even when the library runs the benchmark again.
const Texts& TableTexts() {
    static const Texts texts = [] {
        Texts t;
        for (std::string_view name : Korvane::DataRowTypes::TableNames) {
            const auto path = ContentRoot() / Korvane::AssetUtility::GetDataTableAsset(name, false);
            std::ifstream in(path, std::ios::binary);
            // The loop goes on after a failure and still stores an empty text, which keeps later
            // indices aligned; BM_Preload checks the error before parsing.
            if (!in) t.error = "can not read " + path.string();
            std::ostringstream text;
            text << in.rdbuf();
            t.tables.push_back(text.str());
            t.bytes += t.tables.back().size();
        }
        return t;
    }();
    return texts;
}

template <class T>
int Parse(const std::string& text) {
    // A new table per call makes each parse start from nothing, and its teardown is part of the
    // measured time.
    fw::DataTable<T> table("", "", nullptr);
    std::string error;
    if (!table.ParseData(text, {}, error)) {
        std::fprintf(stderr, "PreloadBench: %s\n", error.c_str());
        std::abort();  // a benchmark of tables that do not parse measures nothing
    }
    return table.Count();
}

// One preload's worth of tables; returns the rows read.
int ParseAll(const std::vector<std::string>& t) {
    using namespace Korvane;
    return Parse<DRUIForm>(t[0]) + Parse<DRUISound>(t[1]) + Parse<DREntity>(t[2]) + Parse<DRMusic>(t[3]) +
           Parse<DRScene>(t[4]) + Parse<DRSound>(t[5]) + Parse<DRDestructibleObjectSound>(t[6]) + Parse<DRChariot>(t[7]) +
           Parse<DREngine>(t[8]) + Parse<DRWeapon>(t[9]) + Parse<DRArmor>(t[10]) + Parse<DRBullet>(t[11]) +
           Parse<DRPerson>(t[12]) + Parse<DRThreeToOne>(t[13]) + Parse<DRChapter>(t[14]);
}

// The baseline: lines cut at LF with a trailing CR dropped, nothing else.
std::size_t SplitLines(const std::vector<std::string>& tables) {
    std::size_t lines = 0;
    for (const std::string& text : tables) {
        std::string_view rest = text;
        while (!rest.empty()) {
            // Without a final LF, end is npos and substr takes all that remains. "a\r\nb" yields
            // "a" then "b", two lines; "a\n" yields just one, as the rest is then empty.
            const std::size_t end = rest.find('\n');
            std::string_view line = rest.substr(0, end);
            if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
            benchmark::DoNotOptimize(line);
            ++lines;
            rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
        }
    }
    return lines;
}

void BM_Preload(benchmark::State& state) {
    const Texts& texts = TableTexts();
    if (!texts.error.empty()) {
        state.SkipWithError(texts.error.c_str());
        return;
    }
    bench::Stopwatch parse;
    int rows = 0;
    for (auto _ : state) parse.Time([&] { benchmark::DoNotOptimize(rows = ParseAll(texts.tables)); });
    // The baseline runs after the benchmark loop, so its time stays out of the reported iteration
    // time.
    const double split = bench::SecondsPerCall([&] { benchmark::DoNotOptimize(SplitLines(texts.tables)); });
    const double perPreload = parse.SecondsPerCall();
    // Decimal megabytes: 2,000,000 bytes parsed in 0.01 s is 200.
    state.counters["mb_per_s"] = perPreload > 0 ? static_cast<double>(texts.bytes) / perPreload / 1e6 : 0.0;
    state.counters["ratio_vs_split"] = split > 0 ? perPreload / split : 0.0;
    state.counters["rows"] = rows;
    state.counters["bytes"] = static_cast<double>(texts.bytes);
}
BENCHMARK(BM_Preload);

}  // namespace
