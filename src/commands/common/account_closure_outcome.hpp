#pragma once
// How a closed account is reported, by the operator's user closure and by a user closing their
// own account: the plain write envelope, and as text the description followed by the closure
// as pretty JSON.

#include "model/tenant/account_closure.hpp"
#include "output/answer.hpp"
#include "write/outcome.hpp"

namespace harbrix {

// Fails with "The write answer could not be rendered." when the pretty text cannot be made.
Status print_account_closure_write_outcome(platform::Context& context, OutputMode mode,
                                           const WriteOutcome<api::AccountClosureResultData>& outcome);

}  // namespace harbrix
