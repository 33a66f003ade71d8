#pragma once
// The update an environment's write sends: its whole declared shape as the API last reported
// it, with at most a new CPU and memory reservation for every workload and a new runtime
// version for one.

#include <cstdint>
#include <optional>
#include <string>

#include "core/result.hpp"
#include "model/hosting/environment.hpp"
#include "model/hosting/environment_requests.hpp"

namespace harbrix {

struct RuntimeOverride {
    std::string workload_uuid;
    std::string version;
};

// Each limit moves by exactly as much as its request, so every workload keeps the room it had
// to burst. A sum beyond 64 bits is refused rather than sent.
Result<api::UpdateHostingEnvironmentRequest> build_environment_update_request(
    const api::HostingEnvironmentData& environment, std::optional<std::int64_t> cpu,
    std::optional<std::int64_t> memory, const std::optional<RuntimeOverride>& runtime = std::nullopt);

}  // namespace harbrix
