/*
 * Lists the people assigned to an application's sign-in and carries out four acts on them: invite,
 * remove, resend and refresh. The listing walks the pages and prints the result directly. Each act
 * opens the company client, builds its path arguments, its description and the subject of a
 * possible failure, and passes them to one template, which runs the gated write and prints its
 * outcome. Invite is the one act with a body.
 */
#include "commands/application/site_users.hpp"

#include <cstdint>
#include <string>

#include <fmt/format.h>

#include "api/client/frame.hpp"
#include "api/operations/application_site_access.hpp"
#include "api/render_error.hpp"
#include "cli/tree/application.hpp"
#include "commands/common/company_client.hpp"
#include "commands/environment/site_users_shared.hpp"
#include "core/utf8.hpp"
#include "paging/page_walk.hpp"
#include "write/gated_write.hpp"

namespace harbrix {
namespace application_site_users {
namespace {

using namespace operations;

// Every act answers with the assignment as it stands after it.
template <typename Op>
Status run_site_user_act(platform::Context& context, const GlobalOptions& globals, const CompanyClient& open,
                         typename Op::PathArgs path, Text description, FailureMessage what,
                         const typename Op::BodyType* body = nullptr) {
    // Op fixes the path and body types, so one act differs from the next in its template argument,
    // its path and its wording. The action keeps references to `path` and `what`, parameters that
    // live until this function returns.
    return run_gated_write(
        context, globals, std::move(description),
        [&]() -> Result<api::HostingSiteIdentityAssignmentData> {
            // `body` is null for acts whose path says everything.
            auto assignment = client::call<Op>(open.client, path, {}, body);
            if (!assignment) return render_api_error(assignment.error(), what);
            return std::move(*assignment);
        },
        [&](const WriteOutcome<api::HostingSiteIdentityAssignmentData>& outcome) {
            return print_site_user_write_outcome(context, output_mode(globals.json), outcome);
        });
}

}  // namespace
}  // namespace application_site_users

Status run_application_site_users(platform::Context& context, const GlobalOptions& globals,
                                  const cli::application::SiteUsers& args) {
    using namespace application_site_users;
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    // The walk asks for one page at a time through this closure, which passes page and page size
    // on as the query. The result is a single page record, or the command ends with the walk's
    // failure.
    HARBRIX_TRY(api::HostingSiteIdentityAssignmentPageData list,
                walk_pages("site users", "the site users", [&](std::int64_t page, std::int64_t per_page) {
                    return client::call<HostingApplicationSiteAccessUsersIndex>(
                        open.client, {open.company, args.environment, args.uuid}, {page, per_page});
                }));
    return print_site_users(context, globals, list);
}

Status run_application_site_user_invite(platform::Context& context, const GlobalOptions& globals,
                                        const cli::application::site_user::Invite& args) {
    using namespace application_site_users;
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    // The trimmed copy is used for the request, the description and the failure text alike, so all
    // three name the same address.
    const std::string address(utf8::trim_white_space(args.email));
    // An option of white space alone is empty after trimming and is refused before the gate.
    if (address.empty()) return make_unusable_failure("site-user invite needs --email.");
    const api::EmailRequest body{address};
    // `body` is passed by address and must live until the act returns, which a local of this
    // function does.
    return run_site_user_act<HostingApplicationSiteAccessUsersStore>(
        context, globals, open, {open.company, args.environment, args.uuid},
        text::format("Invite {} to sign in.", address),
        failure_format("the invitation of {} to application {}", address, args.uuid), &body);
}

// The assignment's identifier is the last path argument, after company, environment and
// application; the invitation's path stops at the application, as there is no assignment to name
// yet.
Status run_application_site_user_remove(platform::Context& context, const GlobalOptions& globals,
                                        const cli::application::site_user::Remove& args) {
    using namespace application_site_users;
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    return run_site_user_act<HostingApplicationSiteAccessUsersDestroy>(
        context, globals, open, {open.company, args.environment, args.uuid, args.assignment},
        text::format("Remove {}, which withdraws its access.", args.assignment),
        failure_format("site user {} of application {}", args.assignment, args.uuid));
}

// Takes the same path arguments as remove; the operation named as template argument decides what
// happens to the assignment.
Status run_application_site_user_resend(platform::Context& context, const GlobalOptions& globals,
                                        const cli::application::site_user::Resend& args) {
    using namespace application_site_users;
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    return run_site_user_act<HostingApplicationSiteAccessUsersResendInvitation>(
        context, globals, open, {open.company, args.environment, args.uuid, args.assignment},
        text::format("Resend the invitation to {}.", args.assignment),
        failure_format("the resent invitation to {} of application {}", args.assignment, args.uuid));
}

// The description quotes the assignment as given, since nothing about the person is looked up
// beforehand.
Status run_application_site_user_refresh(platform::Context& context, const GlobalOptions& globals,
                                         const cli::application::site_user::Refresh& args) {
    using namespace application_site_users;
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    return run_site_user_act<HostingApplicationSiteAccessUsersRefresh>(
        context, globals, open, {open.company, args.environment, args.uuid, args.assignment},
        text::format("Re-sync {}'s identity with the provider.", args.assignment),
        failure_format("the re-sync of {} for application {}", args.assignment, args.uuid));
}

}  // namespace harbrix
