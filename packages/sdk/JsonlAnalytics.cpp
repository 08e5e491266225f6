/*
 * Appends events to a file as JSON lines through one descriptor held for the object's lifetime.
 * The constructor opens the file and repairs its tail, then each TrackEvent formats a line, writes
 * it and rolls it back if the write fails part-way. Failures go through WarnOnce instead of
 * reaching the caller.
 */
#include "packages/sdk/JsonlAnalytics.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <string_view>
#include <system_error>

#include <fcntl.h>
#include <unistd.h>

#include <nlohmann/json.hpp>
#include <spdlog/spdlog.h>

namespace pkg {

namespace {

std::int64_t SystemMilliseconds() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

}  // namespace

JsonlAnalytics::JsonlAnalytics(std::filesystem::path file, Clock clock)
    : m_path(std::move(file)), m_clock(clock ? std::move(clock) : Clock(&SystemMilliseconds)) {
    std::error_code ec;
    // An error here is not reported on its own: if the folder is missing, the open below fails and
    // gives the reason.
    if (m_path.has_parent_path()) std::filesystem::create_directories(m_path.parent_path(), ec);
    // O_APPEND makes each write land at the current end, also after the file was shortened.
    // O_CLOEXEC keeps the descriptor out of programs started later.
    m_fd = ::open(m_path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (m_fd < 0) {
        WarnOnce(std::strerror(errno));
        return;
    }
    CutUnfinishedLine();
}

JsonlAnalytics::~JsonlAnalytics() {
    if (m_fd >= 0) ::close(m_fd);
}

void JsonlAnalytics::CutUnfinishedLine() {
    // Reads back from the end to the last newline; a file that does not end with one lost its
    // last line half-way (a crash or a full disk) and is cut after the last whole line.
    const int reader = ::open(m_path.c_str(), O_RDONLY | O_CLOEXEC);
    if (reader < 0) return;
    // A failed seek gives -1, which skips the loop and leaves the file as it is.
    off_t end = ::lseek(reader, 0, SEEK_END);
    off_t keep = end;
    char buffer[4096];
    while (keep > 0) {
        // For 5000 bytes with the last newline at offset 4899, the first block starts at 904, the
        // newline is found at index 3995 and keep becomes 4900, so 100 bytes go. With no newline
        // at all keep reaches 0 and the file is emptied.
        const off_t from = keep > static_cast<off_t>(sizeof buffer) ? keep - static_cast<off_t>(sizeof buffer) : 0;
        const ssize_t got = ::pread(reader, buffer, static_cast<std::size_t>(keep - from), from);
        if (got <= 0) break;
        const auto last = std::string_view(buffer, static_cast<std::size_t>(got)).rfind('\n');
        if (last != std::string_view::npos) {
            keep = from + static_cast<off_t>(last) + 1;
            break;
        }
        keep = from;
    }
    ::close(reader);
    if (keep == end) return;
    if (::ftruncate(m_fd, keep) == 0)
        spdlog::warn("Analytics: \"{}\" ended in an unfinished line ({} bytes); it was cut off", m_path.string(),
                     end - keep);
    else
        WarnOnce(std::strerror(errno));
}

void JsonlAnalytics::Init(std::string devKey, std::string appId, IConversionReceiver*) {
    // Only the key's length is logged, not its text.
    spdlog::debug("Analytics: init (key {} chars, app \"{}\") writing to {}", devKey.size(), appId, m_path.string());
}

std::string JsonlAnalytics::FormatLine(const std::string& name, const std::map<std::string, std::string>& values,
                                       std::int64_t timeMs) {
    nlohmann::ordered_json line;
    line["event"] = name;
    // Set explicitly, because an untouched value would print as null when the map is empty.
    line["values"] = nlohmann::ordered_json::object();
    for (const auto& [key, value] : values) line["values"][key] = value;
    line["time"] = timeMs;
    // Indent -1 puts everything on one line, and line breaks inside strings are escaped, so a raw
    // newline only ever ends an event. The replace handler avoids the exception that dump would
    // throw on invalid UTF-8.
    return line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

void JsonlAnalytics::TrackEvent(std::string name, std::map<std::string, std::string> values) {
    std::string text = FormatLine(name, values, m_clock());
    if (m_debug) spdlog::debug("Analytics: {}", text);
    // Checked after the debug output, so events still show in the log when there is no file.
    if (m_fd < 0) return;
    text.push_back('\n');
    // Remembers the length before the line, the point to cut back to if the write fails.
    const off_t before = ::lseek(m_fd, 0, SEEK_END);
    std::size_t done = 0;
    int error = 0;
    while (done < text.size() && error == 0) {
        // A write may take only part of the text, so the loop continues from what is done; an
        // interrupted call is simply retried.
        const ssize_t n = ::write(m_fd, text.data() + done, text.size() - done);
        if (n > 0) done += static_cast<std::size_t>(n);
        else if (n == 0) error = ENOSPC;
        else if (errno != EINTR) error = errno;
    }
    if (error == 0) return;
    // Copied at once, since a later strerror call may reuse the buffer.
    const std::string reason = std::strerror(error);
    // Half a line would read as a broken event: what got written is taken back.
    if (done > 0 && before >= 0 && ::ftruncate(m_fd, before) != 0)
        spdlog::warn("Analytics: cannot cut a half-written line from \"{}\": {}", m_path.string(), std::strerror(errno));
    WarnOnce(reason);
}

void JsonlAnalytics::WarnOnce(const std::string& reason) {
    // One flag covers opening, cutting and writing. It silences only the message: while the file
    // is open, later events are still tried.
    if (m_warned) return;
    m_warned = true;
    spdlog::warn("Analytics: cannot write \"{}\": {}; events that cannot be written are dropped", m_path.string(), reason);
}

}  // namespace pkg
