#pragma once
// Where collection stands: the provider's readiness (`billing collection status`, which names no
// company), a company's standing and one invoice's standing. The two standing reads serve the
// operator's view and the company's own (`billing client collection`) alike; the surface picks
// the path and the words of a failure, and everything printed is the same.

#include <string>
#include <string_view>

#include "api/client/api_client.hpp"
#include "core/global_options.hpp"
#include "core/result.hpp"
#include "output/text.hpp"
#include "platform/io.hpp"

namespace harbrix::api {
struct BillingInvoiceCollectionPositionData;
}

namespace harbrix::cli::billing_command::collection {
struct Status;
struct Show;
struct Invoice;
}  // namespace harbrix::cli::billing_command::collection

namespace harbrix {

struct RenderedAnswer;

namespace billing {

// Operator: any company, under /platform/companies/{company}/. Client: the caller's own, under
// /c/{company}/.
enum class CollectionSurface { Operator, Client };

// "{number}: {position}; payable {cents} {currency}, allocated {cents}." and, when the invoice
// is blocked, " Blocked: {reason}" after the full stop. Cents stay whole numbers here.
Text render_invoice_collection_position_line(
    const api::BillingInvoiceCollectionPositionData& position);

Result<RenderedAnswer> read_collection_status(const ApiClient& client);
Result<RenderedAnswer> read_company_collection(const ApiClient& client, std::string_view company,
                                               CollectionSurface surface);
// The invoice's uuid goes into the path as typed; the API judges it.
Result<RenderedAnswer> read_invoice_collection(const ApiClient& client, std::string_view company,
                                               std::string_view invoice_uuid, CollectionSurface surface);

}  // namespace billing

Status run_billing_collection_status(platform::Context& context, const GlobalOptions& globals,
                                     const cli::billing_command::collection::Status& args);
Status run_billing_collection_show(platform::Context& context, const GlobalOptions& globals,
                                   const cli::billing_command::collection::Show& args);
Status run_billing_collection_invoice(platform::Context& context, const GlobalOptions& globals,
                                      const cli::billing_command::collection::Invoice& args);

}  // namespace harbrix
