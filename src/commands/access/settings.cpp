// `access settings`, `access settings-set` and `access recover`.

#include <fmt/format.h>

#include "api/client/frame.hpp"
#include "api/operations/access.hpp"
#include "api/render_error.hpp"
#include "cli/tree/access.hpp"
#include "commands/access/generation.hpp"
#include "commands/access/handlers.hpp"
#include "commands/access/outcomes.hpp"
#include "commands/common/company_client.hpp"
#include "commands/common/kind_answer.hpp"
#include "output/text.hpp"
#include "write/gated_write.hpp"

namespace harbrix {
namespace access_settings {
namespace {

using namespace operations;

// Makes three lines: the environment, what this account may do there, and the connection. The last
// comes from access_connection_line, which also words the cases where no address is available.
Text settings_text(const api::HostingAccessData& access) {
    return text::format("{} ({})\nThis account may: view={} manage={}\n{}", access.environmentName,
                        access.environmentUuid, access.capabilities.view, access.capabilities.manage,
                        access_connection_line(access.connection));
}

// Returns string literals, so the pointers stay valid however long the caller keeps them. They
// match the words used for the switches in the description.
const char* on_off(bool value) { return value ? "on" : "off"; }

}  // namespace
}  // namespace access_settings

// Only reads, so it goes straight from the request to the answer without the gate.
Status run_access_settings(platform::Context& context, const GlobalOptions& globals,
                           const cli::access::Settings& args) {
    using namespace access_settings;
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    auto access = client::call<HostingAccessShow>(open.client, {open.company, args.environment});
    if (!access) return render_api_error(access.error(), failure_format("environment {} access", args.environment));
    // The JSON puts the whole reply under "access" with kind "settings", while the text shows just
    // a short selection of it.
    return print_read_answer(context, output_mode(globals.json),
                             make_kind_answer("settings", "access", json::to_json_value(*access)),
                             settings_text(*access));
}

// Both settings are sent on every call, and the current ones are not read first. The description
// can therefore be written from the arguments alone, and the generation is left until the write is
// sent.
Status run_access_settings_set(platform::Context& context, const GlobalOptions& globals,
                               const cli::access::AccessSettingsSetArgs& args) {
    using namespace access_settings;
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    // Anything other than On counts as off. Converting once here gives the description and the
    // request body the same two values, so what the user confirms is what is sent.
    const bool password = args.password == cli::OnOffSwitch::On;
    const bool sftp_only = args.sftp_only == cli::OnOffSwitch::On;
    // States both values, since the write sets both. Password on and SFTP-only off begins "Set
    // password sign-in on and SFTP-only off."
    Text description = text::format(
        "Set password sign-in {} and SFTP-only {}.\n  Logins keep their keys either way; this changes how a "
        "login may authenticate.",
        on_off(password), on_off(sftp_only));
    return run_gated_write(
        context, globals, std::move(description),
        [&]() -> Result<api::HostingAccessMutationData> {
            HARBRIX_TRY(std::int64_t generation, read_desired_generation(open.client, open.company, args.environment));
            // The two booleans sit side by side and are matched by position, so swapping them
            // would still compile but exchange the two settings.
            const api::UpdateHostingAccessRequest body{generation, password, sftp_only};
            auto changed = client::call<HostingAccessUpdate>(open.client, {open.company, args.environment}, {}, &body);
            if (!changed) {
                return render_api_error(changed.error(), failure_format("the access settings of {}", args.environment));
            }
            return std::move(*changed);
        },
        [&](const WriteOutcome<api::HostingAccessMutationData>& outcome) {
            // Kind "write" wraps the outcome in the JSON, unlike the recover command below.
            return print_access_write_outcome(context, output_mode(globals.json), "write", outcome);
        });
}

// Sends no new settings, just the generation whose recorded intent is to be applied. That number
// is read once before the gate and used for both the description and the request, so the user
// confirms the same generation that is sent. Reading it again in the callback could break that
// match.
Status run_access_recover(platform::Context& context, const GlobalOptions& globals,
                          const cli::access::Recover& args) {
    using namespace access_settings;
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    // The description names the generation, so it is read in every mode.
    HARBRIX_TRY(std::int64_t generation, read_desired_generation(open.client, open.company, args.environment));
    Text description = text::format("Reconcile access for {} from its recorded intent (generation {}).",
                                    args.environment, generation);
    return run_gated_write(
        context, globals, std::move(description),
        [&]() -> Result<api::HostingAccessMutationData> {
            // The generation goes in the third argument because this request has no body.
            auto reconciled =
                client::call<HostingAccessReconcile>(open.client, {open.company, args.environment}, {generation});
            if (!reconciled) {
                return render_api_error(reconciled.error(), failure_format("the access reconcile of {}", args.environment));
            }
            return std::move(*reconciled);
        },
        [&](const WriteOutcome<api::HostingAccessMutationData>& outcome) {
            // No kind is given, so the JSON is the plain outcome. The text is the same as it would
            // be with one.
            return print_access_write_outcome(context, output_mode(globals.json), std::nullopt, outcome);
        });
}

}  // namespace harbrix
