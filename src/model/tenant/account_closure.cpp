#include "model/tenant/account_closure.hpp"

#include "json/read_record.hpp"

namespace harbrix::api {

Result<AccountClosureReviewData> parse_account_closure_review_data(std::string_view body) {
    return json::parse_json_body<AccountClosureReviewData>(body);
}

Result<AccountClosureResultData> parse_account_closure_result_data(std::string_view body) {
    return json::parse_json_body<AccountClosureResultData>(body);
}

}  // namespace harbrix::api
