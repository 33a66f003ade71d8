/*
 * Asks the API where collection stands and prints what comes back. Each run_ function opens a
 * client, hands it to a read_ function, and passes the resulting RenderedAnswer to
 * print_answer_record. That RenderedAnswer carries both forms of the answer, the text and the
 * kind-tagged JSON, so the output mode is chosen only at the end. A failure at one step returns at
 * once, before the next step starts, and nothing is kept between calls.
 */
#include "commands/billing/collection_reads.hpp"

#include <string>
#include <utility>
#include <vector>

#include "api/client/frame.hpp"
#include "api/operations/billing_collection.hpp"
#include "api/render_error.hpp"
#include "cli/tree/billing.hpp"
#include "commands/billing/prologue.hpp"
#include "commands/common/kind_answer.hpp"
#include "output/answer.hpp"
#include "output/text.hpp"

namespace harbrix {
namespace billing {
namespace billing_collection_reads {
namespace {

using api::BillingCollectionSummaryData;
using api::BillingInvoiceCollectionPositionData;

// Shared by the readiness and standing texts, so a flag is spelled the same way in both.
std::string_view flag_word(bool flag) { return flag ? "true" : "false"; }

// One header line for the company, then one line per invoice in the order the API gave them. Two
// invoices make three lines; a company without invoices gets the header alone, with no trailing
// newline from this code.
RenderedAnswer company_standing_answer(const BillingCollectionSummaryData& summary) {
    std::vector<Text> lines;
    // The method is optional, so its state is read only after the test; a company without one
    // shows as "not enrolled".
    lines.push_back(text::format("{}: method {}; collection ready {}.", summary.companySlug,
                                 summary.method ? json::wire_word(summary.method->state) : "not enrolled",
                                 flag_word(summary.status.ready)));
    for (const auto& invoice : summary.invoices) lines.push_back(render_invoice_collection_position_line(invoice));
    // The JSON carries the whole summary, while the text above picks out a few members, so a new
    // member of the data needs no change here to show up under --json.
    return RenderedAnswer::read(text::join(lines, "\n"),
                                make_kind_answer("collection", "summary", json::to_json_value(summary)));
}

// Uses the same line as the company's list, so an invoice reads alike whether asked for alone or
// within the summary.
RenderedAnswer invoice_standing_answer(const BillingInvoiceCollectionPositionData& position) {
    return RenderedAnswer::read(render_invoice_collection_position_line(position),
                                make_kind_answer("invoiceCollection", "position", json::to_json_value(position)));
}

}  // namespace
}  // namespace billing_collection_reads

// Sits outside the anonymous namespace because the header offers it to other callers. A payable of
// 12500, a currency of EUR and 2500 allocated come out as "payable 12500 EUR, allocated 2500."
Text render_invoice_collection_position_line(const api::BillingInvoiceCollectionPositionData& position) {
    using namespace billing_collection_reads;
    Text line = text::format("{}: {}; payable {} {}, allocated {}.", position.number,
                             json::wire_word(position.position), position.payableCents, position.currency,
                             position.allocatedCents);
    // The reason goes in exactly as the API words it, and no full stop is added after it.
    if (position.blockedReason) line += text::format(" Blocked: {}", *position.blockedReason);
    return line;
}

Result<RenderedAnswer> read_collection_status(const ApiClient& client) {
    using namespace billing_collection_reads;
    // The path arguments are empty because readiness belongs to the platform, not to a company.
    auto status = client::call<operations::PlatformBillingCollectionStatus>(client, {});
    if (!status) return render_api_error(status.error(), "collection readiness");
    return RenderedAnswer::read(text::format("{} {}: enabled {}, ready {}. Missing: {}.", status->provider,
                                             status->environment, flag_word(status->enabled), flag_word(status->ready),
                                             text::join(status->missing, ", ")),
                                make_kind_answer("collectionStatus", "status", json::to_json_value(*status)));
}

Result<RenderedAnswer> read_company_collection(const ApiClient& client, std::string_view company,
                                               CollectionSurface surface) {
    using namespace billing_collection_reads;
    // The operations are given an owned string, copied here from the caller's view.
    const std::string slug(company);
    if (surface == CollectionSurface::Operator) {
        auto summary = client::call<operations::PlatformBillingCollectionShow>(client, {slug});
        if (!summary) return render_api_error(summary.error(), "the company's collection standing");
        return company_standing_answer(*summary);
    }
    // The operator branch has already returned, so this runs for the client surface. Both
    // operations must keep answering with the summary type that company_standing_answer takes.
    auto summary = client::call<operations::CompanyBillingCollectionIndex>(client, {slug});
    if (!summary) return render_api_error(summary.error(), "your company's collection standing");
    return company_standing_answer(*summary);
}

Result<RenderedAnswer> read_invoice_collection(const ApiClient& client, std::string_view company,
                                               std::string_view invoice_uuid, CollectionSurface surface) {
    using namespace billing_collection_reads;
    const std::string slug(company);
    const std::string invoice(invoice_uuid);
    if (surface == CollectionSurface::Operator) {
        auto position = client::call<operations::PlatformBillingCollectionInvoice>(client, {slug, invoice});
        if (!position) return render_api_error(position.error(), "the invoice's collection standing");
        // Either surface ends in invoice_standing_answer, so a change to the wording there reaches
        // both.
        return invoice_standing_answer(*position);
    }
    auto position = client::call<operations::CompanyBillingCollectionInvoice>(client, {slug, invoice});
    if (!position) return render_api_error(position.error(), "your invoice's collection standing");
    return invoice_standing_answer(*position);
}

}  // namespace billing


Status run_billing_collection_status(platform::Context& context, const GlobalOptions& globals,
                                     const cli::billing_command::collection::Status& /*args*/) {
    // The platform's readiness concerns no company: none is resolved, so an account in several
    // companies can ask without naming one.
    HARBRIX_TRY(ApiClient client, billing::open_billing_client(context, globals));
    HARBRIX_TRY(RenderedAnswer answer, billing::read_collection_status(client));
    return print_answer_record(context, output_mode(globals.json), std::move(answer));
}

Status run_billing_collection_show(platform::Context& context, const GlobalOptions& globals,
                                   const cli::billing_command::collection::Show& /*args*/) {
    // The command's own arguments go unused: the company comes out of the context and the global
    // options.
    HARBRIX_TRY(CompanyClient open, billing::open_billing_company(context, globals));
    HARBRIX_TRY(RenderedAnswer answer,
                billing::read_company_collection(open.client, open.company, billing::CollectionSurface::Operator));
    return print_answer_record(context, output_mode(globals.json), std::move(answer));
}

Status run_billing_collection_invoice(platform::Context& context, const GlobalOptions& globals,
                                      const cli::billing_command::collection::Invoice& args) {
    // The company is resolved before the uuid is touched, so a failure to resolve it is what the
    // user sees even when the uuid is wrong too.
    HARBRIX_TRY(CompanyClient open, billing::open_billing_company(context, globals));
    HARBRIX_TRY(RenderedAnswer answer, billing::read_invoice_collection(open.client, open.company, args.uuid,
                                                                        billing::CollectionSurface::Operator));
    return print_answer_record(context, output_mode(globals.json), std::move(answer));
}

}  // namespace harbrix
