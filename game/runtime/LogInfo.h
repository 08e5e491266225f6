#pragma once
#include <string>

namespace Korvane {

/// Kind of an entry queued for the main thread.
enum class LOG_TYPE { LOG = 0, LOG_ERR = 1 };

/// One entry of the main-thread log queue.
struct log_info {
    LOG_TYPE type = LOG_TYPE::LOG;
    std::string msg;
};

}  // namespace Korvane
