#pragma once
// The start every company command shares: the API client from the resolved access, then the
// company it acts in. A missing credential fails before the company is asked for.

#include <string>

#include "api/client/api_client.hpp"
#include "core/global_options.hpp"
#include "core/result.hpp"
#include "platform/io.hpp"

namespace harbrix {

struct CompanyClient {
    ApiClient client;
    std::string company;
};

Result<CompanyClient> open_company_client(platform::Context& context, const GlobalOptions& globals);

}  // namespace harbrix
