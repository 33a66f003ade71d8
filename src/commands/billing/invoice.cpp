/*
 * Shows one company invoice and runs the writes that act on it. Each handler opens the client
 * together with its company before looking at its own arguments, and both the company and the
 * invoice go into the request path. The writes prepare their body and description first, then pass
 * through send_invoice_write, which gates the call and prints the outcome; post_invoice_change
 * makes the call itself. Bodies are passed by address and captured by reference, so they must
 * outlive the gated run.
 */
#include "commands/billing/invoice.hpp"

#include <fmt/format.h>

#include <charconv>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "api/client/frame.hpp"
#include "api/operations/billing_invoice.hpp"
#include "api/render_error.hpp"
#include "cli/tree/billing.hpp"
#include "commands/billing/billing_inputs.hpp"
#include "commands/billing/invoice_text.hpp"
#include "commands/billing/prologue.hpp"
#include "commands/common/kind_answer.hpp"
#include "core/failure.hpp"
#include "output/answer.hpp"
#include "output/text.hpp"
#include "write/gated_write.hpp"

namespace harbrix {
namespace billing_invoice {
namespace {

using api::BillingInvoiceData;

constexpr char kInvoice[] = "the invoice";

// Every write that answers with the invoice as the API now holds it prints the same outcome;
// only the sent text's last line differs between verbs.
template <typename Send, typename Render>
Status send_invoice_write(platform::Context& context, const GlobalOptions& globals, Text description,
                          Send&& send, Render&& render) {
    // Description and send are handed over and must not be used afterwards. The render callback is
    // captured by reference, which is enough because printing happens within this call.
    return run_gated_write(context, globals, std::move(description), std::forward<Send>(send),
                           [&](const WriteOutcome<BillingInvoiceData>& outcome) {
                               return print_kind_tagged_write_outcome(
                                   context, output_mode(globals.json), "write", outcome,
                                   [](const BillingInvoiceData& invoice) { return json::to_json_value(invoice); },
                                   render);
                           });
}

// Body defaults to the operation's own type because a template parameter cannot be deduced from a
// default argument. Verbs that pass no body, such as retry and send, rely on this to compile.
template <typename Op, typename Body = typename Op::BodyType>
Result<BillingInvoiceData> post_invoice_change(const CompanyClient& open, const std::string& invoice,
                                               const FailureMessage& phrase, const Body* body = nullptr) {
    // The path values are matched by position, company first and invoice second. Both are strings,
    // so a swap would compile and address the wrong resource.
    auto answer = client::call<Op>(open.client, {open.company, invoice}, {}, body);
    if (!answer) return render_api_error(answer.error(), phrase);
    return std::move(*answer);
}

// An optional sign and ASCII digits only, within the signed 64-bit range: "+7" and "007" are 7.
std::optional<std::int64_t> read_signed_decimal(std::string_view text) {
    // std::from_chars accepts a leading minus but not a plus, so one plus is removed by hand.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    // Refuses an empty text, a lone "+" and a doubled sign such as "++7".
    if (text.empty() || text.front() == '+') return std::nullopt;
    std::int64_t value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // A value beyond 64 bits, such as 9223372036854775808, sets the error code. Trailing
    // characters do not: "7a" reads 7 and stops early, so the end pointer has to be checked as
    // well.
    if (ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

}  // namespace
}  // namespace billing_invoice

Status run_billing_invoice(platform::Context& context, const GlobalOptions& globals,
                           const cli::billing_command::Invoice& args) {
    using namespace billing_invoice;
    HARBRIX_TRY(CompanyClient open, billing::open_billing_company(context, globals));
    // The company is already open here, so a failure to resolve it is returned before a missing
    // --uuid.
    HARBRIX_TRY(std::string uuid, billing::require_billing_argument("--uuid", args.uuid));
    auto invoice = client::call<operations::PlatformBillingInvoiceShow>(open.client, {open.company, uuid});
    if (!invoice) return render_api_error(invoice.error(), kInvoice);
    return print_read_answer(context, output_mode(globals.json),
                             make_kind_answer("invoice", "invoice", json::to_json_value(*invoice)),
                             billing::render_billing_invoice(*invoice));
}

// The identifier and the reason go out exactly as typed: this verb neither trims nor checks
// them, and the API judges what it was given.
Status run_billing_invoice_re_render(platform::Context& context, const GlobalOptions& globals,
                                     const billing_invoice_args::ReRender& args) {
    using namespace billing_invoice;
    HARBRIX_TRY(CompanyClient open, billing::open_billing_company(context, globals));
    // Copies nothing back into the arguments: the same typed reason appears in the body and in the
    // description below.
    const api::ReRenderBillingInvoiceRequest body{args.reason};
    return send_invoice_write(
        context, globals,
        text::format("Re-render invoice {} for {}: {}", args.uuid, open.company, args.reason),
        [&] {
            return post_invoice_change<operations::PlatformBillingInvoiceReRender>(open, args.uuid,
                                                                                  "re-rendering the invoice", &body);
        },
        [](const BillingInvoiceData& invoice) {
            // This verb confirms the request by uuid, where the other four writes print the
            // invoice's state line.
            return text::format("Re-render requested for {}", invoice.uuid);
        });
}

Status run_billing_invoice_retry(platform::Context& context, const GlobalOptions& globals,
                                 const billing_invoice_args::Retry& args) {
    using namespace billing_invoice;
    HARBRIX_TRY(CompanyClient open, billing::open_billing_company(context, globals));
    HARBRIX_TRY(std::string uuid, billing::require_billing_argument("--uuid", args.uuid));
    return send_invoice_write(
        context, globals,
        text::format("Retry producing the PDF for {}. The number stays: it was allocated when the document was "
                     "reserved.",
                     uuid),
        [&] { return post_invoice_change<operations::PlatformBillingInvoiceRetry>(open, uuid, kInvoice); },
        billing::render_invoice_state_line);
}

Status run_billing_invoice_send(platform::Context& context, const GlobalOptions& globals,
                                const billing_invoice_args::Send& args) {
    using namespace billing_invoice;
    HARBRIX_TRY(CompanyClient open, billing::open_billing_company(context, globals));
    HARBRIX_TRY(std::string uuid, billing::require_billing_argument("--uuid", args.uuid));
    return send_invoice_write(
        context, globals,
        text::format("Send {} to the client's billing contact again. This is the same document and the same number: "
                     "nothing new is created, and a failed send never un-issues it.",
                     uuid),
        [&] { return post_invoice_change<operations::PlatformBillingInvoiceSend>(open, uuid, kInvoice); },
        billing::render_invoice_state_line);
}

Status run_billing_invoice_void(platform::Context& context, const GlobalOptions& globals,
                                const billing_invoice_args::Void& args) {
    using namespace billing_invoice;
    HARBRIX_TRY(CompanyClient open, billing::open_billing_company(context, globals));
    HARBRIX_TRY(std::string uuid, billing::require_billing_argument("--uuid", args.uuid));
    // Checked after --uuid, so when both are missing the uuid is the one reported. The value
    // returned by the check is used in both the body and the description, which keeps the two
    // alike.
    HARBRIX_TRY(std::string reason, billing::require_billing_argument("--reason", args.reason));
    const api::VoidBillingInvoiceRequest body{reason};
    return send_invoice_write(
        context, globals,
        text::format("Void the unissued reservation {}, leaving an explained gap in the series. Reason: {}", uuid,
                     reason),
        [&] { return post_invoice_change<operations::PlatformBillingInvoiceVoid>(open, uuid, kInvoice, &body); },
        billing::render_invoice_state_line);
}

// The revision is judged before the run, and the run only once the description is formed, so a
// bad revision is the failure whatever the run says. The run is read by the request's own UUID
// rule and sent in its hyphenated lower-case form; the description keeps it as typed.
Status run_billing_invoice_replace(platform::Context& context, const GlobalOptions& globals,
                                   const billing_invoice_args::Replace& args) {
    using namespace billing_invoice;
    HARBRIX_TRY(CompanyClient open, billing::open_billing_company(context, globals));
    HARBRIX_TRY(std::string uuid, billing::require_billing_argument("--uuid", args.uuid));
    HARBRIX_TRY(std::string run, billing::require_billing_argument("--run", args.run));
    HARBRIX_TRY(std::string revision_text, billing::require_billing_argument("--revision", args.revision));
    const std::optional<std::int64_t> revision = read_signed_decimal(revision_text);
    // Unreadable text and numbers below 1 get the same refusal: "abc", "0" and "-3" all stop here,
    // while "+7" goes on as 7.
    if (!revision || *revision < 1) {
        return make_unusable_failure("--revision must be the whole revision number of the correction run.");
    }
    // Shows the parsed revision, so "007" appears as 7, the number that is sent. It is built
    // before the run is checked but printed only if that check passes.
    Text description = text::format(
        "Issue the replacement for {} from correction run {} at revision {}. The original and its credit stay the "
        "record; this is a new numbered document.",
        uuid, run, *revision);
    // The request is built from a JSON object rather than filled in directly, so the run passes
    // through the reader that belongs to the request type.
    json::Json fields = json::Json::object();
    fields["revision"] = *revision;
    fields["run"] = run;
    auto request = api::read_issue_billing_invoice_request_from_value(fields);
    // A refused object and a request left without a run end in the same message. Testing the
    // result first matters, since request->run may be read only when there is a value.
    if (!request || !request->run) {
        return make_unusable_failure(
            failure_format("--run must be the correction run's uuid.\n\n{}", billing::kBillingUsageLine));
    }
    return send_invoice_write(
        context, globals, std::move(description),
        [&] {
            // Passes the address of the value held inside the local result, so that result must
            // not be moved or reassigned before the gated run ends.
            return post_invoice_change<operations::PlatformBillingInvoiceReplace>(open, uuid, kInvoice, &*request);
        },
        billing::render_invoice_state_line);
}

}  // namespace harbrix
