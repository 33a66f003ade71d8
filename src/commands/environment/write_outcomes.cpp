/*
 * Prints the outcomes of environment writes by pairing each with an envelope, a JSON conversion
 * and a text for its result. Most of the functions only hand these to a shared printer. The create
 * overload that takes a description puts its JSON and text together itself, since its caller
 * supplies the text laid out.
 */
#include "commands/environment/write_outcomes.hpp"

#include "commands/environment/status_text.hpp"
#include "json/write_record.hpp"
#include "output/text.hpp"

namespace harbrix {

Status print_environment_create_write_outcome(platform::Context& context, OutputMode mode,
                                              const WriteOutcome<api::HostingEnvironmentData>& outcome) {
    return print_write_outcome(context, mode, outcome, json::to_json_value<api::HostingEnvironmentData>,
                               render_environment_status);
}

Status print_environment_create_write_outcome(platform::Context& context, OutputMode mode,
                                              const WriteOutcome<api::HostingEnvironmentData>& outcome,
                                              const Text& description) {
    const Json value = write_outcome_json(outcome, json::to_json_value<api::HostingEnvironmentData>);
    // An outcome that was not sent leaves here with the description alone, so result() is read
    // only after a send. Keep this check ahead of the status block.
    if (!outcome.is_sent()) return print_read_answer(context, mode, value, detail::write_text(description, nullptr));
    const Text status = render_environment_status(outcome.result());
    // The status is passed by address, so it has to be a named local that lives through the call.
    return print_answer(context, mode, value, detail::write_text(description, &status),
                        outcome.carried_out());
}

Status print_redirect_write_outcome(platform::Context& context, OutputMode mode,
                                    const WriteOutcome<api::HostingDomainRedirectPageData>& outcome) {
    return print_kind_tagged_write_outcome(
        context, mode, "domain-write", outcome,
        [](const api::HostingDomainRedirectPageData& page) { return json::to_json_value(page); },
        [](const api::HostingDomainRedirectPageData&) { return Text("Done."); });
}

Status print_credential_rotation_write_outcome(
    platform::Context& context, OutputMode mode, std::string_view kind,
    WriteOutcome<api::HostingCredentialRotationData> outcome) {
    return print_kind_tagged_write_outcome(
        context, mode, kind, outcome,
        [](const api::HostingCredentialRotationData& rotation) { return json::to_json_value(rotation); },
        [](const api::HostingCredentialRotationData& rotation) { return Text::value(rotation.message); });
}

}  // namespace harbrix
