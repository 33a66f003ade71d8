#pragma once
// The closure review of a client company, read fresh before every closure request, and its text.

#include <string>
#include <string_view>

#include "api/client/api_client.hpp"
#include "core/result.hpp"
#include "model/tenant/company_closure.hpp"
#include "output/text.hpp"

namespace harbrix {

// One fresh review of the company as typed; its failure is finished and names the slug.
Result<api::CompanyClosureReviewData> read_company_closure_review(const ApiClient& client, std::string_view slug);

Text render_company_closure_review(const api::CompanyClosureReviewData& review);

}  // namespace harbrix
