// `access key add` and `access key remove`: one login's public keys.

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

// The key file is read before the gate, and the generation is fetched inside the send callback. A
// bad key therefore ends the command early, and the number sent is the one current when the write
// goes out. Both callbacks capture locals by reference, so they must run before this function
// returns.
Status run_access_key_add(platform::Context& context, const GlobalOptions& globals,
                          const cli::access::key::Add& args) {
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    // A private key is refused before the gate, so a dry run tells the user too.
    HARBRIX_TRY(std::string public_key, cli::read_public_key_file(args.public_key_file));
    // Names the key by its label and the login it goes to. The key text itself is not shown.
    Text description = text::format("Add key \"{}\" to login {}.", args.name, args.access_user);
    return run_gated_write(
        context, globals, std::move(description),
        [&]() -> Result<api::HostingAccessKeyMutationData> {
            HARBRIX_TRY(std::int64_t generation, read_desired_generation(open.client, open.company, args.environment));
            // The generation travels in the body here, so the third argument of the call below
            // stays empty. The remove command has no body and passes it in that argument instead.
            const api::StoreHostingAccessKeyRequest body{generation, args.name, public_key};
            auto added = client::call<operations::HostingAccessStoreKey>(
                open.client, {open.company, args.environment, args.access_user}, {}, &body);
            if (!added) return render_api_error(added.error(), failure_format("the keys of login {}", args.access_user));
            return std::move(*added);
        },
        [&](const WriteOutcome<api::HostingAccessKeyMutationData>& outcome) {
            return print_access_key_write_outcome(context, output_mode(globals.json), outcome);
        });
}

Status run_access_key_remove(platform::Context& context, const GlobalOptions& globals,
                             const cli::access::key::Remove& args) {
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    // Here args.key identifies an existing key and is also the last path value of the request,
    // whereas the add command takes a new label.
    Text description = text::format("Remove key {} from login {}.", args.key, args.access_user);
    return run_gated_write(
        context, globals, std::move(description),
        [&]() -> Result<api::HostingAccessMutationData> {
            // Fetched only once the write is really sent, so a dry run makes no request for it.
            HARBRIX_TRY(std::int64_t generation, read_desired_generation(open.client, open.company, args.environment));
            auto removed = client::call<operations::HostingAccessDestroyKey>(
                open.client, {open.company, args.environment, args.access_user, args.key}, {generation});
            if (!removed) {
                return render_api_error(removed.error(), failure_format("key {} on login {}", args.key, args.access_user));
            }
            return std::move(*removed);
        },
        [&](const WriteOutcome<api::HostingAccessMutationData>& outcome) {
            // Removing a key is answered with the general access mutation data, so the text shows
            // status, generation and revision rather than a key name and fingerprint.
            return print_access_write_outcome(context, output_mode(globals.json), "write", outcome);
        });
}

}  // namespace harbrix
