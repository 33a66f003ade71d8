/*
 * Builds the refusal for a release bundle download, adding the answer's status and request id to a
 * fixed message.
 */
#include "output/bundle_refusal.hpp"

#include <utility>

namespace harbrix {

CommandFailure make_release_bundle_refusal(std::uint16_t status, std::optional<std::string> request_id) {
    CommandFailure failure =
        make_refused_failure("The release bundle download was refused; request a fresh link before retrying.");
    failure.status = status;
    failure.request_id = std::move(request_id);
    return failure;
}

}  // namespace harbrix
