#include "write/gate.hpp"

#include <fmt/format.h>

namespace harbrix {
namespace write_gate {
namespace {

constexpr std::string_view kNothingSent =
    "Nothing was sent. Pass --confirm to make this change, or --dry-run to see it without "
    "making it.";

}  // namespace
}  // namespace write_gate

Result<WriteGate> decide_write_gate(bool dry_run, bool confirm) {
    using namespace write_gate;
    if (dry_run) {
        return WriteGate::DryRun;
    }
    if (confirm) {
        return WriteGate::Send;
    }
    return make_unusable_failure(kNothingSent);
}

CommandFailure make_unconfirmed_write_failure(std::string_view description) {
    using namespace write_gate;
    return make_unusable_failure(fmt::format("{}\n\n{}", description, kNothingSent));
}

Result<WriteGate> gate_write(bool dry_run, bool confirm, const Text& description) {
    auto gate = decide_write_gate(dry_run, confirm);
    if (!gate) return make_unconfirmed_write_failure(description.shown(TextTarget::Bytes));
    return gate;
}

}  // namespace harbrix
