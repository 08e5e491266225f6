#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <string>

#include "packages/sdk/IAttributionSdk.h"

namespace pkg {

/// The analytics sink the game ships: appends one JSON object per event to a file
/// (`<dataDir>/analytics.jsonl`), one line each, flushed at once:
///
///   {"event":"AC_playtime","values":{"custom":"content"},"time":1700000000123}
///
/// exactly these three members in this order, no blanks; `values` holds the parameters in key
/// order (an empty map gives {}); `time` is integer milliseconds since the Unix epoch (UTC).
/// Strings are JSON-escaped; invalid UTF-8 becomes U+FFFD. Events are written whether or not
/// Init/Start ran; there are no conversion callbacks. A file that cannot be opened or written
/// logs one warning naming it and the reason, and events are then dropped. The file only ever
/// holds whole lines: a line that cannot be written whole (a full disk) is cut off again, and a
/// line left unfinished by a crash is cut off when the file is next opened, with a warning.
/// Main thread only.
class JsonlAnalytics final : public IAttributionSdk {
public:
    /// Milliseconds since the Unix epoch; the default reads the system clock.
    using Clock = std::function<std::int64_t()>;

    /// Opens (creating the folders if needed) `file` for appending.
    explicit JsonlAnalytics(std::filesystem::path file, Clock clock = {});
    ~JsonlAnalytics() override;
    JsonlAnalytics(const JsonlAnalytics&) = delete;
    JsonlAnalytics& operator=(const JsonlAnalytics&) = delete;

    void SetDebug(bool debug) override { m_debug = debug; }
    void Init(std::string devKey, std::string appId, IConversionReceiver* receiver) override;
    void Start() override { m_started = true; }
    void TrackEvent(std::string name, std::map<std::string, std::string> values) override;

    /// The line TrackEvent writes, without its newline.
    static std::string FormatLine(const std::string& name, const std::map<std::string, std::string>& values,
                                  std::int64_t timeMs);

    bool IsOpen() const { return m_fd >= 0; }
    bool IsStarted() const { return m_started; }
    const std::filesystem::path& Path() const { return m_path; }

private:
    void WarnOnce(const std::string& reason);
    void CutUnfinishedLine();

    std::filesystem::path m_path;
    Clock m_clock;
    int m_fd = -1;
    bool m_debug = false;
    bool m_started = false;
    bool m_warned = false;
};

}  // namespace pkg
