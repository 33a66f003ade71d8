/*
 * Shows and changes the issuer record through an API client that is not tied to a company. The
 * read command fetches the record and renders it in full. The two writes first turn their input
 * into a request body, then pass a description, a sending callback and a printing callback to
 * run_gated_write. Both writes get the whole issuer record back and print it through one shared
 * helper, differing only in their final sentence.
 */
#include "commands/billing/issuer.hpp"

#include <fmt/format.h>

#include <string>
#include <vector>

#include "api/client/frame.hpp"
#include "api/operations/billing.hpp"
#include "api/render_error.hpp"
#include "cli/tree/billing.hpp"
#include "commands/billing/billing_inputs.hpp"
#include "commands/billing/inputs.hpp"
#include "commands/billing/prologue.hpp"
#include "commands/common/kind_answer.hpp"
#include "core/failure.hpp"
#include "json/write_record.hpp"
#include "output/answer.hpp"
#include "output/text.hpp"
#include "write/gated_write.hpp"

namespace harbrix {
namespace billing_issuer {
namespace {

using api::BillingIssuerData;

// Used by the read and the update; activation names its failures "billing issuance" instead.
constexpr char kIssuerLabel[] = "the billing issuer";
// Fixed text with no placeholders: the new values are not echoed, so the operator has to look in
// the file itself to see them.
constexpr Layout kUpdateDescription =
    "Update the billing issuer particulars named in --file. Existing issued documents keep their frozen identity.";

// Gives the text lines a word to print when the record has no month, so callers need not test the
// optional themselves.
std::string first_issued_month(const BillingIssuerData& issuer) {
    return issuer.firstIssuedMonth.value_or("not recorded");
}

// Builds the parts that can vary first, then sets them into one fixed layout of five lines.
Text render_billing_issuer_text(const BillingIssuerData& issuer) {
    Text first = Text::value(issuer.legalName);
    // An absent trading name and an empty one are treated alike, so empty brackets are never
    // printed.
    if (issuer.tradingName && !issuer.tradingName->empty())
        first += text::format(" (trading as {})", *issuer.tradingName);
    // Holds views into the issuer's own strings, which is sound because the list is used up before
    // this function returns.
    std::vector<std::string_view> address;
    // Empty parts are skipped so that the join leaves no stray commas: parts A, empty, C and D
    // give "A, C, D". The order of this list is the order printed.
    for (const std::string* part : {&issuer.addressLine1, &issuer.city, &issuer.postalCode, &issuer.countryCode}) {
        if (!part->empty()) address.push_back(*part);
    }
    // The second branch is wrapped in Text so that both sides of the choice have one type. Each
    // brings its own indent, because the layout below adds none before the last placeholder.
    const Text issuance =
        issuer.issuanceActivated
            ? text::format("  issuance is ON, first issued month {}", first_issued_month(issuer))
            : Text("  issuance is OFF: no document can be issued until the first issued month is recorded");
    return text::format("{}\n  VAT {}  number prefix {}\n  {}\n  bank {} \u00b7 {} \u00b7 {}\n{}", first,
                        issuer.vatNumber, issuer.numberPrefix, text::join(address, ", "), issuer.paymentBankName,
                        issuer.paymentAccountNumber, issuer.paymentAccountHolder, issuance);
}

// Fixes the JSON form for both writes and lets the caller supply the text. The parameter is a
// plain function pointer, so a lambda passed here must not capture anything.
Status print_issuer_write(platform::Context& context, const GlobalOptions& globals,
                          const WriteOutcome<BillingIssuerData>& outcome,
                          Text (*result_line)(const BillingIssuerData&)) {
    return print_kind_tagged_write_outcome(
        context, output_mode(globals.json), "write", outcome,
        [](const BillingIssuerData& issuer) { return json::to_json_value(issuer); }, result_line);
}

}  // namespace
}  // namespace billing_issuer

Status run_billing_issuer(platform::Context& context, const GlobalOptions& globals,
                          const cli::billing_command::Issuer& /*args*/) {
    using namespace billing_issuer;
    HARBRIX_TRY(ApiClient client, billing::open_billing_client(context, globals));
    // The path arguments are empty because the request selects no particular issuer.
    auto issuer = client::call<operations::PlatformBillingIssuerShow>(client, {});
    if (!issuer) return render_api_error(issuer.error(), kIssuerLabel);
    return print_read_answer(context, output_mode(globals.json),
                             make_kind_answer("issuer", "issuer", json::to_json_value(*issuer)),
                             render_billing_issuer_text(*issuer));
}

Status run_billing_issuer_update(platform::Context& context, const GlobalOptions& globals,
                                 const cli::billing_command::issuer::Update& args) {
    using namespace billing_issuer;
    HARBRIX_TRY(ApiClient client, billing::open_billing_client(context, globals));
    // The file is read and parsed before the gate, so an unreadable or malformed one ends the
    // command before the operator is asked to confirm anything.
    HARBRIX_TRY(api::UpdateBillingIssuerRequest request,
                billing::read_billing_request_file("billing issuer", args.file,
                                                   &api::parse_update_billing_issuer_request));
    // A file naming nothing the record knows would send an empty change.
    if (json::write_request_json(request) == "{}") {
        // The test compares the serialized request with the exact text "{}", so it relies on the
        // writer leaving out unset fields and adding no spaces.
        return make_unusable_failure("the billing issuer request must name at least one particular to change");
    }
    return run_gated_write(
        context, globals, kUpdateDescription,
        [&]() -> Result<BillingIssuerData> {
            auto updated = client::call<operations::PlatformBillingIssuerUpdate>(client, {}, {}, &request);
            if (!updated) return render_api_error(updated.error(), kIssuerLabel);
            return std::move(*updated);
        },
        [&](const WriteOutcome<BillingIssuerData>& outcome) {
            return print_issuer_write(context, globals, outcome, [](const BillingIssuerData& issuer) {
                return text::format("Billing issuer particulars updated for {}.", issuer.legalName);
            });
        });
}

Status run_billing_issuer_activate(platform::Context& context, const GlobalOptions& globals,
                                   const cli::billing_command::issuer::Activate& args) {
    using namespace billing_issuer;
    HARBRIX_TRY(ApiClient client, billing::open_billing_client(context, globals));
    // The helper takes an optional, so the month is wrapped to go through the same check as the
    // other required arguments.
    HARBRIX_TRY(std::string month, billing::require_billing_argument("--month", std::optional<std::string>(args.month)));
    // Not const, so that it can be moved into run_gated_write below. The month itself is still
    // needed for the body.
    Text description = text::format(
        "Turn issuance on, recording {} as the first month Hosting issues its own documents. Every month before it "
        "belongs to the previous system, and issuing one here would put two numbers on one supply.",
        month);
    const api::ActivateBillingIssuerRequest body{month};
    return run_gated_write(
        context, globals, std::move(description),
        [&]() -> Result<BillingIssuerData> {
            auto activated = client::call<operations::PlatformBillingIssuerActivate>(client, {}, {}, &body);
            if (!activated) return render_api_error(activated.error(), "billing issuance");
            return std::move(*activated);
        },
        [&](const WriteOutcome<BillingIssuerData>& outcome) {
            // ON or OFF is read from the returned record and not assumed from the request, so the
            // line reports the state the API holds after the write.
            return print_issuer_write(context, globals, outcome, [](const BillingIssuerData& issuer) {
                return text::format("Issuance is {}, first issued month {}.", issuer.issuanceActivated ? "ON" : "OFF",
                                    first_issued_month(issuer));
            });
        });
}

}  // namespace harbrix
