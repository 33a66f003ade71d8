/*
 * Reads API answer text into the budget view or the mode review, through two independent parsers
 * that share no state.
 */
#include "model/hosting/budget_views.hpp"

#include "json/read_record.hpp"

namespace harbrix::api {

Result<HostingEnvironmentBudgetViewData> parse_hosting_environment_budget_view_data(
    std::string_view body) {
    return json::parse_json_body<HostingEnvironmentBudgetViewData>(body);
}

Result<HostingEnvironmentModeReviewData> parse_hosting_environment_mode_review_data(
    std::string_view body) {
    // Generation and modes are passed on as read, without being compared here.
    return json::parse_json_body<HostingEnvironmentModeReviewData>(body);
}

}  // namespace harbrix::api
