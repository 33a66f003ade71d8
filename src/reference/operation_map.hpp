#pragma once
// The operation table: every operation of the platform's API with the command that reaches it, or
// the reason none does yet. The table is resources/operations.tsv, carried inside the binary.

#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "core/result.hpp"

namespace harbrix::command_map {

struct CommandCoverage {
    std::string path;  // "auth closure show", trimmed
};
struct DeferredCoverage {
    std::string reason;  // names its milestone, as in "M4 -- not a CLI command (protocol)"
};

struct OperationMapRow {
    std::string id;      // the API's own id, "hostingEnvironment.index"
    std::string method;  // GET, POST, PUT, PATCH or DELETE
    std::string path;    // the template with {name} placeholders
    std::variant<CommandCoverage, DeferredCoverage> coverage;
};

// The table as the build embedded it.
std::string_view carried_operation_table();

// Reads a table's text. Fails, at the first bad line, with "operations.tsv:{line}: {what}".
Result<std::vector<OperationMapRow>> parse_operation_map(std::string_view text);

// The carried table, read.
Result<std::vector<OperationMapRow>> read_operation_map();

}  // namespace harbrix::command_map
