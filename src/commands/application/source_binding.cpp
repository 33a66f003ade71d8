/*
 * Binds an application's deployments to a repository selection or an SSH source, and removes that
 * binding. Binding trims the options into a Binding, checks that they fit together, and derives
 * both the confirmation sentence and the typed request from it; a branch of a repository selection
 * is also looked up. All of that happens before the gate, so the action has just the finished
 * request to send. Unbinding has nothing to prepare and goes straight to the gate. Both print the
 * outcome as a deployment.
 */
#include "commands/application/source_binding.hpp"

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "api/client/frame.hpp"
#include "api/operations/application_deployment.hpp"
#include "api/render_error.hpp"
#include "cli/tree/application.hpp"
#include "commands/application/deployment_write_outcomes.hpp"
#include "commands/common/company_client.hpp"
#include "commands/common/repository_connections.hpp"
#include "core/optional_text.hpp"
#include "output/failure_text.hpp"
#include "write/gated_write.hpp"

namespace harbrix {
namespace application_source_binding {
namespace {

using namespace operations;

// The options as the command uses them: trimmed, and a blank one not given.
struct Binding {
    // Exactly one of this and `ssh_source` is set once the bind command has checked them; kind()
    // relies on that, as it looks at `ssh_source` alone.
    std::optional<std::string> selection;
    std::optional<std::string> ssh_source;
    // Compared with kind() and then done with: the request carries the derived kind, not this
    // text.
    std::optional<std::string> source_kind;
    std::optional<std::string> branch;
    std::optional<std::string> tag;
    // Has three states, on, off and not given, which the request sends as true, false and null.
    std::optional<cli::OnOffSwitch> auto_deploy;

