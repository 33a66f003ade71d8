/*
 * Shows, prices and issues one company's billing month, and lists the documents issued to it. Each
 * command opens the company client first, and a failing step returns its error before the next one
 * starts. Show and issue share one read of the run, so both judge the month from the same fields:
 * whether it has a uuid, whether it is issuable and which differences remain. Build and issue hand
 * a prompt, the API call and a printer to the write gate, while show and the listing print their
 * answer directly.
 */
#include "commands/billing/runs.hpp"

#include <fmt/format.h>

#include <string>
#include <vector>

#include "api/client/frame.hpp"
#include "api/operations/billing.hpp"
#include "api/render_error.hpp"
#include "cli/tree/billing.hpp"
#include "commands/billing/billing_inputs.hpp"
#include "commands/billing/invoice_text.hpp"
#include "commands/billing/prologue.hpp"
#include "commands/billing/text_blocks.hpp"
#include "commands/common/kind_answer.hpp"
#include "core/failure.hpp"
#include "output/answer.hpp"
#include "output/money.hpp"
#include "output/text.hpp"
#include "write/gated_write.hpp"

namespace harbrix {
namespace billing_runs {
namespace {

using api::BillingRunData;

// Names the run in the errors of both the read and the build, so the two commands describe a
// failure alike.
constexpr char kRunLabel[] = "the billing run";

// Builds a summary line, a size line and a verdict on whether the month can be issued, joined
// without a trailing newline. The amounts are held in cents and turned into decimals only here;
// the JSON answer is made from the run itself.
Text render_billing_run_text(const BillingRunData& run) {
    std::vector<Text> lines;
    lines.push_back(text::format("{} {}  {}  net {} {}  VAT {}  gross {}", run.companySlug, run.localPeriod, run.state,
                                 format_cents_as_decimal(run.netCents), run.currency,
                                 format_cents_as_decimal(run.vatCents), format_cents_as_decimal(run.grossCents)));
    lines.push_back(text::format("  {} line(s), {} quantity row(s), revision {}", run.lines.size(),
                                 run.quantities.size(), run.revision));
    // The uuid is tested before the issuable flag, because a month without a run has nothing to
    // judge. Such a month gets this line alone, whatever its flag or differences say.
    if (!run.uuid) {
        lines.push_back("  not priced yet: no run exists for this month");
    } else if (run.issuable) {
        lines.push_back("  issuable: nothing unresolved");
    } else {
        lines.push_back(text::format("  not issuable: {} unresolved difference(s)", run.differences.size()));
        // Differences are listed only under a run that is not issuable. With two of them the
        // verdict reads "2 unresolved difference(s)" and two deeper-indented lines follow, in the
        // order the API gave them.
        for (const auto& difference : run.differences) {
            // A difference that carries no environment uuid is shown under the sold resources
            // label, so the column is never blank for a missing one.
            lines.push_back(text::format("    {}  {}", difference.environmentUuid.value_or("(sold resources)"),
                                         difference.detail));
        }
    }
    return text::join(lines, "\n");
}

// Reads the run by company and period for both show and issue. A month that has not been priced
// can still come back as a success without a uuid, so a caller that needs the uuid must test it
// first.
Result<BillingRunData> read_billing_run(const ApiClient& client, const std::string& company,
                                        const std::string& period) {
    auto run = client::call<operations::PlatformBillingRunShow>(client, {company, period});
    if (!run) return render_api_error(run.error(), kRunLabel);
    return std::move(*run);
}

}  // namespace
}  // namespace billing_runs

Status run_billing_run(platform::Context& context, const GlobalOptions& globals,
                       const cli::billing_command::Run& args) {
    using namespace billing_runs;
    HARBRIX_TRY(CompanyClient open, billing::open_billing_company(context, globals));
    // The checked period is what goes into the request, and a failure here returns before the run
    // is read.
    HARBRIX_TRY(std::string period, billing::require_billing_argument("--period", args.period));
    HARBRIX_TRY(BillingRunData run, read_billing_run(open.client, open.company, period));
    return print_read_answer(context, output_mode(globals.json),
                             make_kind_answer("run", "run", json::to_json_value(run)),
                             render_billing_run_text(run));
}

Status run_billing_run_build(platform::Context& context, const GlobalOptions& globals,
                             const cli::billing_command::run::Build& args) {
    using namespace billing_runs;
    HARBRIX_TRY(CompanyClient open, billing::open_billing_company(context, globals));
    // The members are filled by position, the first left unset and the second the period, so
    // reordering the request type would change what is sent. The callbacks below capture this body
    // and the client by reference, so they must run before this function returns.
    const api::BuildBillingRunRequest body{std::nullopt, args.period};
    return run_gated_write(
        context, globals,
        text::format("Price {} for {} from the purchase ledger. This reads the ledger and writes a run; it never "
                     "writes back to the ledger.",
                     open.company, args.period),
        [&]() -> Result<BillingRunData> {
            // The company goes in the path and the period in the body, unlike the read, which puts
            // both in the path.
            auto built = client::call<operations::PlatformBillingRunBuild>(open.client, {open.company}, {}, &body);
            if (!built) return render_api_error(built.error(), kRunLabel);
            return std::move(*built);
        },
        [&](const WriteOutcome<BillingRunData>& outcome) {
            return print_kind_tagged_write_outcome(
                context, output_mode(globals.json), "write", outcome,
                [](const BillingRunData& run) { return json::to_json_value(run); },
                [](const BillingRunData& run) {
                    return text::format("{} {} is {}: net {}, VAT {}, gross {} {}.", run.companySlug,
                                        run.localPeriod, run.state, format_cents_as_decimal(run.netCents),
                                        format_cents_as_decimal(run.vatCents),
                                        format_cents_as_decimal(run.grossCents), run.currency);
                });
        });
}

// The run is read before the gate, so a dry run also names the revision it would issue, and a
// month that cannot be issued is refused before anything is asked of the gate.
Status run_billing_run_issue(platform::Context& context, const GlobalOptions& globals,
                             const cli::billing_command::run::Issue& args) {
    using namespace billing_runs;
    HARBRIX_TRY(CompanyClient open, billing::open_billing_company(context, globals));
    HARBRIX_TRY(BillingRunData run, read_billing_run(open.client, open.company, args.period));
    // This check also guards the dereference of the uuid in the write callback, so it has to stay
    // ahead of the gate.
    if (!run.uuid) {
        return make_unusable_failure(
            failure_format("No run exists for {} {}. Price the month first: harbrix billing run build --company {} "
                        "--period {}",
                        open.company, args.period, open.company, args.period));
    }
    // Comes after the uuid check so that an unpriced month is told to build first, not that it has
    // zero differences. The message repeats the show command, whose text lists each difference in
    // full.
    if (!run.issuable) {
        return make_unusable_failure(
            failure_format("That run is not issuable: {} unresolved difference(s). An invoice issued now would omit "
                        "them.\n\nharbrix billing run --company {} --period {}",
                        run.differences.size(), open.company, args.period));
    }
    api::IssueBillingInvoiceRequest body;
    // The revision sent is the one just read and the one the prompt names, so what the operator
    // agrees to and what the request carries are the same number. Reading the run again inside the
    // callback would break that link.
    body.revision = run.revision;
    return run_gated_write(
        context, globals,
        text::format("Issue the {} document for {} at revision {}: this allocates the next number in the series and "
                     "freezes the document. It cannot be undone \u2014 a mistake is corrected by a credit note.",
                     open.company, args.period, run.revision),
        [&]() -> Result<api::BillingInvoiceData> {
            // The document is addressed by the run's uuid, not by its period, which ties the
            // request to the run that passed both checks above.
            auto issued =
                client::call<operations::PlatformBillingInvoiceIssue>(open.client, {open.company, *run.uuid}, {}, &body);
            if (!issued) return render_api_error(issued.error(), "the invoice");
            return std::move(*issued);
        },
        [&](const WriteOutcome<api::BillingInvoiceData>& outcome) {
            return print_kind_tagged_write_outcome(
                context, output_mode(globals.json), "write", outcome,
                [](const api::BillingInvoiceData& invoice) { return json::to_json_value(invoice); },
                billing::render_invoice_state_line);
        });
}

// One page only: the first, at the API's own page size.
Status run_billing_invoices(platform::Context& context, const GlobalOptions& globals,
                            const cli::billing_command::Invoices& /*args*/) {
    using namespace billing_runs;
    HARBRIX_TRY(CompanyClient open, billing::open_billing_company(context, globals));
    auto page = client::call<operations::PlatformBillingInvoiceIndex>(open.client, {open.company}, {1});
    if (!page) return render_api_error(page.error(), "the company invoices");
    // JSON output carries the whole page object, while the text shows just its items, so any
    // paging details appear only in JSON.
    return print_read_answer(context, output_mode(globals.json),
                             make_kind_answer("invoices", "page", json::to_json_value(*page)),
                             billing::render_billing_documents(page->items));
}

}  // namespace harbrix
