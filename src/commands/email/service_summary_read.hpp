#pragma once
// The one read of a company's mail service summary that `email show` and `email names` answer
// from.

#include <string_view>

#include "api/client/api_client.hpp"
#include "core/result.hpp"
#include "model/email/domains.hpp"

namespace harbrix {

namespace email {
// GET the company's mail service summary; failures name "the company email service".
Result<api::EmailServiceSummaryData> read_company_email_service(const ApiClient& client,
                                                                std::string_view company);
}  // namespace email

}  // namespace harbrix
