#pragma once
// The start every billing handler shares: the API client first (so a missing credential fails
// before anything else), then, for a command about one company, that company, before the
// command looks at any argument of its own.

#include "api/client/api_client.hpp"
#include "clock/date_time_json.hpp"
#include "commands/common/company_client.hpp"
#include "core/global_options.hpp"
#include "core/result.hpp"
#include "json/record.hpp"
#include "platform/io.hpp"

namespace harbrix::billing {

Result<ApiClient> open_billing_client(platform::Context& context, const GlobalOptions& globals);

// The client, then the company through `resolve_billing_company`.
Result<CompanyClient> open_billing_company(platform::Context& context, const GlobalOptions& globals);

using harbrix::utc_wire_date_time;

}  // namespace harbrix::billing
