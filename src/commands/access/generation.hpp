#pragma once
// The generation an access write is made against: the environment's `desiredGeneration`, read
// in the same run, so a write composed against an older state is refused by the API.

#include <cstdint>
#include <string_view>

#include "api/client/api_client.hpp"
#include "core/result.hpp"

namespace harbrix {

// A failure names "environment {environment}".
Result<std::int64_t> read_desired_generation(const ApiClient& client, std::string_view company,
                                             std::string_view environment);

}  // namespace harbrix
