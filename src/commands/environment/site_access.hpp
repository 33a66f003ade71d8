#pragma once
// `harbrix environment site-access`, `site-access-set`, `site-users` and `site-user <act>`: the
// sign-in gate in front of an environment's sites and the people who may pass it. The read of
// the gate, the site-user writes and their texts are shared with the application group.

#include <string>
#include <string_view>

#include "api/client/api_client.hpp"
#include "core/global_options.hpp"
#include "core/result.hpp"
#include "model/hosting/site_access.hpp"
#include "model/hosting/site_users.hpp"
#include "output/answer.hpp"
#include "platform/io.hpp"
#include "write/outcome.hpp"

namespace harbrix::cli::environment {
struct SiteAccess;
struct SiteAccessSetArgs;
struct SiteUsersArgs;
namespace site_user {
struct Invite;
struct Resend;
struct Refresh;
struct Remove;
}  // namespace site_user
}  // namespace harbrix::cli::environment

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
    std::string description, const ApiClient& client, std::string_view company, std::string_view environment,
    const SiteUserAction& action, bool dry_run, bool confirm);

// "No site users." or "Site users ({total}):" and a line per assignment.
std::string render_site_users(const api::HostingSiteIdentityAssignmentPageData& list);
// The answer of a site-user list: {"kind": "site-users", "assignments": [...]}, or the text.
Status print_site_users(platform::Context& context, const GlobalOptions& globals,
                        const api::HostingSiteIdentityAssignmentPageData& list);
// "  {email}  {status}  {providerSyncStatus}"
std::string render_site_identity_assignment_line(const api::HostingSiteIdentityAssignmentData& assignment);

// Kind "site-write".
Status print_site_user_write_outcome(platform::Context& context, OutputMode mode,
                                     const WriteOutcome<api::HostingSiteIdentityAssignmentData>& outcome);

Status run_site_access(platform::Context& context, const GlobalOptions& globals,
                       const cli::environment::SiteAccess& args);
Status run_site_access_set(platform::Context& context, const GlobalOptions& globals,
                           const cli::environment::SiteAccessSetArgs& args);
Status run_environment_site_users(platform::Context& context, const GlobalOptions& globals,
                                  const cli::environment::SiteUsersArgs& args);
Status run_site_user_invite(platform::Context& context, const GlobalOptions& globals,
                            const cli::environment::site_user::Invite& args);
Status run_site_user_resend(platform::Context& context, const GlobalOptions& globals,
                            const cli::environment::site_user::Resend& args);
Status run_site_user_refresh(platform::Context& context, const GlobalOptions& globals,
                             const cli::environment::site_user::Refresh& args);
Status run_site_user_remove(platform::Context& context, const GlobalOptions& globals,
                            const cli::environment::site_user::Remove& args);

}  // namespace harbrix
