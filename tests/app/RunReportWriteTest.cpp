// The report file is whole or absent under its name: written beside it and renamed, and a
// write that fails is reported with the file and the reason and leaves nothing behind.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "app/RunReport.h"

namespace {

namespace fsys = std::filesystem;

std::string ReadText(const fsys::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::size_t FilesIn(const fsys::path& dir) {
    std::size_t n = 0;
    for ([[maybe_unused]] const auto& e : fsys::directory_iterator(dir)) ++n;
    return n;
}

}  // namespace

TEST(RunReportWrite, ReplacesTheOldReportWholeOrReportsWhyNot) {
    const fsys::path dir = fsys::path(testing::TempDir()) / ("korvane-report-" + std::to_string(getpid()));
    fsys::remove_all(dir);
    fsys::create_directories(dir);
    korvane_app::RunReport report;
    report.version = "9.9";
    report.frames = 12;
    std::string error;

    const fsys::path file = dir / "r.json";
    std::ofstream(file) << "{\"frames\": 1}\n";
    ASSERT_TRUE(report.Write(file, error)) << error;
    EXPECT_EQ(nlohmann::json::parse(ReadText(file))["frames"], 12);
    EXPECT_EQ(FilesIn(dir), 1u) << "no temporary file left";

    // A folder in the report's place: the rename fails, the folder stays, nothing is left over.
    fsys::create_directories(dir / "taken" / "inside");
    EXPECT_FALSE(report.Write(dir / "taken", error));
    EXPECT_NE(error.find((dir / "taken").string()), std::string::npos) << error;
    EXPECT_TRUE(fsys::is_directory(dir / "taken" / "inside"));
    EXPECT_EQ(FilesIn(dir), 2u) << error;

    // A file where its folder should be: nothing can be created at all.
    error.clear();
    EXPECT_FALSE(report.Write(file / "r.json", error));
    EXPECT_NE(error.find("cannot write the report"), std::string::npos) << error;
    EXPECT_EQ(nlohmann::json::parse(ReadText(file))["frames"], 12);
    fsys::remove_all(dir);
}
