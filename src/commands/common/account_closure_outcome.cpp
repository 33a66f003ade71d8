#include "commands/common/account_closure_outcome.hpp"

#include "json/write_record.hpp"
#include "write/typed_output.hpp"

namespace harbrix {

Json write_account_closure_result_data_json(const api::AccountClosureResultData& closure) {
    return json::to_json_value(closure);
}

Status print_account_closure_write_outcome(platform::Context& context, OutputMode mode,
                                           const WriteOutcome<api::AccountClosureResultData>& outcome) {
    return print_typed_write_outcome(context, mode, outcome, write_account_closure_result_data_json);
}

}  // namespace harbrix
