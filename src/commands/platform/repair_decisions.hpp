#pragma once
// The three decisions on a cancelled environment's deletion, as operations: each is sent once
// in the mode given and gives back the API's record or the worded failure.

#include <optional>
#include <string>
#include <string_view>

#include "api/client/api_client.hpp"
#include "core/result.hpp"
#include "model/hosting/deletion_protection.hpp"
#include "model/operator/deletions.hpp"

namespace harbrix::cli::platform_command::deletion {
struct DeletionApproveArgs;
}  // namespace harbrix::cli::platform_command::deletion

namespace harbrix {

Result<api::PlatformDeletionApprovalData> approve_cancellation_deletion(
    const ApiClient& client, const cli::platform_command::deletion::DeletionApproveArgs& args,
    api::PlatformWriteMode mode);
Result<api::PlatformDeletionTeardownData> request_deletion_teardown(const ApiClient& client,
                                                                    std::string_view cancellation,
                                                                    api::PlatformWriteMode mode);
Result<api::PlatformDeletionAcceptanceData> accept_unverified_deletion(const ApiClient& client,
                                                                       const std::optional<std::string>& reason,
                                                                       std::string_view cancellation,
                                                                       api::PlatformWriteMode mode);

}  // namespace harbrix
