// The text of a hostname's ownership claim as the operator reads it: the fixed stand-ins of the
// absent values and the routing observations in order.

#include "commands/platform/operator_text.hpp"

#include <gtest/gtest.h>

#include <string>

#include "support/shown_text.hpp"

namespace harbrix {
namespace {
namespace operator_text_test {

// A verified, active claim holding just the fields both cases share. Attestation and routing stay
// at their defaults, so a caller that leaves them alone gets the text for an absent attestation
// and an empty routing list.
api::PlatformDomainClaimData claim() {
    api::PlatformDomainClaimData claim;
    claim.hostname = "shop.acme.test";
    claim.companyName = "Acme Ltd";
    claim.companySlug = "acme";
    claim.claimStatus = "verified";
    claim.claimActive = true;
    return claim;
}

// The result and the detail are optional parameters so that a caller can leave out either one or
// both.
api::PlatformDomainRoutingObservationData observation(std::string scope, bool ready,
                                                      std::optional<std::string> result,
                                                      std::optional<std::string> detail) {
    api::PlatformDomainRoutingObservationData observation;
    observation.scope = std::move(scope);
    observation.ready = ready;
    observation.lastResult = std::move(result);
    observation.detail = std::move(detail);
    observation.checkedAt = "2026-01-01T00:00:00Z";  // never shown
    return observation;
}

// The first two rows are the same in both cases, because hostname, company name and slug come
// unchanged from claim().
const std::string kHead = "shop.acme.test\n  company   Acme Ltd (acme)\n";

TEST(PlatformDomainClaimText, StandInsAndObservations) {
    auto bare = claim();
    // Only the flag changes here: the status word still reads "verified" beside "active false", so
    // the two are printed from separate fields and neither is derived from the other.
    bare.claimActive = false;
    EXPECT_EQ(testing::piped(render_platform_domain_claim(bare)),
              kHead + "  claim     verified  active false\n  attest    none\n  routing   0 observation(s)");

    auto observed = claim();
    // Presence alone decides this row: an override with its members at their defaults turns "none"
    // into "overridden".
    observed.attestation = api::DomainValidationOverrideData{};
    // One observation has a result only, one a detail only and one neither. A missing result
    // prints a dash in its column, while a missing detail leaves its column off. The scopes are
    // not in alphabetical order, so sorted output would fail.
    observed.routing = {observation("edge", true, "ok", std::nullopt),
                        observation("mail", false, std::nullopt, "no MX record"),
                        observation("dns", false, std::nullopt, std::nullopt)};
    EXPECT_EQ(testing::piped(render_platform_domain_claim(observed)),
              kHead +
                  "  claim     verified  active true\n  attest    overridden\n  routing   3 observation(s)\n"
                  "    edge  ready  ok\n"
                  "    mail  not ready  \xE2\x80\x94  no MX record\n"
                  "    dns  not ready  \xE2\x80\x94");
}

}  // namespace operator_text_test
}  // namespace
}  // namespace harbrix
