#pragma once
// The human text of operator answers that more than one command prints: an activity entry, a
// hostname's ownership claim and an account's closure review. Each gives its lines joined by
// one line feed, with none after the last (the answer printer adds it), and never fails: every
// absent value has a fixed stand-in.

#include <string>

#include "model/operator/domain_claims.hpp"
#include "model/tenant/account_closure.hpp"
#include "model/tenant/activity.hpp"
#include "output/text.hpp"

namespace harbrix {

// What was done and when, by whom (and for whom, under impersonation), each changed attribute,
// and the entry's uuid.
Text render_platform_activity(const api::ActivityData& entry);

Text render_platform_domain_claim(const api::PlatformDomainClaimData& claim);

// Only the counts of memberships and logins are shown; the digest is what a closing request
// names, so it is always printed.
Text render_account_closure_review(const api::AccountClosureReviewData& review);

}  // namespace harbrix
