/*
 * Reads and changes a company's claims on dedicated sending address pairs. Every command opens the
 * company's client first; the changing ones then check their options and build a body before they
 * reach write_claim, so a bad option is refused without a write. All three writes answer with a
 * whole claim, which write_claim renders as the same single line that the list uses. Show uses the
 * longer form instead. Both forms take their readiness checks from list_readiness_checks, so
 * labels and order agree between them.
 */
#include "commands/email/sending_ip.hpp"

#include <fmt/format.h>

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "api/client/frame.hpp"
#include "api/operations/email_sending_addresses.hpp"
#include "cli/tree/email.hpp"
#include "cli/value_types.hpp"
#include "commands/common/kind_answer.hpp"
#include "commands/email/answers.hpp"
#include "commands/email/prologue.hpp"
#include "commands/email/write_answer.hpp"
#include "core/utf8.hpp"
#include "core/uuid.hpp"
#include "output/answer.hpp"

namespace harbrix {
namespace email_sending_ip {
namespace {

using api::HostingEmailSendingIpAssignmentData;
using api::HostingEmailSendingIpReadinessData;

// Both limits count Unicode code points of the trimmed text, not bytes, and the failure messages
// print the same constants.
inline constexpr std::size_t kHostnameLimit = 253;
inline constexpr std::size_t kReasonLimit = 32;

// The label is a view and owns no text, so it has to refer to something that outlives the check,
// as the string literals below do.
struct ReadinessCheck {
    std::string_view label;
    bool verified;
};

// The array size is part of the contract: with fewer entries than four, the rest would be filled
// with an empty label and false, and would print as a failing check without a name.
std::array<ReadinessCheck, 4> list_readiness_checks(const HostingEmailSendingIpReadinessData& readiness) {
    return {{{"the IPv4 reverse name", readiness.ptr4Verified},
             {"the IPv4 forward A record", readiness.forwardAVerified},
             {"the IPv6 reverse name", readiness.ptr6Verified},
             {"the IPv6 forward AAAA record", readiness.forwardAaaaVerified}}};
}

// Gives the tail of a claim line, or nothing when the claim is active or released. It starts with
// two spaces of its own because the line format puts no gap before it. If only the IPv4 forward
// and IPv6 reverse checks fail, the result is "  outstanding: the IPv4 forward A record, the IPv6
// reverse name".
std::string outstanding_part(const HostingEmailSendingIpAssignmentData& claim) {
    using State = api::EmailSendingIpClaimState;
    if (claim.state == State::active || claim.state == State::released) return {};
    // A missing observation is reported as such, not as four failed checks.
    if (!claim.readiness) return "  outstanding: no readiness observation yet";
    std::string failing;
    for (const auto& check : list_readiness_checks(*claim.readiness)) {
        if (check.verified) continue;
        if (!failing.empty()) failing += ", ";
        failing += check.label;
    }
    // A claim that is not yet active but passes all four checks has nothing to name, so the label
    // is left out too.
    return failing.empty() ? std::string() : "  outstanding: " + failing;
}

Text render_claim_write(const HostingEmailSendingIpAssignmentData& claim) {
    return email::render_sending_ip_claim_line(claim);
}

// Puts one line per claim and then, where it applies, the reason why no order can be placed.
Text render_claim_list(const api::HostingEmailSendingIpAssignmentListData& list) {
    Text text;
    for (const auto& claim : list.items) {
        if (!text.empty()) text += "\n";
        text += email::render_sending_ip_claim_line(claim);
    }
    // This test has to come before the ordering sentence is appended, because that sentence would
    // make the text non-empty and hide that there are no claims.
    if (text.empty()) text = "No dedicated sending address claims; this company sends through the shared pair.";
    // Without a reason the text says nothing about ordering, while the JSON form still carries
    // canOrder as false.
    if (!list.canOrder && list.orderUnavailableReason) {
        text += text::format("\nOrdering is not offered: {}", *list.orderUnavailableReason);
    }
    return text;
}

// A fresh version-4 UUID, so that an order without a key of the caller's still has one a retry
// can carry.
Result<std::string> mint_request_key() {
    HARBRIX_TRY(Uuid key, random_uuid_v4("the request key"));
    return key.to_string();
}

// Order, hostname and release share this so that their answers look alike. The closure given as
// send must return claim data, since both renderers are fixed to that type.
template <typename Send>
Status write_claim(platform::Context& context, const GlobalOptions& globals, Text description, Send&& send) {
    return email::run_email_write(context, globals, std::move(description), std::forward<Send>(send),
                                  json::to_json_value<HostingEmailSendingIpAssignmentData>, render_claim_write);
}

}  // namespace
}  // namespace email_sending_ip

namespace email {

Text render_sending_ip_claim_line(const api::HostingEmailSendingIpAssignmentData& claim) {
    using namespace email_sending_ip;
    // Both branches produce a Text, so the line below can take the pair as one value whether or
    // not addresses are reserved.
    const Text pair =
        claim.pair ? text::format("{} / {}  smtp {}", claim.pair->ipv4Address,
                                 claim.pair->ipv6Address, claim.pair->smtpName)
                   : Text("no pair reserved yet");
    // The last two placeholders touch on purpose: outstanding_part brings its own spacing, and an
    // empty one leaves no trailing blanks. A claim U on stream S with label L, waiting without
    // pair or observation, reads "  U  S  L  no pair reserved yet  outstanding: no readiness
    // observation yet".
    return text::format("  {}  {}  {}  {}{}", claim.uuid, json::wire_word(claim.stream),
                       claim.stateLabel, pair, outstanding_part(claim));
}

// Unlike the one-line form, this one prints the checks in every state, passed ones included, so an
// active or released claim still shows its last observation.
Text render_sending_ip_claim_detail(const api::HostingEmailSendingIpAssignmentData& claim) {
    using namespace email_sending_ip;
    Text text = text::format("  {}  {}  {}", claim.uuid, json::wire_word(claim.stream),
                                   claim.stateLabel);
    if (claim.pair) {
        text += text::format("\n  {} / {}  smtp {}  ptr {}", claim.pair->ipv4Address,
                            claim.pair->ipv6Address, claim.pair->smtpName,
                            claim.pair->ptrName);
    } else {
        text += "\n  no pair reserved yet";
    }
    if (claim.readiness) {
        for (const auto& check : list_readiness_checks(*claim.readiness)) {
            text += text::format("\n  {}  {}", check.label, check.verified ? "verified" : "failing");
        }
        text += text::format("\n  observed {}", claim.readiness->observedAt);
    } else {
        text += "\n  no readiness observation yet";
    }
    // The table holds pointers to the claim's own optional fields, so no timestamp is copied. Its
    // order is the print order.
    const std::array<std::pair<std::string_view, const std::optional<std::string>*>, 5> later_steps{{
        {"reserved", &claim.reservedAt},
        {"ready", &claim.readyAt},
        {"active", &claim.activeAt},
        {"release requested", &claim.releaseRequestedAt},
        {"released", &claim.releasedAt},
    }};
    // The request time is printed without a test and therefore stays out of the table of steps
    // that may not have happened.
    text += text::format("\n  requested {}", claim.requestedAt);
    for (const auto& [label, instant] : later_steps) {
        // The first star follows the pointer and the second opens the optional. Steps without a
        // time are skipped, so a claim released before it was ever active goes from its earlier
        // steps straight to "release requested" and "released".
        if (*instant) text += text::format("\n  {} {}", label, **instant);
    }
    if (claim.endReason) text += text::format("\n  ended because: {}", *claim.endReason);
    return text;
}

}  // namespace email

Status run_email_sending_ip_list(platform::Context& context, const GlobalOptions& globals,
                                 const cli::email::sending_ip::List&) {
    using namespace email_sending_ip;
    HARBRIX_TRY(CompanyClient open, email::open_email_company(context, globals));
    HARBRIX_TRY(api::HostingEmailSendingIpAssignmentListData list,
                email::answer_or_failure(
                    client::call<operations::EmailSendingIpAssignmentsIndex>(open.client, {open.company}),
                    "the dedicated sending address claims"));
    // The document is assembled by hand because it carries two ordering fields next to the claims.
    Json document = Json::object();
    document["kind"] = "sending-ip-claims";
    Json claims = Json::array();
    for (const auto& claim : list.items) claims.push_back(json::to_json_value(claim));
    document["claims"] = std::move(claims);
    document["canOrder"] = list.canOrder;
    // The key is present in every answer, with null when no reason was given, so a script need not
    // test whether it exists.
    document["orderUnavailableReason"] =
        list.orderUnavailableReason ? Json(*list.orderUnavailableReason) : Json(nullptr);
    return print_read_answer(context, output_mode(globals.json), document, render_claim_list(list));
}

Status run_email_sending_ip_show(platform::Context& context, const GlobalOptions& globals,
                                 const cli::email::sending_ip::Show& args) {
    using namespace email_sending_ip;
    HARBRIX_TRY(CompanyClient open, email::open_email_company(context, globals));
    HARBRIX_TRY(HostingEmailSendingIpAssignmentData claim,
                email::answer_or_failure(client::call<operations::EmailSendingIpAssignmentsShow>(
                                             open.client, {open.company, args.assignment_uuid}),
                                         "the dedicated sending address claim"));
    // Text output uses the detailed form here, since there is only one claim to describe.
    return print_read_answer(context, output_mode(globals.json),
                             make_kind_answer("sending-ip-claim", "claim", json::to_json_value(claim)),
                             email::render_sending_ip_claim_detail(claim));
}

Status run_email_sending_ip_order(platform::Context& context, const GlobalOptions& globals,
                                  const cli::email::sending_ip::Order& args) {
    using namespace email_sending_ip;
    HARBRIX_TRY(CompanyClient open, email::open_email_company(context, globals));
    // Surrounding blanks are dropped but case counts: " bulk " is accepted and "Bulk" is refused.
    const std::string lane = utf8::trimmed(args.lane);
    // The initial value is only a placeholder, because each accepted lane assigns the stream and
    // any other text returns.
    api::EmailSendingStream stream{};
    if (lane == "transactional") {
        stream = api::EmailSendingStream::transactional;
    } else if (lane == "bulk") {
        stream = api::EmailSendingStream::bulk;
    } else {
        return make_unusable_failure(failure_format("--lane must be transactional or bulk (got \"{}\").", lane));
    }
    // A missing key and a blank one both end up empty here, so both get a minted key below.
    std::string key = args.request_key ? utf8::trimmed(*args.request_key) : std::string();
    if (key.empty()) {
        // This assigns to the key declared above. The key is made once per run, before the body
        // and the description, so the two carry the same value; another run without --request-key
        // makes a different one.
        HARBRIX_TRY(key, mint_request_key());
    }
    const api::StoreEmailSendingIpAssignmentRequest body{key, stream};
    // The description shows the key, so a user whose key was minted can pass it again on a retry.
    return write_claim(
        context, globals,
        text::format("Order a dedicated sending address pair for the {} lane.\n  Retries carry --request-key {} so "
                     "the same claim comes back instead of a second address being reserved.",
                     lane, key),
        [&]() -> Result<HostingEmailSendingIpAssignmentData> {
            return email::answer_or_failure(
                client::call<operations::EmailSendingIpAssignmentsStore>(open.client, {open.company}, {}, &body),
                "the dedicated sending address order");
        });
}

Status run_email_sending_ip_hostname(platform::Context& context, const GlobalOptions& globals,
                                     const cli::email::sending_ip::Hostname& args) {
    using namespace email_sending_ip;
    HARBRIX_TRY(CompanyClient open, email::open_email_company(context, globals));
    // Trimming comes before both checks, so a name of blanks counts as empty and outer blanks do
    // not use up the limit.
    const std::string hostname = utf8::trimmed(args.hostname);
    if (hostname.empty()) {
        return make_unusable_failure("--hostname must name the host the sending address announces and reverses to.");
    }
    // The limit is inclusive: 253 code points pass and 254 are refused. A letter that takes two
    // bytes in UTF-8 counts once.
    if (const std::size_t count = utf8::code_points(hostname).size(); count > kHostnameLimit) {
        return make_unusable_failure(
            failure_format("--hostname must be at most {} characters (got {}).", kHostnameLimit, count));
    }
    const api::UpdateEmailSendingIpHostnameRequest body{hostname};
    // The description tells the user that recording a name neither applies it to the address nor
    // keeps an earlier readiness verdict.
    return write_claim(
        context, globals,
        text::format("Record {} as the name dedicated sending address claim {} announces and reverses to.\n  The "
                     "domain owner observes the name and its nearest parent before the claim accepts it, applying "
                     "it to the address is a separate infrastructure step, and a new name discards any readiness "
                     "verdict taken against the previous one.",
                     hostname, args.assignment_uuid),
        [&]() -> Result<HostingEmailSendingIpAssignmentData> {
            return email::answer_or_failure(client::call<operations::EmailSendingIpAssignmentsSendingHostname>(
                                                open.client, {open.company, args.assignment_uuid}, {}, &body),
                                            "the dedicated sending address name");
        });
}

Status run_email_sending_ip_release(platform::Context& context, const GlobalOptions& globals,
                                    const cli::email::sending_ip::Release& args) {
    using namespace email_sending_ip;
    HARBRIX_TRY(CompanyClient open, email::open_email_company(context, globals));
    const std::string reason = utf8::trimmed(args.reason);
    // The count is taken after trimming and 32 is still accepted. A longer reason is refused, not
    // cut, so the text sent is the text described.
    if (const std::size_t count = utf8::code_points(reason).size(); count > kReasonLimit) {
        return make_unusable_failure(failure_format("--reason must be at most {} characters (got {}).", kReasonLimit, count));
    }
    const api::ReleaseEmailSendingIpAssignmentRequest body{reason};
    // The description repeats the trimmed reason from the body, and the released claim comes back
    // as one line like after the other writes.
    return write_claim(
        context, globals,
        text::format("Release dedicated sending address claim {} because: {}.\n  The pair returns to the pool once "
                     "the release completes, and the lane sends through the shared pair again.",
                     args.assignment_uuid, reason),
        [&]() -> Result<HostingEmailSendingIpAssignmentData> {
            return email::answer_or_failure(client::call<operations::EmailSendingIpAssignmentsRelease>(
                                                open.client, {open.company, args.assignment_uuid}, {}, &body),
                                            "the dedicated sending address release");
        });
}

}  // namespace harbrix
