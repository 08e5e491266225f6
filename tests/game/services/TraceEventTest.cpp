// What each form of TraceEvent hands to the wrapper's log and to the analytics SDK, byte for
// byte, and the analytics file the shipped providers write.

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <unistd.h>

#include <nlohmann/json.hpp>

#include "tests/game/services/ServicesFixture.h"

#include "game/services/TraceEvent.h"

namespace KorvaneTest {
namespace {

using Korvane::JsonTable;
using Korvane::JsonValue;
using Korvane::SDKWrapper;
using Korvane::TraceEvent;

// The wrapper's "TrackEvent ..." log lines, in order.
Names TrackLines(const fw::LogCapture& log) {
    Names lines;
    // With a start position of 0, rfind can match only at the very beginning, which makes this a
    // prefix test.
    for (const auto& line : log.Lines())
        if (line.text.rfind("TrackEvent ", 0) == 0) lines.push_back(line.text);
    return lines;
}

TEST_F(ServicesTest, EveryFormOfTraceLogsItsContentAndSendsOnlyTheFixedParameter) {
    MakeWrapper(pkg::AdsMode::Complete);
    // Created after the wrapper, so lines logged during its start-up are not captured.
    fw::LogCapture log(fw::LogLevel::Info);
    const JsonTable table = {{"car", 10001}, {"name", "Fox"}};
    TraceEvent::Trace("AC_playtime");
    TraceEvent::Trace("AC_choice", std::optional<std::string_view>("gold"));
    TraceEvent::Trace("AC_keepplay", std::optional<std::string_view>());         // absent content
    TraceEvent::Trace("AC_raw", std::optional<std::string_view>("say \"x\""));  // inserted as it is
    TraceEvent::Trace("AC_hplvup", &table);
    // The cast gives the null a type and so selects the table form. A null table then logs the
    // same empty content as an absent text.
    TraceEvent::Trace("AC_atlvup", static_cast<const JsonTable*>(nullptr));
    // Without content the line still ends with the blank that follows the event name.
    EXPECT_EQ(TrackLines(log), (Names{
                                   "TrackEvent AC_playtime ",
                                   R"(TrackEvent AC_choice {"content":"gold"})",
                                   "TrackEvent AC_keepplay ",
                                   R"(TrackEvent AC_raw {"content":"say "x""})",
                                   R"(TrackEvent AC_hplvup {"car": 10001, "name": "Fox"})",
                                   "TrackEvent AC_atlvup ",
                               }));
    // The content reaches only the log: whatever was passed, the SDK gets this one pair.
    const std::map<std::string, std::string> fixed = {{"custom", "content"}};
    ASSERT_EQ(analytics->Events().size(), 6u);
    for (const auto& e : analytics->Events()) EXPECT_EQ(e.values, fixed) << e.name;
    EXPECT_EQ(wrapper->SentEvents(),
              (Names{"AC_playtime", "AC_choice", "AC_keepplay", "AC_raw", "AC_hplvup", "AC_atlvup"}));
}

TEST_F(ServicesTest, WithoutAWrapperAnEventIsDroppedWithAWarning) {
    fw::LogCapture log;
    // No wrapper was made in this test, so there is no instance to pass the event to.
    TraceEvent::Trace("AC_playtime");
    EXPECT_TRUE(log.Contains(fw::LogLevel::Warning, "'AC_playtime' is dropped"));
}

TEST_F(ServicesTest, TheShippedProvidersAppendOneLinePerEventToTheDataDir) {
    // The process id in the name keeps test processes running at the same time out of each other's
    // files.
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("korvane-services-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    // Must come before the wrapper is made, as that is when the providers are built. The fixture's
    // `ads` and `analytics` pointers stay null here because only MakeWrapper sets them, so
    // EventNames() cannot be used and the file is read instead.
    SDKWrapper::UseLocalProviders(pkg::AdsMode::Complete, dir / "data");
    MakeConfiguredWrapper();
    TraceEvent::Trace("AC_playtime");
    TraceEvent::Trace("AC_firstPlay", std::optional<std::string_view>("first"));
    wrapper->ShowRewardBasedVideo({}, {}, {});  // no completion callback: completes quietly
    // The video's events wait in the main-thread queue, and this frame delivers them, which adds
    // the reward event to the file.
    world->Step(1.f / 60.f);

    // Read while the world, and with it the provider, is still alive, so each line has to be on
    // disk without waiting for the file to be closed.
    std::ifstream file(dir / "data" / "analytics.jsonl");
    ASSERT_TRUE(file) << "no analytics file";
    Names events;
    for (std::string line; std::getline(file, line);) {
        const std::string prefix = R"({"event":")";
        // Checked on the raw text, because the parsed object sorts its keys and can't show that
        // "event" was written first.
        ASSERT_EQ(line.rfind(prefix, 0), 0u) << line;
        const auto parsed = nlohmann::json::parse(line);
        EXPECT_EQ(parsed["values"], (nlohmann::json{{"custom", "content"}})) << line;
        EXPECT_TRUE(parsed["time"].is_number_integer()) << line;
        events.push_back(parsed["event"]);
    }
    EXPECT_EQ(events, (Names{"AC_playtime", "AC_firstPlay", "AC_GetVideoReward"}));
    // The wrapper is destroyed with the world, so the fixture's pointer is cleared first.
    wrapper = nullptr;
    world.reset();  // closes the file
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace KorvaneTest
