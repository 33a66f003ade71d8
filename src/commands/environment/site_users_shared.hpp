#pragma once
// The read of an environment's sign-in gate, the site-user writes and their texts, which the
// application group shares with the environment commands.

#include <string>
#include <string_view>

#include "api/client/api_client.hpp"
#include "core/global_options.hpp"
#include "core/result.hpp"
#include "model/hosting/site_access.hpp"
#include "model/hosting/site_users.hpp"
#include "output/answer.hpp"
#include "output/text.hpp"
#include "platform/io.hpp"
#include "write/outcome.hpp"

namespace harbrix {

// What-phrase "environment {} site access".
Result<api::HostingSiteAccessData> read_environment_site_access(const ApiClient& client, std::string_view company,
                                                                std::string_view environment);

// One act on one assignment; `value` is the normalised address of an invitation, else the
// assignment as typed.
struct SiteUserAction {
    enum class Act { Invite, Resend, Refresh, Remove };
    Act act = Act::Invite;
    std::string value;
};

// Gates the write with the description and sends the act's one request.
Result<WriteOutcome<api::HostingSiteIdentityAssignmentData>> run_environment_site_user_write(
    platform::Context& context, Text description, const ApiClient& client, std::string_view company,
    std::string_view environment, const SiteUserAction& action, bool dry_run, bool confirm);

// "No site users." or "Site users ({total}):" and a line per assignment.
Text render_site_users(const api::HostingSiteIdentityAssignmentPageData& list);

// The answer of a site-user list: {"kind": "site-users", "assignments": [...]}, or the text.
Status print_site_users(platform::Context& context, const GlobalOptions& globals,
                        const api::HostingSiteIdentityAssignmentPageData& list);

// "  {email}  {status}  {providerSyncStatus}"
Text render_site_identity_assignment_line(const api::HostingSiteIdentityAssignmentData& assignment);

// Kind "site-write".
Status print_site_user_write_outcome(platform::Context& context, OutputMode mode,
                                     const WriteOutcome<api::HostingSiteIdentityAssignmentData>& outcome);

}  // namespace harbrix
