/*
 * Reads and changes the settings and credentials of a component that runs as an application. Each
 * command opens a company client first and then follows one of three paths: the plain reads call
 * the API and print, the settings write goes through run_gated_write, and the password commands go
 * through run_secret_write. The gated paths take one lambda that sends and one that prints the
 * outcome. The administrator read shows only the password's version, while reset and reveal hand
 * their outcome to a shared credential printer.
 */
#include "commands/application/components.hpp"

#include <fmt/format.h>

#include "api/client/frame.hpp"
#include "api/operations/application_details.hpp"
#include "api/render_error.hpp"
#include "cli/inputs.hpp"
#include "cli/tree/application.hpp"
#include "commands/application/administrator_outcome.hpp"
#include "commands/common/company_client.hpp"
#include "commands/common/kind_answer.hpp"
#include "commands/common/secret_write.hpp"
#include "json/write_record.hpp"
#include "model/applications/components.hpp"
#include "output/answer.hpp"
#include "output/json.hpp"
#include "write/gated_write.hpp"

namespace harbrix {
namespace application_components {
namespace {

using namespace operations;

// The description handed to run_secret_write for a reset. Its second line warns that this
// credential and a password changed inside the application are separate.
constexpr Layout kResetDescription =
    "Set a new administrator password and return it once.\n"
    "  A password changed inside the application is not this one; this credential is the platform's.";
// Reveal changes no password, yet it is described like a write because the platform records it as
// an action.
constexpr Layout kRevealDescription =
    "Return the current administrator password once, recorded as its own audited action.";

// Shows who the administrator is and where to sign in. The password appears by version number
// alone, for example "version 3 (not shown)", so this text can be printed by an ordinary read.
Text administrator_text(const api::HostingAdministratorData& administrator) {
    return text::format("{} <{}>\n  sign in   {}\n  password  version {} (not shown)\n  can manage {}",
                        administrator.name, administrator.email, administrator.loginUrl, administrator.passwordVersion,
                        administrator.canManage);
}

// Reset and reveal both give this subject to run_secret_write for failure wording. It carries the
// application's identifier and nothing of the credential.
FailureMessage password_subject(std::string_view application) {
    return failure_format("the administrator password of application {}", application);
}

}  // namespace
}  // namespace application_components

// Replaces the component settings with the contents of a typed request file. Sending and printing
// are prepared as lambdas and handed to the gate at the end, which is what keeps the file unread
// until the write is really sent.
Status run_application_component_settings(platform::Context& context, const GlobalOptions& globals,
                                          const cli::application::ComponentSettings& args) {
    using namespace application_components;
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    // The request file is read only when the write is sent: a dry run never opens it.
    auto send = [&]() -> Result<api::HostingComponentSettingsData> {
        // A file that cannot be read or parsed ends the lambda here with that failure, before the
        // API is called. Links::Follow lets the path be a symbolic link.
        HARBRIX_TRY(auto request,
                    cli::read_typed_request_file("component settings", args.file,
                                                 api::parse_update_hosting_component_settings_request,
                                                 platform::Links::Follow));
        // The call takes the request by address; it is a local of this lambda and outlives the
        // call.
        auto settings = client::call<HostingApplicationsComponentSettings>(
            open.client, {open.company, args.environment, args.uuid}, {}, &request);
        if (!settings) return render_api_error(settings.error(), "component settings");
        return std::move(*settings);
    };
    auto print = [&](const WriteOutcome<api::HostingComponentSettingsData>& outcome) {
        return print_write_outcome(context, output_mode(globals.json), outcome,
                                   json::to_json_value<api::HostingComponentSettingsData>,
                                   [](const api::HostingComponentSettingsData& settings) {
                                       // Settings have no text layout of their own, so the text
                                       // form is indented JSON kept as a block with its line
                                       // breaks. If rendering the JSON fails, the text is empty
                                       // and the write is still reported.
                                       const Json value = json::to_json_value(settings);
                                       return Text::block(render_pretty_json(value).value_or(""));
                                   });
    };
    // The description names the application but none of the new settings, since the file has not
    // been opened at this point.
    return run_gated_write(context, globals,
                           text::format("Replace component settings for application {}.", args.uuid), send,
                           print);
}

// Prints the component's anonymous key as an ordinary read. The text form is the bare key without
// a label, which suits piping it into another command.
Status run_application_public_key(platform::Context& context, const GlobalOptions& globals,
                                  const cli::application::PublicKey& args) {
    using namespace application_components;
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    auto key = client::call<HostingApplicationsPublicKey>(open.client, {open.company, args.environment, args.uuid});
    if (!key) return render_api_error(key.error(), failure_format("the anonymous key for application {}", args.uuid));
    return print_read_record_answer(context, output_mode(globals.json), *key,
                                    json::to_json_value<api::HostingComponentPublicKeyData>,
                                    Text::value(key->anonymousKey));
}

// Shows the administrator record without its password. To get the password itself a user has to
// run reset or reveal, which take the secret path.
Status run_application_administrator(platform::Context& context, const GlobalOptions& globals,
                                     const cli::application::Administrator& args) {
    using namespace application_components;
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    auto administrator =
        client::call<HostingAdministratorShow>(open.client, {open.company, args.environment, args.uuid});
    if (!administrator) {
        return render_api_error(administrator.error(), failure_format("the administrator for application {}", args.uuid));
    }
    // The first "administrator" is the kind tag and the second is the member that holds the
    // record.
    return print_read_answer(context, output_mode(globals.json),
                             make_kind_answer("administrator", "administrator",
                                              json::to_json_value(*administrator)),
                             administrator_text(*administrator));
}

// Asks the platform for a new administrator password and prints the credential from the answer. It
// differs from reveal in its description, its operation and in sending a request body.
Status run_application_administrator_reset(platform::Context& context, const GlobalOptions& globals,
                                           const cli::application::AdministratorReset& args) {
    using namespace application_components;
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    // The body is sent just as it is constructed, because the command offers no fields to set. It
    // lives in this frame since the lambda below passes its address.
    const api::ResetHostingAdministratorRequest request;
    return run_secret_write(
        context, globals, kResetDescription, password_subject(args.uuid),
        [&] {
            // The raw call result is returned, with no render_api_error as in the settings write.
            // Wording a failure is left to run_secret_write, which was given the subject for that.
            return client::call<HostingAdministratorReset>(
                open.client, {open.company, args.environment, args.uuid}, {}, &request);
        },
        [&](const auto& outcome) {
            return print_administrator_credential_write_outcome(context, output_mode(globals.json), outcome);
        });
}

// Fetches the current password through run_secret_write and not through the read path, so that it
// gets the same gate and the same credential printer as a reset.
Status run_application_administrator_reveal(platform::Context& context, const GlobalOptions& globals,
                                            const cli::application::AdministratorReveal& args) {
    using namespace application_components;
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    return run_secret_write(
        context, globals, kRevealDescription, password_subject(args.uuid),
        [&] {
            // No body follows the path here, unlike reset: the application's address is the whole
            // request.
            return client::call<HostingAdministratorReveal>(
                open.client, {open.company, args.environment, args.uuid});
        },
        [&](const auto& outcome) {
            return print_administrator_credential_write_outcome(context, output_mode(globals.json), outcome);
        });
}

}  // namespace harbrix
