/*
 * Records or withdraws an operator's statement that a zone is physically purged. Both handlers
 * open the client, check their input, and give run_gated_write a description, a lambda that sends
 * and a lambda that prints. Both sends go through send_purge_write and both results through
 * print_purge_attestation_write_outcome, so the two commands answer in the same form. The lambdas
 * capture the handler's locals by reference and must not outlive it.
 */
#include "commands/platform/purge_attestation.hpp"

#include <fmt/format.h>

#include <string>
#include <utility>

#include "api/client/frame.hpp"
#include "api/operations/platform_domain_claims.hpp"
#include "api/render_error.hpp"
#include "cli/tree/platform.hpp"
#include "clock/date_time_json.hpp"
#include "commands/platform/platform_client.hpp"
#include "commands/platform/purge_attestation_outcome.hpp"
#include "core/optional_text.hpp"
#include "json/write_record.hpp"
#include "output/text.hpp"
#include "write/gated_write.hpp"

namespace harbrix {
namespace platform_purge_attestation {
namespace {

using api::DnsPhysicalPurgeAttestationViewData;

// Date, "T", the time to the second, a fraction only when there is one, and "Z".
std::string utc_instant_text(const OffsetDateTime& instant) { return utc_wire_date_time(instant).text(); }

// Both instants are optional and absence reads differently: no observation is "not recorded", no
// expiry is "never". A view of generation 4 that is no longer current shows "generation 4  STALE"
// after its hostname.
Text render_purge_attestation(const DnsPhysicalPurgeAttestationViewData& view) {
    return text::format("  {}  generation {}  {}\n  observed {}  expires {}", view.hostname, view.desiredGeneration,
                        view.current ? "current" : "STALE", view.observedAt.value_or("not recorded"),
                        view.expiresAt.value_or("never"));
}

// Op selects the write and Body its request type; both writes answer with the same view, so one
// template serves them. A failure comes back already rendered around subject, and callers can
// return it unchanged.
template <class Op, class Body>
Result<DnsPhysicalPurgeAttestationViewData> send_purge_write(const ApiClient& client, std::string_view claim,
                                                             const Body& body, const FailureMessage& subject) {
    // The claim is the path argument and the middle group is empty. The body goes by address, so
    // it has to stay alive until the call returns.
    auto view = client::call<Op>(client, {claim}, {}, &body);
    if (!view) return render_api_error(view.error(), subject);
    return std::move(*view);
}

}  // namespace
}  // namespace platform_purge_attestation

Result<OffsetDateTime> parse_iso_instant_option(std::string_view text, std::string_view option) {
    auto instant = parse_rfc3339_timestamp(text);
    if (!instant) return make_unusable_failure(failure_format("{} must be an ISO-8601 instant, not {}.", option, text));
    // An offset is folded into the instant: 12:00 at +02:00 becomes 10:00 UTC.
    return to_utc(*instant);
}

Status print_purge_attestation_write_outcome(platform::Context& context, OutputMode mode,
                                             const WriteOutcome<api::DnsPhysicalPurgeAttestationViewData>& outcome) {
    using namespace platform_purge_attestation;
    // to_json_value is used on many record types, so its bare name cannot be passed as one
    // function; the lambda settles which type is meant.
    return print_write_outcome(
        context, mode, outcome, [](const DnsPhysicalPurgeAttestationViewData& view) { return json::to_json_value(view); },
        render_purge_attestation);
}

// The instants are read before anything else, --expires-at first, so only the first bad one is
// reported. They are neither compared with each other nor with the clock: the evidence is the
// operator's, and the API judges it.
Status run_platform_domain_purge_attest(platform::Context& context, const GlobalOptions& globals,
                                        const cli::platform_command::domain::PurgeAttestArgs& args) {
    using namespace platform_purge_attestation;
    HARBRIX_TRY(ApiClient client, open_platform_client(context, globals));
    // The parsed values stay in the handler because the sending lambda reads them later; a bad
    // instant ends the command before any write is set up.
    HARBRIX_TRY(OffsetDateTime expires_at, parse_iso_instant_option(args.expires_at, "--expires-at"));
    HARBRIX_TRY(OffsetDateTime observed_at, parse_iso_instant_option(args.observed_at, "--observed-at"));
    // The description keeps the instants as typed, so the operator recognises what was given.
    Text description = text::format(
        "Attest that {} in {} is physically purged (generation {}, basis {}), observed {} and expiring {}, on {}.",
        args.provider_zone, args.provider_account, args.generation, args.basis, args.observed_at, args.expires_at,
        args.evidence);
    return run_gated_write(
        context, globals, std::move(description),
        [&] {
            // Members are filled by position, with the expiry ahead of the observation. Both are
            // strings, so swapping them would still compile and send the wrong dates. The request
            // carries the UTC forms, not the text shown in the description.
            const api::StorePlatformDnsPurgeAttestationRequest body{
                args.basis,         args.evidence,         args.generation,        utc_instant_text(expires_at),
                utc_instant_text(observed_at), args.parent_zone, args.provider_account, args.provider_zone};
            return send_purge_write<operations::PlatformDnsPurgeAttestationStore>(
                client, args.claim, body, failure_format("the purge attestation of {}", args.claim));
        },
        [&](const WriteOutcome<DnsPhysicalPurgeAttestationViewData>& outcome) {
            return print_purge_attestation_write_outcome(context, output_mode(globals.json), outcome);
        });
}

Status run_platform_domain_purge_revoke(platform::Context& context, const GlobalOptions& globals,
                                        const cli::platform_command::domain::PurgeRevokeArgs& args) {
    using namespace platform_purge_attestation;
    HARBRIX_TRY(ApiClient client, open_platform_client(context, globals));
    // From here on only the trimmed text is used, so the description shows the same reason that
    // the request carries.
    std::optional<std::string> reason = trim_optional_owned_text(args.reason);
    if (!reason) return make_unusable_failure("Withdrawing an attestation needs a reason: pass --reason <TEXT>.");
    return run_gated_write(
        context, globals,
        text::format("Withdraw the physical purge attestation of {}, with reason: {}", args.claim, *reason),
        [&] {
            // The temporary ReasonRequest lives until send_purge_write returns, which covers the
            // call that takes its address.
            return send_purge_write<operations::PlatformDnsPurgeAttestationRevocation>(
                client, args.claim, api::ReasonRequest{*reason},
                failure_format("the purge attestation withdrawal of {}", args.claim));
        },
        [&](const WriteOutcome<DnsPhysicalPurgeAttestationViewData>& outcome) {
            return print_purge_attestation_write_outcome(context, output_mode(globals.json), outcome);
        });
}

}  // namespace harbrix
