// Where log lines go: the console is stderr (stdout carries results), and log files rotate.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <spdlog/spdlog.h>

#include "framework/log/Log.h"

namespace {

namespace fsys = std::filesystem;

// The process id keeps test runs that overlap from sharing a directory, and leftovers under the
// same name are removed. The directory itself is not created, so adding the file sink has to do
// that.
fsys::path FreshDir(const std::string& name) {
    const fsys::path dir = fsys::path(testing::TempDir()) / ("korvane-log-" + name + "-" + std::to_string(getpid()));
    fsys::remove_all(dir);
    return dir;
}

}  // namespace

TEST(LogConsole, NoLineReachesStdoutNotEvenOnesWrittenThroughSpdlogDirectly) {
    // Engine code logs through spdlog's default logger, before any console level is set.
    testing::internal::CaptureStdout();
    // Both streams are captured before the first line is logged, so a line sent to the wrong one
    // is caught and not lost.
    testing::internal::CaptureStderr();
    spdlog::info("OpenGL: straight through spdlog");
    spdlog::warn("a warning through spdlog");
    fw::Log::Warning("a framework warning {0}", 1);
    // Buffered lines must be written out before the captured text is read.
    fw::Log::Flush();
    std::string out = testing::internal::GetCapturedStdout();
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(out, "");
    EXPECT_NE(err.find("OpenGL: straight through spdlog"), std::string::npos) << err;
    EXPECT_NE(err.find("a framework warning 1"), std::string::npos) << err;

    fw::Log::SetConsoleLevel(fw::LogLevel::Error);
    // Reading the captured text ended the first capture, so a second one is started for the new
    // level.
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    fw::Log::Warning("below the console level");
    fw::Log::Error("an error");
    fw::Log::Flush();
    out = testing::internal::GetCapturedStdout();
    err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(out, "");
    EXPECT_EQ(err.find("below the console level"), std::string::npos) << err;
    EXPECT_NE(err.find("an error"), std::string::npos) << err;
    // The level holds for the whole process; left at Error, it would hide lines of later tests.
    fw::Log::SetConsoleLevel(fw::LogLevel::Info);
}

TEST(LogFile, AFullFileRotatesAndTheKeptFilesStayBounded) {
    const fsys::path dir = FreshDir("rotate");
    const fsys::path path = dir / "korvane.log";
    fw::Log::SetConsoleLevel(fw::LogLevel::Fatal);  // keep the test's output readable
    std::string error;
    // At most 8192 bytes per file, with two older files kept beside the current one.
    const fw::LogFileRotation rotation{8 * 1024, 2};
    ASSERT_TRUE(fw::Log::AddFileSink(path, error, fw::LogLevel::Info, rotation)) << error;
    const std::string line(100, 'x');
    // At 8 KB per file this fills about sixteen files, far more than the three that may stay, so
    // older ones must be dropped.
    for (int i = 0; i < 1000; ++i) fw::Log::Info("line {0} {1}", i, line);  // about 130 KB
    fw::Log::Info("the last line");
    // The sinks are removed before the files are measured, so nothing is written to them
    // meanwhile.
    fw::Log::RemoveFileSinks();
    fw::Log::SetConsoleLevel(fw::LogLevel::Info);

    int files = 0;
    for (const auto& entry : fsys::directory_iterator(dir)) {
        ++files;
        EXPECT_LE(entry.file_size(), rotation.maxBytes) << entry.path();
    }
    EXPECT_EQ(files, 3) << "the current file and two older ones";
    EXPECT_TRUE(fsys::exists(dir / "korvane.1.log"));
    EXPECT_TRUE(fsys::exists(dir / "korvane.2.log"));
    std::ifstream in(path);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("the last line"), std::string::npos) << "the newest lines are in the named file";

    // A new run appends to the file it finds.
    const auto before = fsys::file_size(path);
    ASSERT_TRUE(fw::Log::AddFileSink(path, error, fw::LogLevel::Info, rotation)) << error;
    fw::Log::Warning("second run");
    fw::Log::RemoveFileSinks();
    // Had the file been truncated on opening, it would hold just one short line and be smaller
    // than before.
    EXPECT_GT(fsys::file_size(path), before);
    fsys::remove_all(dir);
}