    // The kind of the reference named.
    [[nodiscard]] std::string_view kind() const { return ssh_source ? "ssh" : "github"; }
};

Json text_or_null(const std::optional<std::string>& text) { return text ? Json(*text) : Json(nullptr); }

// SSH source S with branch main and auto-deploy on gives "Deploy this application from SSH source
// S at main, automatically on push."
Text binding_description(const Binding& binding) {
    std::string from = binding.ssh_source ? fmt::format("SSH source {}", *binding.ssh_source)
                                          : std::string("the selected repository");
    std::string at;
    // A branch takes precedence in the sentence; a tag is named when no branch is given.
    if (binding.branch) {
        at = fmt::format(" at {}", *binding.branch);
    } else if (binding.tag) {
        at = fmt::format(" at {}", *binding.tag);
    }
    // An empty optional compares unequal to On, so an option not given reads like off in the
    // sentence, while the request keeps the two apart.
    const bool on_push = binding.auto_deploy == cli::OnOffSwitch::On;
    return text::format("Deploy this application from {}{}{}.", from, at, on_push ? ", automatically on push" : "");
}

// Every member but the tag rule is sent, null where nothing was given.
Result<api::BindHostingApplicationSourceRequest> binding_request(const Binding& binding) {
    Json body = Json::object();
    body["sourceKind"] = std::string(binding.kind());
    body["repositorySelectionUuid"] = text_or_null(binding.selection);
    body["sshSourceUuid"] = text_or_null(binding.ssh_source);
    body["branch"] = text_or_null(binding.branch);
    body["tag"] = text_or_null(binding.tag);
    body["autoDeploy"] = binding.auto_deploy ? Json(*binding.auto_deploy == cli::OnOffSwitch::On) : Json(nullptr);
    // The identifiers are checked by this conversion, so a malformed one is refused without a
    // call.
    auto request = api::convert_value_to_bind_hosting_application_source_request(body);
    if (!request) {
        return make_unusable_failure(failure_format("the binding must name a source UUID: {}", request.failure().typed_message()));
    }
    return std::move(*request);
}

// A branch of a GitHub selection must exist in its repository; the selection is found among
// the company's connections in answer order, the first match winning, revoked ones included.
Status check_selected_branch(const CompanyClient& open, std::string_view selection, std::string_view branch) {
    HARBRIX_TRY(auto connections, list_repository_connections(open.client, open.company));
    // Both pointers refer into `connections`, which therefore has to stay unchanged until their
    // last use below.
    const api::HostingRepositoryConnectionData* connection = nullptr;
    const api::HostingRepositorySelectionData* selected = nullptr;
    for (const auto& candidate : connections) {
        for (const auto& repository : candidate.repositories) {
            if (repository.uuid == selection) {
                connection = &candidate;
                selected = &repository;
                break;
            }
        }
        // The inner break leaves one connection's repositories; this one ends the search, so a
        // later duplicate cannot replace the first match.
        if (selected != nullptr) break;
    }
    if (selected == nullptr) {
        return make_unusable_failure(failure_format(
            "Selection {} is not one of this company's repository selections. List them with `harbrix repository "
            "list`.",
            selection));
    }
    HARBRIX_TRY(auto branches, list_repository_branches(open.client, open.company, connection->uuid,
                                                        selected->repositoryId));
    // A truncated list cannot prove that a branch is missing, so it lets the name through. With a
    // complete list of main and dev, a branch named test is refused and the message lists both.
    if (branches.truncated ||
        std::find(branches.branches.begin(), branches.branches.end(), branch) != branches.branches.end()) {
        return ok_status();
    }
    return make_unusable_failure(text::format("Branch \"{}\" is not a branch of {}/{}. Its branches: {}.", branch,
                                              selected->owner, selected->name, text::join(branches.branches, ", ")));
}

// Shared by bind and unbind, so a failure of either names its subject in the same words.
FailureMessage binding_subject(std::string_view application) {
    return failure_format("the source binding of application {}", application);
}

}  // namespace
}  // namespace application_source_binding

Status run_application_source_bind(platform::Context& context, const GlobalOptions& globals,
                                   const cli::application::SourceBindArgs& args) {
    using namespace application_source_binding;
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    // Initialised by position: the order must follow the struct's members, and as five of them
    // share a type, a swap would still compile.
    const Binding binding{trim_optional_owned_text(args.selection), trim_optional_owned_text(args.ssh_source),
                          trim_optional_owned_text(args.source_kind), trim_optional_owned_text(args.branch),
                          trim_optional_owned_text(args.tag),        args.auto_deploy};
    // The two flags are equal when both options are given and when neither is, so one test covers
    // both mistakes.
    if (binding.selection.has_value() == binding.ssh_source.has_value()) {
        return make_unusable_failure("source-bind needs exactly one of --selection or --ssh-source.");
    }
    // For example, --source-kind ssh beside --selection fails here, because kind() is then github.
    if (binding.source_kind && *binding.source_kind != binding.kind()) {
        return make_unusable_failure(failure_format("--source-kind {} does not match the {} reference named.",
                                                 *binding.source_kind, binding.kind()));
    }
    Text description = binding_description(binding);
    HARBRIX_TRY(api::BindHostingApplicationSourceRequest request, binding_request(binding));
    // Done after the request is built, so a malformed identifier is refused before this costs any
    // calls. An SSH source's branch and a tag are not looked up.
    if (binding.selection && binding.branch) {
        HARBRIX_CHECK(check_selected_branch(open, *binding.selection, *binding.branch));
    }
    return run_gated_write(
        context, globals, std::move(description),
        [&]() -> Result<api::HostingDeploymentData> {
            auto deployment = client::call<HostingDeploymentBindSource>(
                open.client, {open.company, args.environment, args.uuid}, {}, &request);
            if (!deployment) return render_api_error(deployment.error(), binding_subject(args.uuid));
            return std::move(*deployment);
        },
        [&](const WriteOutcome<api::HostingDeploymentData>& outcome) {
            return print_deployment_write_outcome(context, output_mode(globals.json), outcome);
        });
}

// The path alone names the binding to remove, so no request is built and no option beyond the
// environment and application is read from `args`.
Status run_application_source_unbind(platform::Context& context, const GlobalOptions& globals,
                                     const cli::application::SourceUnbind& args) {
    using namespace application_source_binding;
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    return run_gated_write(
        context, globals,
        "Stop deploying this application from a repository. The running release stays.",
        [&]() -> Result<api::HostingDeploymentData> {
            auto deployment =
                client::call<HostingDeploymentUnbindSource>(open.client, {open.company, args.environment, args.uuid});
            if (!deployment) return render_api_error(deployment.error(), binding_subject(args.uuid));
            return std::move(*deployment);
        },
        [&](const WriteOutcome<api::HostingDeploymentData>& outcome) {
            return print_deployment_write_outcome(context, output_mode(globals.json), outcome);
        });
}

}  // namespace harbrix
