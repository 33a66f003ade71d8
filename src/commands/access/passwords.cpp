// `access password set` and `access password clear`. The password comes only from a file or
// standard input, is read only when the write is sent, and appears in no description, answer
// or failure.

#include <fmt/format.h>

#include "api/client/frame.hpp"
#include "api/operations/access.hpp"
#include "api/render_error.hpp"
#include "cli/inputs.hpp"
#include "cli/tree/access.hpp"
#include "commands/access/generation.hpp"
#include "commands/access/handlers.hpp"
#include "commands/access/outcomes.hpp"
#include "commands/common/company_client.hpp"
#include "write/gated_write.hpp"

namespace harbrix {
namespace access_passwords {
namespace {

using namespace operations;

// Handed to cli::read_secret_input as the limit for the password. The code here does not check the
// length again before sending.
inline constexpr std::uint64_t kPasswordMaximum = 1024;

// Setting and clearing are both answered with the login's mutation data, so they share this
// printer and keep the same "write" JSON shape.
Status print_user_outcome(platform::Context& context, const GlobalOptions& globals,
                          const WriteOutcome<api::HostingAccessUserMutationData>& outcome) {
    return print_access_user_write_outcome(context, output_mode(globals.json), "write", outcome);
}

}  // namespace
}  // namespace access_passwords

// The description is a fixed sentence, so showing it needs neither the password nor a request for
// the generation. Both are obtained in the send callback, which means a dry run does not consume
// standard input.
Status run_access_password_set(platform::Context& context, const GlobalOptions& globals,
                               const cli::access::password::Set& args) {
    using namespace access_passwords;
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    return run_gated_write(
        context, globals,
        "Set this login's password. The previous password stops working when the change is applied.",
        [&]() -> Result<api::HostingAccessUserMutationData> {
            // Read before the generation, so unusable input ends the write without a further
            // request. The file and standard input options are both passed on, and the choice
            // between them is left to the reader function.
            HARBRIX_TRY(std::string password, cli::read_secret_input(context, "password", args.password_file,
                                                                     args.password_stdin, kPasswordMaximum));
            HARBRIX_TRY(std::int64_t generation, read_desired_generation(open.client, open.company, args.environment));
            // The request has two password fields. Both are filled from the one string, since the
            // input is read only once and there is no second entry to compare.
            const api::SetHostingAccessPasswordRequest body{generation, password, password};
            auto changed = client::call<HostingAccessSetPassword>(
                open.client, {open.company, args.environment, args.access_user}, {}, &body);
            // The failure label names only the login. Keep it that way, so the password cannot
            // reach the error text through it.
            if (!changed) return render_api_error(changed.error(), failure_format("login {}", args.access_user));
            return std::move(*changed);
        },
        [&](const WriteOutcome<api::HostingAccessUserMutationData>& outcome) {
            return print_user_outcome(context, globals, outcome);
        });
}

// Nothing about the login is looked up before the gate, and the description is the same whether or
// not a password is currently set.
Status run_access_password_clear(platform::Context& context, const GlobalOptions& globals,
                                 const cli::access::password::Clear& args) {
    using namespace access_passwords;
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    return run_gated_write(
        context, globals, "Clear this login's password. Its keys keep working.",
        [&]() -> Result<api::HostingAccessUserMutationData> {
            HARBRIX_TRY(std::int64_t generation, read_desired_generation(open.client, open.company, args.environment));
            // There is no body here, so the generation goes in the third argument, which the set
            // command leaves empty.
            auto cleared = client::call<HostingAccessClearPassword>(
                open.client, {open.company, args.environment, args.access_user}, {generation});
            if (!cleared) return render_api_error(cleared.error(), failure_format("login {}", args.access_user));
            return std::move(*cleared);
        },
        [&](const WriteOutcome<api::HostingAccessUserMutationData>& outcome) {
            // Uses the same printer as the set command, so the answer shows the login's status,
            // label and username.
            return print_user_outcome(context, globals, outcome);
        });
}

}  // namespace harbrix
