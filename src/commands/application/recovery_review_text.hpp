#pragma once
// The text of `application recovery-review`.

#include <string>

#include "model/applications/recovery_review.hpp"
#include "output/text.hpp"

namespace harbrix {

// The action, the versions, the input, what it rewrites and measured, the digest a
// confirmation carries back, what it keeps and whether anything blocks it.
Text render_application_recovery_review(const api::HostingApplicationRecoveryReviewData& review);

}  // namespace harbrix
