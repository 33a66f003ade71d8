#pragma once
// `harbrix environment setup`, the command's own side: the checks before anything is sent, the
// plan a dry run prints and an unconfirmed run shows, the one deadline, the waiting indicator,
// and the two receipts of what the setup left on the platform. The setup's steps (every
// request, from finding the environment to following readiness) sit behind EnvironmentSetup.
//
// The steps run synchronously, so the deadline is handed down rather than raced: a step sets
// the indicator's message as it reaches each stage, shortens its requests to the time left,
// ends its sleeps at the deadline and, finding the deadline passed, stops with SetupOutOfTime.
// The command then words the time-out from the message the indicator holds.

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "api/client/api_client.hpp"
#include "clock/deadline.hpp"
#include "commands/environment/create_request.hpp"
#include "core/global_options.hpp"
#include "core/result.hpp"
#include "model/hosting/environment.hpp"
#include "output/answer.hpp"
#include "output/waiting.hpp"
#include "platform/io.hpp"

namespace harbrix::cli::environment {
struct EnvironmentSetupArgs;
}  // namespace harbrix::cli::environment

namespace harbrix {

struct SetupSource {
    std::string archive;                       // as the setup names what it sent
    std::optional<std::string> commit;         // none for a prepared archive
    std::optional<std::uint64_t> uncommitted;  // paths left out of a packaged checkout
};

struct SetupDeliveredApplication {
    std::string key;
    std::string workloadUuid;
    std::string uploadUuid;
    std::string buildUuid;
    std::string releaseUuid;
    std::string buildStatus;
    std::string releaseStatus;
};

struct SetupSkippedApplication {
    std::string key;
    std::string reason;
};

struct SetupApplicationInProgress {
    std::string key;
    std::string workload;
    std::optional<std::string> upload;
    std::optional<std::string> build;
    std::optional<std::string> release;
};

// Written by the setup as each identifier comes to exist, read by the command afterwards: what
// exists on the platform whatever way the run ends.
struct SetupProgress {
    std::optional<std::uint64_t> generation;
    std::optional<SetupSource> source;
    std::vector<SetupDeliveredApplication> delivered;
    std::vector<SetupSkippedApplication> skipped;
    std::optional<std::string> environment;
    std::optional<SetupApplicationInProgress> inProgress;
    bool created = false;
};

// What the command hands the setup; it outlives the setup's run.
struct SetupContext {
    platform::Context& context;
    const GlobalOptions& globals;
    const ApiClient& client;
    const cli::environment::EnvironmentSetupArgs& args;
    std::string company;
    std::optional<std::string> environment;  // the trimmed --environment
    std::optional<std::string> slug;         // when creating
    std::optional<ResourceSlice> slice;
    Deadline deadline;
    WaitingIndicator& indicator;
    SetupProgress progress;
};

// A step found the deadline passed and stopped; nothing more was sent.
struct SetupOutOfTime {};

using SetupResult = std::variant<api::HostingEnvironmentData, CommandFailure, SetupOutOfTime>;

class EnvironmentSetup {
public:
    virtual ~EnvironmentSetup() = default;
    virtual SetupResult perform(SetupContext& setup) = 0;
};

// The checks, the plan, the gate, the run and the receipt. A dry run prints the plan; an
// unconfirmed run fails with it; a confirmed run resolves the company again, takes the
// deadline and hands over to `setup`.
Status run_environment_setup_with(platform::Context& context, const GlobalOptions& globals,
                                  const cli::environment::EnvironmentSetupArgs& args,
                                  EnvironmentSetup& setup);

// The plan's lines, leading spaces kept; the checks have passed.
std::vector<std::string> build_setup_plan(const cli::environment::EnvironmentSetupArgs& args,
                                          const std::optional<ResourceSlice>& slice);

// The receipts. The ready one is the command's answer; the failed one goes to standard error
// (with one compact JSON line after it under --json) before the failure is returned unchanged.
Status print_setup_ready_receipt(platform::Context& context, OutputMode mode,
                                 const api::HostingEnvironmentData& environment,
                                 const SetupProgress& progress);
void write_setup_failed_receipt(platform::Context& context, bool json, const CommandFailure& failure,
                                const SetupProgress& progress);

}  // namespace harbrix
