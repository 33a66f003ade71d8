#pragma once
// `billing refund`: a client asks for money back under a request key; an operator looks at the
// provider's side of the original payment and records where a return got to (submitted,
// settled, refused, or an outcome nobody could establish). The texts call a refund a return.

#include <string>
#include <string_view>
#include <vector>

#include "api/client/api_client.hpp"
#include "core/global_options.hpp"
#include "core/result.hpp"
#include "output/text.hpp"
#include "platform/io.hpp"

namespace harbrix::api {
struct BillingRefundData;
}

namespace harbrix::cli::billing_command::refund {
struct Status;
struct Request;
struct Submit;
struct Settle;
struct Refuse;
struct Unknown;
}  // namespace harbrix::cli::billing_command::refund

namespace harbrix {

namespace billing {

// Each distinct status once, in the order it first appears, with its count: "2 open, 1 settled".
Text tally_refund_statuses(const std::vector<api::BillingRefundData>& refunds);

// What a sent request recorded: the head line with the count and the tally, each return's
// block, the note on a request that spanned several payments, and who records the outcome.
Text render_requested_refunds(const std::vector<api::BillingRefundData>& refunds);

// "Return {uuid} is {status}." and the paragraph of the outcome just recorded: "submitted",
// "settled", "refused", or any other word for an outcome nobody could establish.
Text render_refund_outcome_text(std::string_view word, const api::BillingRefundData& refund);

// The company's recorded return whose uuid equals the trimmed `--refund` byte for byte (letter
// case counts), the first one when several share it.
Result<api::BillingRefundData> find_recorded_refund(const ApiClient& client, std::string_view company,
                                                    std::string_view refund);

}  // namespace billing

Status run_billing_refund_status(platform::Context& context, const GlobalOptions& globals,
                                 const cli::billing_command::refund::Status& args);
Status run_billing_refund_request(platform::Context& context, const GlobalOptions& globals,
                                  const cli::billing_command::refund::Request& args);
Status run_billing_refund_submit(platform::Context& context, const GlobalOptions& globals,
                                 const cli::billing_command::refund::Submit& args);
Status run_billing_refund_settle(platform::Context& context, const GlobalOptions& globals,
                                 const cli::billing_command::refund::Settle& args);
Status run_billing_refund_refuse(platform::Context& context, const GlobalOptions& globals,
                                 const cli::billing_command::refund::Refuse& args);
Status run_billing_refund_unknown(platform::Context& context, const GlobalOptions& globals,
                                  const cli::billing_command::refund::Unknown& args);

}  // namespace harbrix
