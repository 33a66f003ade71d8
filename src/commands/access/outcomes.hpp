#pragma once
// The outcomes of the access writes and the texts of the access answers. A write prints its
// outcome bare or inside {"kind": "write", "outcome": ...}, as each command decides; the answers
// are written in full under --json and the texts show what a person needs at a glance.

#include <optional>
#include <string>
#include <string_view>

#include "core/result.hpp"
#include "model/hosting/access.hpp"
#include "model/hosting/access_grants.hpp"
#include "output/answer.hpp"
#include "output/text.hpp"
#include "platform/io.hpp"
#include "write/outcome.hpp"

namespace harbrix {

// "  status {status}  generation {desiredGeneration}  revision {revision}"
Text render_access_settings_write(const api::HostingAccessMutationData& answer);
// "  status {status}  user {name} ({username})"
Text render_access_user_write(const api::HostingAccessUserMutationData& answer);
// "  status {}  generation {}  revision {}  " and what the grant write did.
Text render_access_grant_write(const api::HostingAccessGrantMutationData& answer);

// `kind` absent: the plain shape; present: {"kind": kind, "outcome": plain}.
RenderedAnswer access_write_answer(std::optional<std::string_view> kind,
                                   const WriteOutcome<api::HostingAccessMutationData>& outcome);
RenderedAnswer access_user_write_answer(std::optional<std::string_view> kind,
                                        const WriteOutcome<api::HostingAccessUserMutationData>& outcome);
// Always kind "write".
RenderedAnswer access_grant_write_answer(const WriteOutcome<api::HostingAccessGrantMutationData>& outcome);

Status print_access_write_outcome(platform::Context& context, OutputMode mode, std::optional<std::string_view> kind,
                                  const WriteOutcome<api::HostingAccessMutationData>& outcome);
Status print_access_user_write_outcome(platform::Context& context, OutputMode mode,
                                       std::optional<std::string_view> kind,
                                       const WriteOutcome<api::HostingAccessUserMutationData>& outcome);
Status print_access_grant_write_outcome(platform::Context& context, OutputMode mode,
                                        const WriteOutcome<api::HostingAccessGrantMutationData>& outcome);
// Kind "write"; the sent text ends "  status {}  key {name}  {fingerprint}".
Status print_access_key_write_outcome(platform::Context& context, OutputMode mode,
                                      const WriteOutcome<api::HostingAccessKeyMutationData>& outcome);

// One login: "{username} ({name})", its state, "  keys    {n}" and a line per key name.
Text render_access_user_text(const api::HostingAccessUserData& user);
// "  {username}  enabled|disabled  password|no password[ read-only]  {keyCount} key(s)"
Text access_user_line(const api::HostingAccessUserSummaryData& user);
// "Connection: ..." as far as the environment's endpoint is published.
Text access_connection_line(const api::HostingAccessConnectionData& connection);

}  // namespace harbrix
