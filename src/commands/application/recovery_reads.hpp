#pragma once
// The two reads behind an application's recovery: the platform's review of a recovery, read
// before one is confirmed, and the state of one recovery, read again at each look while a
// confirmed recovery is followed. Each is one request; waiting is the caller's.

#include <string_view>

#include "api/client/api_client.hpp"
#include "core/result.hpp"
#include "model/applications/recovery.hpp"
#include "model/applications/recovery_review.hpp"

namespace harbrix {

// Worded as "the recovery review for application {}" when it fails.
Result<api::HostingApplicationRecoveryReviewData> fetch_application_recovery_review(const ApiClient& client,
                                                                                  std::string_view company,
                                                                                  std::string_view environment,
                                                                                  std::string_view application);

// Worded as "recovery {}" when it fails: the user follows the recovery, not the application.
Result<api::HostingApplicationRecoveryData> fetch_application_recovery_status(const ApiClient& client,
                                                                              std::string_view company,
                                                                              std::string_view environment,
                                                                              std::string_view application,
                                                                              std::string_view recovery);

}  // namespace harbrix
