#pragma once
// What every billing handler shares before it sends: the company it acts for, the request
// documents named by --file, and the checks that need the billing records.

#include <filesystem>
#include <string>
#include <string_view>

#include "api/client/api_client.hpp"
#include "cli/inputs.hpp"
#include "core/global_options.hpp"
#include "core/result.hpp"
#include "model/billing/rates.hpp"
#include "model/billing/words.hpp"
#include "platform/io.hpp"

namespace harbrix::cli::billing_command {
struct ExportWindow;
}

namespace harbrix::billing {

// The company a company-scoped billing command acts for: the shared company scope, unchanged.
// A handler resolves it once, first, before it checks any argument of its own.
Result<std::string> resolve_billing_company(platform::Context& context,
                                            const GlobalOptions& globals,
                                            const ApiClient& client);

// The export window's --export-profile, required and trimmed.
Result<std::string> require_export_profile_option(
    const cli::billing_command::ExportWindow& window);

// `--product` trimmed, then exactly one of MHU, MHS, STO, TRF, SUN.
Result<api::BillingProductCode> parse_product_code_option(std::string_view text);

// A billing request document: the path as typed, at most 262144 bytes of a regular file, UTF-8,
// one strict JSON document read by `parse`. `what` names the request in every refusal
// ("the {what} file [{path}] could not be read").
template <typename R>
Result<R> read_billing_request_file(std::string_view what, std::string_view path,
                                    Result<R> (*parse)(std::string_view)) {
    return cli::read_typed_request_file(what, std::filesystem::path(path), parse);
}

// The list-price change of `rate preview` and `rate change`.
Result<api::ScheduleBillingPriceChangeRequest> read_price_change_request_file(
    std::string_view path);

}  // namespace harbrix::billing
