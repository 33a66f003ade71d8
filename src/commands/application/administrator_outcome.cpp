#include "commands/application/administrator_outcome.hpp"
#include "json/write_record.hpp"
#include "output/terminal_text.hpp"

#include <fmt/format.h>

namespace harbrix {
namespace application_administrator_outcome {
namespace {

std::string credential_text(const api::HostingAdministratorCredentialData& credential) {
    return fmt::format("  {}  {}: {}\n  {}\n  This is the only time it is shown.", inline_value(credential.loginUrl),
                       inline_value(credential.username), inline_value(credential.password),
                       inline_value(credential.notice));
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
