#pragma once
// Every write passes one gate: sent only with --confirm, described and not sent with
// --dry-run (which wins), and with neither flag nothing leaves the program.

#include <string_view>

#include "core/result.hpp"
#include "output/text.hpp"

namespace harbrix {

enum class WriteGate { DryRun, Send };

Result<WriteGate> decide_write_gate(bool dry_run, bool confirm);

// The failure of a write command whose gate refused: the description, an empty line, and the
// sentence about --confirm and --dry-run.
CommandFailure make_unconfirmed_write_failure(std::string_view description);

// The gate of a described write: its decision, or the unconfirmed failure with the description
// as the bytes a pipe gets.
Result<WriteGate> gate_write(bool dry_run, bool confirm, const Text& description);

}  // namespace harbrix
