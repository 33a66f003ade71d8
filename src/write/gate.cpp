#include "write/gate.hpp"

#include <fmt/format.h>

namespace harbrix {
namespace {

constexpr std::string_view kNothingSent =
    "Nothing was sent. Pass --confirm to make this change, or --dry-run to see it without "
    "making it.";

}  // namespace

Result<WriteGate> decide_write_gate(bool dry_run, bool confirm) {
    if (dry_run) {
        return WriteGate::DryRun;
    }
    if (confirm) {
        return WriteGate::Send;
    }
    return make_unusable_failure(kNothingSent);
}

CommandFailure make_unconfirmed_write_failure(std::string_view description) {
    return make_unusable_failure(fmt::format("{}\n\n{}", description, kNothingSent));
}

}  // namespace harbrix
