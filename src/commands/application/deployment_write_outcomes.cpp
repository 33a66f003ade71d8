/*
 * Prints the outcomes of build writes and source binding writes, both tagged "build-write". A
 * build outcome needs the caller's address for its text, so its JSON and text are put together
 * here and passed to print_answer. A source binding needs only its record, so it goes through the
 * shared tagged printer with a one-line renderer.
 */
#include "commands/application/deployment_write_outcomes.hpp"

#include "commands/application/record_text.hpp"
#include "json/write_record.hpp"

namespace harbrix {
namespace application_deployment_write_outcomes {
namespace {

constexpr std::string_view kBuildWrite = "build-write";

// An SSH or uploaded source is reported in its own member, not in `source`: a bind to one of
// them would otherwise read as unbound.
Text render_source_line(const api::HostingDeploymentData& deployment) {
    // The sources are tried in order and the first one present wins. A repository source without a
    // branch prints "detached", which is different from having no source.
    if (deployment.source) return text::format("  source {}", deployment.source->branch.value_or("detached"));
    if (deployment.sshSource) return text::format("  source ssh {}", deployment.sshSource->name);
    if (deployment.uploadedSource) return text::format("  source upload {}", deployment.uploadedSource->uuid);
    return "  source unbound";
}

}  // namespace
}  // namespace application_deployment_write_outcomes

// Calls print_answer directly because the text is rendered from the whole outcome and the address,
// not from the build record alone. The last argument passes on whether the write was carried out.
Status print_build_write_outcome(platform::Context& context, OutputMode mode,
                                 const WriteOutcome<api::HostingBuildData>& outcome,
                                 const BuildAddress& address) {
    using namespace application_deployment_write_outcomes;
    return print_answer(
        context, mode,
        kind_tagged_write_json(kBuildWrite, outcome, json::to_json_value<api::HostingBuildData>),
        render_build_write_outcome(outcome, address), outcome.carried_out());
}

// The renderer receives the deployment alone, so no address is needed.
Status print_deployment_write_outcome(platform::Context& context, OutputMode mode,
                                      const WriteOutcome<api::HostingDeploymentData>& outcome) {
    using namespace application_deployment_write_outcomes;
    return print_kind_tagged_write_outcome(context, mode, kBuildWrite, outcome, json::to_json_value<api::HostingDeploymentData>,
                                           render_source_line);
}

}  // namespace harbrix
