#pragma once
// `billing cost-basis`: the operator's record of what each product package costs the platform
// (the windows, listed, recorded and ended), the assessment of a price against its cost floor,
// and the decisions to sell below that floor. All are platform-wide and resolve no company.

#include "core/global_options.hpp"
#include "core/result.hpp"
#include "platform/io.hpp"

namespace harbrix::cli::billing_command::cost_basis {
struct List;
struct Record;
struct End;
struct Assessment;
struct ExceptionList;
struct ExceptionRecord;
}  // namespace harbrix::cli::billing_command::cost_basis

namespace harbrix {

Status run_billing_cost_basis_list(platform::Context& context, const GlobalOptions& globals,
                                   const cli::billing_command::cost_basis::List& args);
Status run_billing_cost_basis_record(platform::Context& context, const GlobalOptions& globals,
                                     const cli::billing_command::cost_basis::Record& args);
Status run_billing_cost_basis_end(platform::Context& context, const GlobalOptions& globals,
                                  const cli::billing_command::cost_basis::End& args);
Status run_billing_cost_basis_assessment(platform::Context& context, const GlobalOptions& globals,
                                         const cli::billing_command::cost_basis::Assessment& args);
Status run_billing_cost_basis_exception_list(
    platform::Context& context, const GlobalOptions& globals,
    const cli::billing_command::cost_basis::ExceptionList& args);
Status run_billing_cost_basis_exception_record(
    platform::Context& context, const GlobalOptions& globals,
    const cli::billing_command::cost_basis::ExceptionRecord& args);

}  // namespace harbrix
