#pragma once
// The refusal of a release bundle download: the link behind it was turned down (expired or
// withdrawn), so the only useful step is a fresh one.

#include <cstdint>
#include <optional>
#include <string>

#include "core/failure.hpp"

namespace harbrix {

// Refused (exit status 1), "The release bundle download was refused; request a fresh link before
// retrying.", with the answer's status and request id.
CommandFailure make_release_bundle_refusal(std::uint16_t status, std::optional<std::string> request_id);

}  // namespace harbrix
