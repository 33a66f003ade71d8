/*
 * Lists, looks up and changes the pool of dedicated sending address pairs, one function for each
 * subcommand. Each one opens an email client first and gives up if that fails. The two reads then
 * make one call and print its answer. The three changes build a description and a callback that
 * holds the request, and hand both on, so no request goes out until that callback is run. Register
 * and retire share write_pair and its two-line text for a pair; release completion is answered
 * with a claim, so it brings its own JSON and text.
 */
#include "commands/email/sending_ip_pool.hpp"
#include "commands/email/sending_ip_pool_outcome.hpp"

#include <fmt/format.h>

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "api/client/frame.hpp"
#include "api/operations/email_sending_addresses.hpp"
#include "cli/tree/email.hpp"
#include "commands/common/kind_answer.hpp"
#include "commands/email/answers.hpp"
#include "commands/email/email_inputs.hpp"
#include "commands/email/prologue.hpp"
#include "commands/email/write_answer.hpp"
#include "core/utf8.hpp"
#include "write/gated_write.hpp"

namespace harbrix {
namespace email_sending_ip_pool {
namespace {

using api::HostingEmailSendingIpHoldingClaimData;
using api::HostingEmailSendingIpPoolPairData;

// Shorter status labels are filled up to this many columns, so the uuids of listed pairs line up:
// a six-letter label gets three blanks.
inline constexpr std::size_t kStatusLabelWidth = 9;

// Gives one pair as two lines: state, uuid, claim and retirement, then the addresses and names,
// indented two columns more. There is no final newline; render_pool puts the breaks between pairs.
Text render_pool_pair(const HostingEmailSendingIpPoolPairData& pair) {
    // A longer label is printed whole; the field only pads.
    const Text label = Text::padded(Text::value(pair.statusLabel), kStatusLabelWidth);
    const Text claim =
        pair.holdingClaim
            ? text::format("held by {} ({}) \u2014 {}", pair.holdingClaim->companySlug,
                          json::wire_word(pair.holdingClaim->stream), pair.holdingClaim->stateLabel)
            : Text("no claim");
    // The two leading blanks belong to this part, so a pair that is not retired leaves nothing
    // after its claim.
    const Text retired =
        pair.retiredAt ? text::format("  retired {}", *pair.retiredAt) : Text();
    return text::format("  {} {}  {}{}\n    {} / {}  smtp {}  ptr {}  allocated {}", label, pair.uuid,
                       claim, retired, pair.ipv4Address, pair.ipv6Address,
                       pair.smtpName, pair.ptrName, pair.allocatedOn);
}

Text render_pool(const api::HostingEmailSendingIpPoolData& pool) {
    Text text;
    for (const auto& pair : pool.pairs) {
        // An empty text means this is the first pair, which works because render_pool_pair never
        // gives an empty text. Two pairs thus get one break between them and none in front.
        if (!text.empty()) text += "\n";
        text += render_pool_pair(pair);
    }
    if (text.empty()) text = "No sending address pair is in the pool, so the add-on cannot be sold.";
    // The count is the one the API answered, not the length of the list, since listed pairs can be
    // held or retired. It is added under an empty pool too.
    return text + text::format("\n  sellable: {} pair(s)", pool.availablePairs);
}

// One line, such as "A / B at T: acme (host)". Without a company it reads "unassigned", and the
// brackets are left out when there is no hostname.
Text render_ownership(const api::HostingEmailSendingIpOwnershipData& ownership) {
    Text text =
        text::format("{} / {} at {}: {}", ownership.ipv4Address, ownership.ipv6Address,
                    ownership.at, ownership.companySlug.value_or("unassigned"));
    if (ownership.sendingHostname) text += text::format(" ({})", *ownership.sendingHostname);
    return text;
}

// Common path of register and retire, whose answers are both a pair. send is passed on uncalled,
// and the printing lambda holds context and globals by reference, so it is meant to run within
// this call.
Status write_pair(platform::Context& context, const GlobalOptions& globals, Text description,
                  const std::function<Result<HostingEmailSendingIpPoolPairData>()>& send) {
    return run_gated_write(context, globals, std::move(description), send,
                           [&](const WriteOutcome<HostingEmailSendingIpPoolPairData>& outcome) {
                               return print_sending_ip_pool_write_outcome(context, output_mode(globals.json), outcome);
                           });
}

}  // namespace
}  // namespace email_sending_ip_pool

// Stands outside the nested namespace because the outcome header declares it, which is also what
// lets write_pair call it above this definition.
Status print_sending_ip_pool_write_outcome(platform::Context& context, OutputMode mode,
                                           const WriteOutcome<api::HostingEmailSendingIpPoolPairData>& outcome) {
    using namespace email_sending_ip_pool;
    return print_write_outcome(context, mode, outcome, json::to_json_value<HostingEmailSendingIpPoolPairData>,
                               render_pool_pair);
}

Status run_email_pool_list(platform::Context& context, const GlobalOptions& globals, const cli::email::pool::List&) {
    using namespace email_sending_ip_pool;
    HARBRIX_TRY(ApiClient client, email::open_email_client(context, globals));
    HARBRIX_TRY(api::HostingEmailSendingIpPoolData pool,
                email::answer_or_failure(client::call<operations::EmailSendingIpPoolIndex>(client, {}),
                                         "the sending address pool"));
    return print_read_answer(context, output_mode(globals.json),
                             make_kind_answer("sending-ip-pool", "pool", json::to_json_value(pool)), render_pool(pool));
}

Status run_email_pool_ownership(platform::Context& context, const GlobalOptions& globals,
                                const cli::email::pool::Ownership& args) {
    using namespace email_sending_ip_pool;
    HARBRIX_TRY(ApiClient client, email::open_email_client(context, globals));
    // The first braces are the path values, of which there are none, and the second the query.
    // Address and moment are matched by position and go as given, without a check here.
    HARBRIX_TRY(api::HostingEmailSendingIpOwnershipData ownership,
                email::answer_or_failure(
                    client::call<operations::EmailSendingIpPoolOwnership>(client, {}, {args.address, args.at}),
                    "sending IP ownership"));
    return print_read_answer(context, output_mode(globals.json),
                             make_kind_answer("sending-ip-ownership", "ownership", json::to_json_value(ownership)),
                             render_ownership(ownership));
}

Status run_email_pool_register(platform::Context& context, const GlobalOptions& globals,
                               const cli::email::pool::Register& args) {
    using namespace email_sending_ip_pool;
    HARBRIX_TRY(ApiClient client, email::open_email_client(context, globals));
    api::StoreEmailSendingIpPoolPairRequest body;
    // The body takes the trimmed values, and the description below prints them from the body, so
    // what the operator reads is what is sent.
    body.ipv4Address = utf8::trimmed(args.ipv4);
    body.ipv6Address = utf8::trimmed(args.ipv6);
    body.smtpName = utf8::trimmed(args.smtp_name);
    body.ptrName = utf8::trimmed(args.ptr_name);
    const std::string allocated_on = utf8::trimmed(args.allocated_on);
    // The date is the one input checked here. A text that does not parse ends the command before
    // anything is described or sent, and the failure quotes it as trimmed.
    const auto day = json::CalendarDate::parse(allocated_on);
    if (!day) {
        return make_unusable_failure(
            failure_format("--allocated-on must be an ISO-8601 date, as YYYY-MM-DD (got {}).", allocated_on));
    }
    body.allocatedOn = *day;
    return write_pair(context, globals,
                      text::format("Register a dedicated sending address pair in the pool.\n"
                                   "  {} / {}  smtp {}  ptr {}  allocated {}\n"
                                   "  The pair becomes sellable once it is registered, and only an operator "
                                   "withdraws it.",
                                   body.ipv4Address, body.ipv6Address, body.smtpName, body.ptrName, allocated_on),
                      [&]() -> Result<HostingEmailSendingIpPoolPairData> {
                          return email::answer_or_failure(
                              client::call<operations::EmailSendingIpPoolStore>(client, {}, {}, &body),
                              "the sending address pair");
                      });
}

Status run_email_pool_retire(platform::Context& context, const GlobalOptions& globals,
                             const cli::email::pool::Retire& args) {
    using namespace email_sending_ip_pool;
    HARBRIX_TRY(ApiClient client, email::open_email_client(context, globals));
    // The uuid goes into both the description and the path as given; the request has no body.
    return write_pair(context, globals,
                      text::format("Retire sending address pair {} from the pool.\n  It is never assigned again; the "
                                   "addresses stay readable where they were used.",
                                   args.pair_uuid),
                      [&]() -> Result<HostingEmailSendingIpPoolPairData> {
                          return email::answer_or_failure(
                              client::call<operations::EmailSendingIpPoolRetire>(client, {args.pair_uuid}),
                              "the sending address pair");
                      });
}

Status run_email_pool_release_completion(platform::Context& context, const GlobalOptions& globals,
                                         const cli::email::pool::ReleaseCompletion& args) {
    using namespace email_sending_ip_pool;
    HARBRIX_TRY(ApiClient client, email::open_email_client(context, globals));
    // Both statements are read before anything is described. When both are unusable, the failure
    // is the one for --queue-drained, as it is read first.
    HARBRIX_TRY(bool queue_drained,
                email::parse_confirmed_on_off(std::optional<std::string>(args.queue_drained), "--queue-drained", "that the queue is drained"));
    HARBRIX_TRY(bool bindings_removed, email::parse_confirmed_on_off(std::optional<std::string>(args.bindings_removed), "--bindings-removed",
                                                                         "that the bindings are removed"));
    // The braces fill the request by position, bindings first, the reverse of the order above.
    // Both values are bool, so a swap would compile and send each answer under the other name.
    const api::CompleteEmailSendingIpReleaseRequest body{bindings_removed, queue_drained};
    // write_pair does not fit here, since the API answers with a claim and not a pair. The two
    // lambdas at the end give that claim as JSON and as one line of text.
    return email::run_email_write(
        context, globals,
        text::format("Complete the release of dedicated sending claim {}.\n"
                     "  queue drained: {}  \u00b7  bindings removed: {}\n"
                     "  The pair returns to the pool and may be sold again.",
                     args.assignment_uuid, queue_drained ? "yes" : "no", bindings_removed ? "yes" : "no"),
        [&]() -> Result<HostingEmailSendingIpHoldingClaimData> {
            return email::answer_or_failure(client::call<operations::EmailSendingIpReleaseCompleteRelease>(
                                                client, {args.assignment_uuid}, {}, &body),
                                            "the sending address release");
        },
        [](const HostingEmailSendingIpHoldingClaimData& claim) { return json::to_json_value(claim); },
        [](const HostingEmailSendingIpHoldingClaimData& claim) {
            return text::format("  {}  {}  {}  {}", claim.uuid, claim.companySlug,
                               json::wire_word(claim.stream), claim.stateLabel);
        });
}

}  // namespace harbrix
