#pragma once
// What the watch screen reads: each watched environment's reconcile status, reread on every
// pass so that environments added to the company since the last pass appear.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "api/client/api_client.hpp"
#include "core/result.hpp"

namespace harbrix {

struct WatchSource {
    std::string company;
    ApiClient client;
    // The environments named on the command line, in order; empty means every one.
    std::vector<std::string> environments;
};

struct WatchRow {
    std::string uuid;
    std::string name;
    std::string status;
    std::string message;
    std::optional<std::string> observedAt;
    std::int64_t generation = 0;
    std::int64_t appliedGeneration = 0;
    std::int64_t desiredGeneration = 0;
    friend bool operator==(const WatchRow&, const WatchRow&) = default;
};

// One row per environment, in the source's order; the first failing call ends the read and
// nothing of it is kept.
Result<std::vector<WatchRow>> read_watch_screen_source(const WatchSource& source);

}  // namespace harbrix
