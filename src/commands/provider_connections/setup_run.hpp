#pragma once
// The guided setup after the wizard: try the answers' connection kinds one after another as a
// draft connection on the platform, check each from the chosen environment, and go back to the
// user when a value needs fixing or the old host limits connections. A verified connection goes
// on to the start-folder chooser. Progress goes to standard error; the caller prints the answer.

#include <cstdint>
#include <optional>
#include <string>
#include <variant>

#include "commands/provider_connections/start_folder.hpp"
#include "tui/wizard/connection.hpp"
#include "tui/wizard/connection_answers.hpp"

namespace harbrix {

// How one series of attempts ended, when it did not fail outright.
using SetupVerified = VerifiedProviderConnection;
struct SetupConnectionLimited {
    api::HostingProviderConnectionData draft;
    api::HostingProviderCheckData check;
    tui::OldHostKind kind = tui::kOldHostKindSftp;
};
struct SetupNeedsRepair {
    std::string message;
    CommandFailure failure;  // returned when the user stops: the refusal with its hint
    tui::AddressLoginField field = tui::kAddressField;  // to focus
    std::optional<api::HostingProviderConnectionData> draft;
    std::optional<std::string> check;
};
using SetupAttemptOutcome = std::variant<SetupVerified, SetupConnectionLimited, SetupNeedsRepair>;

// One series over the usable candidate kinds; with `retained`, every kind updates that draft.
Result<SetupAttemptOutcome> run_setup_attempts(platform::Context& context, const ProviderSetupTarget& target,
                                               const tui::AddressLoginAnswers& input,
                                               std::optional<api::HostingProviderConnectionData> retained);

// The whole run, from the wizard's answers to the saved connection and the check that verified
// its start folder.
Result<VerifiedProviderConnection> run_provider_connection_setup(platform::Context& context,
                                                                 const ProviderSetupTarget& target,
                                                                 tui::AddressLoginAnswers input);

}  // namespace harbrix
