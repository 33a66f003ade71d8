#pragma once
// The removal review of one application: what `application removal` shows and what
// `application remove` describes before it asks to send anything. A failure names the
// application as the caller gave it, never its encoded path segment.

#include <string_view>

#include "api/client/api_client.hpp"
#include "core/result.hpp"
#include "model/applications/removal.hpp"

namespace harbrix {

Result<api::HostingApplicationRemovalReviewData> read_application_removal_review(
    const ApiClient& client, std::string_view company, std::string_view environment,
    std::string_view application);

}  // namespace harbrix
