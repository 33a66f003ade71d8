#pragma once
// The instants the purge attestation takes, and the outcome its writes answer with.

#include <string_view>

#include "clock/timestamp.hpp"
#include "core/result.hpp"
#include "model/domains/domains.hpp"
#include "output/answer.hpp"
#include "platform/io.hpp"
#include "write/outcome.hpp"

namespace harbrix {

// The RFC 3339 date-time of an option, converted to UTC; otherwise the Unusable failure
// "{option} must be an ISO-8601 instant, not {text}." with the text as typed.
Result<OffsetDateTime> parse_iso_instant_option(std::string_view text, std::string_view option);

// Dry run: the plain outcome. Sent: the description, then the hostname with the generation and
// whether the attestation is current, then when it was observed and when it expires.
Status print_purge_attestation_write_outcome(platform::Context& context, OutputMode mode,
                                             const WriteOutcome<api::DnsPhysicalPurgeAttestationViewData>& outcome);

}  // namespace harbrix
