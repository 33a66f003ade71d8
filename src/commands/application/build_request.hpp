#pragma once
// The build request that `application build` sends, made from its source options.

#include <optional>
#include <string>

#include "core/result.hpp"
#include "model/applications/builds.hpp"

namespace harbrix {

// The request of the given (trimmed) source options: the UUIDs in their written form, nothing
// at all for the application's recorded binding. Fails Unusable on a source that is no UUID.
Result<api::RequestHostingBuildRequest> build_request_from_options(const std::optional<std::string>& source,
                                                                   const std::optional<std::string>& source_upload,
                                                                   const std::optional<std::string>& ssh_source,
                                                                   const std::optional<std::string>& idempotency_key);

}  // namespace harbrix
