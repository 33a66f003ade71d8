/*
 * Formats a registrar operation as one line and hands that formatter, with the JSON converter, to
 * the shared outcome printer.
 */
#include "commands/registrar/write_outcomes.hpp"
#include "json/write_record.hpp"

#include <fmt/format.h>

namespace harbrix {

Text render_registrar_operation_line(const api::RegistrarOperationData& operation) {
    // The unit follows the number: 1 gives "1 year", while 0 and 2 give "0 years" and "2 years".
    return text::format("  {} {}  {} {}  {} {}  {}", operation.action, operation.status,
                       operation.periodYears, operation.periodYears == 1 ? "year" : "years",
                       operation.acceptedSupplierAmount, operation.acceptedCurrencyCode,
                       operation.isUnresolved ? "unresolved" : "resolved");
}

Status print_registrar_operation_write_outcome(platform::Context& context, OutputMode mode,
                                               WriteOutcome<api::RegistrarOperationData> outcome) {
    // Both converters are passed as functions, because what is at hand is an outcome, not a bare
    // operation.
    return print_write_outcome(context, mode, outcome, json::to_json_value<api::RegistrarOperationData>,
                               render_registrar_operation_line);
}

}  // namespace harbrix
