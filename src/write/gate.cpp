/*
 * Turns the two flags into a decision or a failure. gate_write asks decide_write_gate first and,
 * when that refuses, drops its bare failure for one that puts the description above the same
 * kNothingSent sentence.
 */
#include "write/gate.hpp"

#include "output/failure_text.hpp"

namespace harbrix {
namespace write_gate {
namespace {

constexpr Layout kNothingSent =
    "Nothing was sent. Pass --confirm to make this change, or --dry-run to see it without "
    "making it.";

}  // namespace
}  // namespace write_gate

Result<WriteGate> decide_write_gate(bool dry_run, bool confirm) {
    using namespace write_gate;
    // Tested before `confirm`, so both flags together give DryRun.
    if (dry_run) {
        return WriteGate::DryRun;
    }
    if (confirm) return WriteGate::Send;
    return make_unusable_failure(Text(kNothingSent));
}

CommandFailure make_unconfirmed_write_failure(const Text& description) {
    using namespace write_gate;
    return make_unusable_failure(text::format("{}\n\n{}", description, kNothingSent));
}

Result<WriteGate> gate_write(bool dry_run, bool confirm, const Text& description) {
    auto gate = decide_write_gate(dry_run, confirm);
    if (!gate) return make_unconfirmed_write_failure(description);
    return gate;
}

}  // namespace harbrix
