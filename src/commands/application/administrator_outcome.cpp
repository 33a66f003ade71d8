/*
 * Prints the outcome of an administrator password write by giving the shared kind-tagged printer a
 * JSON converter and a text renderer for the credential.
 */
#include "commands/application/administrator_outcome.hpp"

#include <fmt/format.h>

#include "json/write_record.hpp"

namespace harbrix {
namespace application_administrator_outcome {
namespace {

// The password is put in as plain text, so this result belongs in the answer only, not in a log or
// an error message.
Text credential_text(const api::HostingAdministratorCredentialData& credential) {
    return text::format("  {}  {}: {}\n  {}\n  This is the only time it is shown.", credential.loginUrl,
                        credential.username, credential.password, credential.notice);
}

}  // namespace
}  // namespace application_administrator_outcome

Status print_administrator_credential_write_outcome(
    platform::Context& context, OutputMode mode,
    const WriteOutcome<api::HostingAdministratorCredentialData>& outcome) {
    using namespace application_administrator_outcome;
    return print_kind_tagged_write_outcome(context, mode, "app-write", outcome,
                                           json::to_json_value<api::HostingAdministratorCredentialData>, credential_text);
}

}  // namespace harbrix
