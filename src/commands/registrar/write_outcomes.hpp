#pragma once
// How the registrar writes that answer with one registrar operation print their outcome: the
// plain envelope with the operation as `result`, and one line of text for it.

#include <string>

#include "core/result.hpp"
#include "model/domains/registrar.hpp"
#include "output/answer.hpp"
#include "write/outcome.hpp"

namespace harbrix {

// "  register pending  1 year  12.50 USD  unresolved": action and status, the period, the
// consented price, and whether the outcome is known yet.
Text render_registrar_operation_line(const api::RegistrarOperationData& operation);

Status print_registrar_operation_write_outcome(platform::Context& context, OutputMode mode,
                                               WriteOutcome<api::RegistrarOperationData> outcome);

}  // namespace harbrix
