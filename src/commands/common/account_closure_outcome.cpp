/*
 * Prints the outcome of an account closure by handing the shared typed-outcome printer the
 * closure's JSON converter, with no text renderer of its own.
 */
#include "commands/common/account_closure_outcome.hpp"

#include "json/write_record.hpp"
#include "write/typed_output.hpp"

namespace harbrix {

Status print_account_closure_write_outcome(platform::Context& context, OutputMode mode,
                                           const WriteOutcome<api::AccountClosureResultData>& outcome) {
    return print_typed_write_outcome(context, mode, outcome, json::to_json_value<api::AccountClosureResultData>);
}

}  // namespace harbrix
