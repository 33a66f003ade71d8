/*
 * Shows the sign-in rule of one application, changes it, and rotates the credentials of the edge
 * in front of it. Every command opens the company client first. Showing and changing both start
 * from read_application_site_access; the change fills an omitted audience from that record before
 * it describes itself, while rotation reads nothing beforehand. Both writes go through
 * run_gated_write and hand their outcome to the same printer.
 */
#include "commands/application/site_access.hpp"

#include <string>

#include <fmt/format.h>

#include "api/client/frame.hpp"
#include "api/operations/application_site_access.hpp"
#include "api/render_error.hpp"
#include "cli/tree/application.hpp"
#include "commands/application/site_access_read.hpp"
#include "commands/common/company_client.hpp"
#include "commands/common/kind_answer.hpp"
#include "commands/common/site_access_outcome.hpp"
#include "commands/common/site_access_text.hpp"
#include "json/write_record.hpp"
#include "write/gated_write.hpp"

namespace harbrix {

Status run_application_site_access(platform::Context& context, const GlobalOptions& globals,
                                   const cli::application::SiteAccess& args) {
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    // The record is kept whole, since it is used twice: as the JSON value and as the rendered
    // text.
    HARBRIX_TRY(api::HostingSiteAccessData access,
                read_application_site_access(open.client, open.company, args.environment, args.uuid));
    return print_read_answer(context, output_mode(globals.json),
                             make_kind_answer("site-access", "access", json::to_json_value(access)),
                             render_site_access_audience(access));
}

// The current rule is read on every run, dry runs and unconfirmed ones included: an omitted
// audience keeps the one it names.
Status run_application_site_access_set(platform::Context& context, const GlobalOptions& globals,
                                       const cli::application::SiteAccessSet& args) {
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    HARBRIX_TRY(api::HostingSiteAccessData current,
                read_application_site_access(open.client, open.company, args.environment, args.uuid));
    // If the record names Staff and no audience is given, Staff is what the request sends. The
    // name is moved out of `current`, so that member must not be read after this line.
    std::string audience = site_access_audience(std::move(current.audienceName), args.audience);
    const bool required = args.sign_in == cli::OnOffSwitch::On;
    // Worded from the same two values the request carries, so what is confirmed is what is sent.
    Text description = describe_site_access_change(required, audience);
    return run_gated_write(
        context, globals, std::move(description),
        [&]() -> Result<api::HostingSiteAccessData> {
            // Both members go out on each change, even when just one of them differs from the
            // current rule.
            const api::UpdateHostingSiteAccessRequest body{audience, required};
            auto updated = client::call<operations::HostingApplicationSiteAccessUpdate>(
                open.client, {open.company, args.environment, args.uuid}, {}, &body);
            if (!updated) {
                return render_api_error(updated.error(), failure_format("the sign-in rule of application {}", args.uuid));
            }
            return std::move(*updated);
        },
        [&](const WriteOutcome<api::HostingSiteAccessData>& outcome) {
            return print_site_access_write_outcome(context, output_mode(globals.json), outcome);
        });
}

Status run_application_site_access_rotate(platform::Context& context, const GlobalOptions& globals,
                                          const cli::application::SiteAccessRotate& args) {
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    // No body is sent and no current rule is read: the path names the application and the sentence
    // is fixed.
    return run_gated_write(
        context, globals,
        "Rotate the sign-in edge's credentials. The edge rolls, so a session may re-authenticate.",
        [&]() -> Result<api::HostingSiteAccessData> {
            auto rotated = client::call<operations::HostingApplicationSiteAccessRotate>(
                open.client, {open.company, args.environment, args.uuid});
            if (!rotated) {
                return render_api_error(rotated.error(), failure_format("the sign-in edge of application {}", args.uuid));
            }
            return std::move(*rotated);
        },
        [&](const WriteOutcome<api::HostingSiteAccessData>& outcome) {
            return print_site_access_write_outcome(context, output_mode(globals.json), outcome);
        });
}

}  // namespace harbrix
