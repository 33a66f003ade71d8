#pragma once
// Every write passes one gate: sent only with --confirm, described and not sent with
// --dry-run (which wins), and with neither flag nothing leaves the program.

#include "core/result.hpp"
#include "output/text.hpp"

namespace harbrix {

enum class WriteGate { DryRun, Send };

Result<WriteGate> decide_write_gate(bool dry_run, bool confirm);

// The failure of a write command whose gate refused: the description, an empty line, and the
// sentence about --confirm and --dry-run. The description's values stay values in it, so on a
// terminal the refusal shows them inside their rows as --dry-run does.
CommandFailure make_unconfirmed_write_failure(const Text& description);

// The gate of a described write: its decision, or the unconfirmed failure with the description.
Result<WriteGate> gate_write(bool dry_run, bool confirm, const Text& description);

}  // namespace harbrix
