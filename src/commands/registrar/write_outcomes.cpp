#include "commands/registrar/write_outcomes.hpp"
#include "json/write_record.hpp"
#include "output/terminal_text.hpp"

#include <fmt/format.h>

namespace harbrix {

std::string render_registrar_operation_line(const api::RegistrarOperationData& operation) {
    return fmt::format("  {} {}  {} {}  {} {}  {}", inline_value(operation.action), inline_value(operation.status),
                       operation.periodYears, operation.periodYears == 1 ? "year" : "years",
                       inline_value(operation.acceptedSupplierAmount), inline_value(operation.acceptedCurrencyCode),
                       operation.isUnresolved ? "unresolved" : "resolved");
}

Status print_registrar_operation_write_outcome(platform::Context& context, OutputMode mode,
                                               WriteOutcome<api::RegistrarOperationData> outcome) {
    return print_write_outcome(context, mode, outcome, json::to_json_value<api::RegistrarOperationData>,
                               render_registrar_operation_line);
}

}  // namespace harbrix
