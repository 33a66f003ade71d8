#include "model/tenant/account_closure.hpp"

#include "json/read_record.hpp"

namespace harbrix::api {

Result<AccountClosureReviewData> parse_account_closure_review_data(std::string_view body) {
    return json::parse_json_body<AccountClosureReviewData>(body);
}

Result<AccountClosureResultData> parse_account_closure_result_data(std::string_view body) {
    return json::parse_json_body<AccountClosureResultData>(body);
}

Result<CloseAccountRequest> parse_close_account_request(std::string_view document) {
    return json::parse_json_body<CloseAccountRequest>(document);
}

}  // namespace harbrix::api
