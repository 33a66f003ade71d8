// `application create`, `update`, `runtime` and `runtime-version`: the writes that answer with
// the application or, for a version line, with the whole environment.

#include <array>
#include <optional>
#include <string>

#include <fmt/format.h>

#include "api/client/frame.hpp"
#include "api/operations/application_writes.hpp"
#include "api/render_error.hpp"
#include "cli/tree/application.hpp"
#include "commands/application/record_text.hpp"
#include "commands/application/write_outcomes.hpp"
#include "commands/application/writes.hpp"
#include "commands/common/company_client.hpp"
#include "commands/environment/environment_calls.hpp"
#include "commands/environment/status_text.hpp"
#include "commands/environment/update_request.hpp"
#include "core/optional_text.hpp"
#include "core/strings.hpp"
#include "core/utf8.hpp"
#include "json/write_record.hpp"
#include "output/failure_text.hpp"
#include "output/text.hpp"
#include "write/gated_write.hpp"

namespace harbrix {
namespace application_lifecycle_writes {
namespace {

using namespace operations;

// check_create compares these words with input it has already lowercased, so an entry with a
// capital letter could never match. The refusal message in check_create spells the same six words
// out by hand, so a new type has to be added in both places.
constexpr std::array<std::string_view, 6> kApplicationTypes = {
    "wordpress", "moodle", "infisical", "supabase-auth", "supabase-rest", "supabase-realtime"};

// A blank optional text counts as not given.
struct CreatePlan {
    // Holds one of the spellings in kApplicationTypes once check_create succeeds; an empty string
    // means no type matched.
    std::string type;
    std::string name;
    std::optional<std::string> label;
    // Trimmed and in lower case, so the description and the request show the same spelling.
    std::optional<std::string> hostname;
    std::optional<std::string> runtime_version;
};

// Turns the raw options into a trimmed plan and stops at the first rule that fails, without
// calling the API. The resource figures are only compared here, not copied: run_application_create
// reads them from args again. For example, a type of " WordPress " and a name of " shop " give
// "wordpress" and "shop".
Result<CreatePlan> check_create(const app_args::Create& args) {
    CreatePlan plan;
    const std::string type = ascii_lowercase(utf8::trim_white_space(args.type));
    for (std::string_view word : kApplicationTypes) {
        // Leaves plan.type empty when no word matches, which the test after the loop takes as the
        // sign of an unknown type.
        if (word == type) plan.type = word;
    }
    if (plan.type.empty()) {
        return make_unusable_failure(
            "create needs --type wordpress, moodle, infisical, supabase-auth, supabase-rest or supabase-realtime.");
    }
    plan.name = std::string(utf8::trim_white_space(args.name));
    if (plan.name.empty()) return make_unusable_failure("create needs --name.");
    // A missing limit skips the comparison, and a request equal to its limit passes: 500 against
    // 500 is accepted, 500 against 250 is refused. The memory check below follows the same rule.
    if (args.cpu_limit && args.cpu_request > *args.cpu_limit) {
        return make_unusable_failure("--cpu-request cannot exceed --cpu-limit.");
    }
    if (args.memory_limit && args.memory_request > *args.memory_limit) {
        return make_unusable_failure("--memory-request cannot exceed --memory-limit.");
    }
    plan.label = trim_optional_owned_text(args.label);
    plan.hostname = trim_optional_owned_text(args.hostname);
    // A blank hostname has already become an empty optional in the step before, so only a real
    // name is dereferenced and lowercased.
    if (plan.hostname) plan.hostname = ascii_lowercase(*plan.hostname);
    plan.runtime_version = trim_optional_owned_text(args.runtime_version);
    return plan;
}

}  // namespace
}  // namespace application_lifecycle_writes

// Checks the options before the environment is fetched, so a bad option costs no environment read.
// The fetch then supplies the desired generation that goes into the body, which means that number
// is read before the gate and not at the moment of sending.
Status run_application_create(platform::Context& context, const GlobalOptions& globals, const app_args::Create& args) {
    using namespace application_lifecycle_writes;
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    HARBRIX_TRY(CreatePlan plan, check_create(args));
    HARBRIX_TRY(api::HostingEnvironmentData environment, fetch_environment(open.client, open.company, args.environment));

    // The optional parts bring their own leading comma, so leaving one out leaves no gap. Type
    // wordpress, name shop, 250 and 512 with no hostname and version 8.3 read: Create wordpress
    // application "shop" at 250m/512MiB requested, on version 8.3.
    Text description = text::format(
        "Create {} application \"{}\" at {}m/{}MiB requested{}{}.", plan.type, plan.name, args.cpu_request,
        args.memory_request, plan.hostname ? ", reachable at " + *plan.hostname : std::string(),
        plan.runtime_version ? ", on version " + *plan.runtime_version : std::string());
    api::CreateHostingApplicationRequest body;
    body.desiredGeneration = environment.desiredGeneration;
    // Hostname and label are assigned only when given, so otherwise the body keeps its default for
    // them. The limits and the version are handed over as optionals, missing or not.
    if (plan.hostname) body.intendedHostname = *plan.hostname;
    if (plan.label) body.label = *plan.label;
    body.name = plan.name;
    body.resources.cpuLimitMillicores = args.cpu_limit;
    body.resources.cpuRequestMillicores = args.cpu_request;
    body.resources.memoryLimitMib = args.memory_limit;
    body.resources.memoryRequestMib = args.memory_request;
    body.runtimeVersion = plan.runtime_version;
    body.type = plan.type;

    // The first callable sends the write and the second prints its outcome. Both capture locals
    // such as open, body and plan by reference, so they must not be kept beyond this call.
    return run_gated_write(
        context, globals, std::move(description),
        [&]() -> Result<api::HostingApplicationData> {
            auto answer = client::call<HostingApplicationStore>(open.client, {open.company, args.environment}, {}, &body);
            if (!answer) {
                return render_api_error(answer.error(), failure_format("the creation of application {}", plan.name));
            }
            return std::move(*answer);
        },
        [&](const WriteOutcome<api::HostingApplicationData>& outcome) {
            // Passes the tag "create-write" along with the outcome, unlike update and runtime,
            // which print through print_application_write_outcome. Scripts that read the JSON may
            // depend on that word.
            return print_kind_tagged_write_outcome(context, output_mode(globals.json), "create-write", outcome,
                                                   json::to_json_value<api::HostingApplicationData>,
                                                   render_application_summary);
        });
}

// Needs no environment read, because the body carries only the label and no generation. The label
// is checked after the client is opened, so a client failure is reported ahead of a missing
// option.
Status run_application_update(platform::Context& context, const GlobalOptions& globals, const app_args::Update& args) {
    using namespace application_lifecycle_writes;
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    // A missing label and a blank one mean different things: missing is refused here, while blank
    // goes on as a request to clear the label.
    if (!args.label) return make_unusable_failure("update needs --label <label>.");
    const std::string label(utf8::trim_white_space(*args.label));
    api::UpdateHostingApplicationRequest body;
    // With a blank label the field stays unset in the body, and that is how a clear is sent. "
    // Shop " sends "Shop"; a label of spaces sends none.
    if (!label.empty()) body.label = label;
    Text description =
        label.empty() ? text::format("Clear the label of application {}, showing its own name again.", args.uuid)
                      : text::format("Rename application {} to \"{}\".", args.uuid, label);
    return run_gated_write(
        context, globals, std::move(description),
        [&]() -> Result<api::HostingApplicationData> {
            auto answer = client::call<HostingApplicationUpdate>(open.client, {open.company, args.environment, args.uuid},
                                                                 {}, &body);
            if (!answer) return render_api_error(answer.error(), failure_format("application {}'s label", args.uuid));
            return std::move(*answer);
        },
        [&](const WriteOutcome<api::HostingApplicationData>& outcome) {
            return print_application_write_outcome(context, output_mode(globals.json), outcome);
        });
}

// Start, restart and stop share one request whose only choice is the running flag. The description
// needs nothing but the arguments, so the environment is not read until the write itself runs.
Status run_application_runtime(platform::Context& context, const GlobalOptions& globals,
                               const app_args::Runtime& args) {
    using namespace application_lifecycle_writes;
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    // Every word other than "stop" counts as running, so a new mode would start the application
    // unless it is handled here.
    const bool running = args.mode != "stop";
    Text description =
        running ? text::format("{} application {}: reconciliation applies its runtime again.\n"
                               "running true records a fresh runtime revision even if it is already running, so "
                               "start and restart are the same write.",
                               args.mode == "restart" ? "Restart" : "Start", args.uuid)
                : text::format("Stop application {}: reconciliation withdraws its runtime and observes the Pod gone.\n"
                               "The accepted answer records the desired stop, not an observed stopped state.",
                               args.uuid);
    return run_gated_write(
        context, globals, std::move(description),
        [&]() -> Result<api::HostingApplicationData> {
            // Reads the generation inside the write callable, directly before it is sent, so time
            // spent at the gate does not age it. If this read fails, the callable returns that
            // failure and the runtime request is not sent.
            HARBRIX_TRY(api::HostingEnvironmentData environment,
                        fetch_environment(open.client, open.company, args.environment));
            // Filled by position: the generation comes first and the running flag second, so
            // reordering the fields of the request type would affect this line.
            const api::SetHostingApplicationRuntimeRequest body{environment.desiredGeneration, running};
            auto answer = client::call<HostingApplicationSetRuntime>(
                open.client, {open.company, args.environment, args.uuid}, {}, &body);
            if (!answer) {
                return render_api_error(answer.error(), failure_format("the runtime of application {}", args.uuid));
            }
            return std::move(*answer);
        },
        [&](const WriteOutcome<api::HostingApplicationData>& outcome) {
            return print_application_write_outcome(context, output_mode(globals.json), outcome);
        });
}

namespace application_lifecycle_writes {
namespace {

// Compares uuids exactly, including letter case, and returns the first match or null. The pointer
// refers into the environment's own list, so it is valid only while that environment lives and its
// workloads are left unchanged.
const api::HostingWorkloadData* find_workload(const api::HostingEnvironmentData& environment, std::string_view uuid) {
    for (const auto& workload : environment.workloads) {
        if (workload.uuid == uuid) return &workload;
    }
    return nullptr;
}

// The versions a workload runs, as the environment's status shows them, without its indent:
// "runtime ..."; empty when neither is known.
Text bare_runtime_line(const api::HostingWorkloadData& workload) {
    const auto& requested = workload.runtimeVersion;
    const auto& serving = workload.runtimeVersionEffective;
    // Two versions are shown only when they differ: 8.3 requested and 8.2 serving give "runtime
    // 8.3 requested, 8.2 serving", while 8.3 for both falls through to "runtime 8.3".
    if (requested && serving && *requested != *serving) {
        return text::format("runtime {} requested, {} serving", *requested, *serving);
    }
    if (requested) return text::format("runtime {}", *requested);
    if (serving) return text::format("runtime {}", *serving);
    return {};
}

// The versions a workload was moved to, as its own indented line; empty when neither is known.
Text runtime_line(const api::HostingWorkloadData& workload) {
    // An empty line is passed through without the indent; two lone spaces would count as text and
    // defeat the emptiness test of the caller.
    const Text line = bare_runtime_line(workload);
    return line.empty() ? line : text::format("  {}", line);
}

}  // namespace
}  // namespace application_lifecycle_writes

// A version line is changed through an update of the whole environment, so the environment is read
// first, the workload is looked up in it, and the request is built from that same reading. All
// refusals happen before the gate, and the description can therefore name the workload, its type
// and its present version.
Status run_application_runtime_version(platform::Context& context, const GlobalOptions& globals,
                                       const app_args::RuntimeVersion& args) {
    using namespace application_lifecycle_writes;
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    HARBRIX_TRY(api::HostingEnvironmentData environment, fetch_environment(open.client, open.company, args.environment));
    // Points into environment, which has to stay in place for as long as workload is used below.
    const api::HostingWorkloadData* workload = find_workload(environment, args.uuid);
    if (workload == nullptr) {
        return make_unusable_failure(
            text::format("Environment {} holds no application {}.", environment.name, args.uuid));
    }
    // Either version alone is enough to go on. Only a workload with neither is refused, which also
    // means bare_runtime_line has something to show further down.
    if (!workload->runtimeVersion && !workload->runtimeVersionEffective) {
        return make_unusable_failure(text::format("[{}] runs {}, which offers no version lines to move to.",
                                                  workload->name, workload->typeName));
    }
    // Only the override for this workload is supplied; the two optional arguments stay unset.
    // Building the request before the gate lets a failure here surface before anything is
    // described or sent.
    HARBRIX_TRY(api::UpdateHostingEnvironmentRequest body,
                build_environment_update_request(environment, std::nullopt, std::nullopt,
                                                 RuntimeOverride{workload->uuid, args.version}));
    Text description = text::format(
        "Move application {} to {} {}: reconciliation rebuilds or rolls it onto that line, and the release serving "
        "now keeps answering until the new one is ready.",
        workload->name, workload->typeName, args.version);
    if (Text now = bare_runtime_line(*workload); !now.empty()) description += text::format("\n  Now: {}", now);
    // A copy of the uuid, used after the write to find the workload in the environment that the
    // answer brings, which is a different object from the one searched above.
    const std::string workload_uuid = workload->uuid;

    return run_gated_write(
        context, globals, std::move(description),
        [&]() -> Result<api::HostingEnvironmentData> {
            // Sends the body built before the gate, without reading the environment again, so it
            // reflects the state the description was based on.
            return update_environment(open.client, open.company, args.environment, body,
                                      failure_format("the runtime version of application {}", args.uuid));
        },
        [&](const WriteOutcome<api::HostingEnvironmentData>& outcome) {
            // The JSON names the workload next to the outcome, because the outcome holds a whole
            // environment and does not say which workload was moved.
            Json answer = Json::object();
            answer["kind"] = "runtime-version-move";
            answer["workloadUuid"] = workload_uuid;
            answer["outcome"] = write_outcome_json(outcome, json::to_json_value<api::HostingEnvironmentData>);
            // Picks the moved workload out of the returned environment. If it is absent or shows
            // no version, the text is just "Accepted."; otherwise its line follows, for example
            // "runtime 8.3 requested, 8.2 serving" while the old release still answers.
            Text text = write_outcome_text(outcome, [&](const api::HostingEnvironmentData& updated) {
                const api::HostingWorkloadData* moved = find_workload(updated, workload_uuid);
                const Text line = moved == nullptr ? Text() : runtime_line(*moved);
                return line.empty() ? Text("  Accepted.") : text::format("  Accepted.\n{}", line);
            });
            return print_answer(context, output_mode(globals.json), answer, std::move(text),
                                outcome.carried_out());
        });
}

}  // namespace harbrix
