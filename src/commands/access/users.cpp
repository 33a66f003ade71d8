// `access users`, `access user-show`, `access user-set`, `access user add` and
// `access user remove`: the environment's own logins.

#include <vector>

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
#include "commands/common/kind_answer.hpp"
#include "core/utf8.hpp"
#include "output/text.hpp"
#include "paging/page_walk.hpp"
#include "write/gated_write.hpp"

namespace harbrix {
namespace access_users {
namespace {

using namespace operations;

// The heading shows the total reported in the page's metadata, not the number of items held here.
// An empty list gives a sentence instead of a heading with nothing under it.
Text users_text(const api::HostingAccessUserPageData& page) {
    if (page.items.empty()) return "No access users.";
    std::vector<Text> lines;
    // One extra place is for the heading line.
    lines.reserve(page.items.size() + 1);
    lines.push_back(text::format("Access users ({}):", page.meta.total));
    for (const auto& user : page.items) lines.push_back(access_user_line(user));
    return text::join(lines, "\n");
}

// Shared by user-show and user-set. The error is already rendered with the login's identifier when
// it is returned, so callers pass it on as it is.
Result<api::HostingAccessUserData> read_access_user(const ApiClient& client, std::string_view company,
                                                    std::string_view environment, std::string_view access_user) {
    auto user = client::call<HostingAccessShowUser>(client, {company, environment, access_user});
    if (!user) return render_api_error(user.error(), failure_format("access user {}", access_user));
    return std::move(*user);
}

// Tells a flag that was left out from one set to off. With a current value of true, no flag gives
// true and an explicit off gives false; treating both alike would switch settings off unasked.
bool is_on(const std::optional<cli::OnOffSwitch>& value, bool current) {
    return value ? *value == cli::OnOffSwitch::On : current;
}

}  // namespace
}  // namespace access_users

Status run_access_users(platform::Context& context, const GlobalOptions& globals, const cli::access::Users& args) {
    using namespace access_users;
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    // walk_pages calls the lambda with a page number and size and gives back one combined page, so
    // the JSON and the text below both describe the list as a whole. The lambda makes a single
    // request and returns its result unrendered; the two names passed in are for walk_pages.
    HARBRIX_TRY(api::HostingAccessUserPageData combined,
                walk_pages("environment access users", "the environment access users",
                           [&](std::int64_t page, std::int64_t per_page) {
                               return client::call<HostingAccessIndex>(open.client, {open.company, args.environment},
                                                                       {page, per_page});
                           }));
    return print_read_answer(context, output_mode(globals.json), json::to_json_value(combined), users_text(combined));
}

Status run_access_user_show(platform::Context& context, const GlobalOptions& globals,
                            const cli::access::User& args) {
    using namespace access_users;
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    HARBRIX_TRY(api::HostingAccessUserData user, read_access_user(open.client, open.company, args.environment, args.uuid));
    // Here "user" is both the kind and the key that holds the login, and both strings are part of
    // the JSON that scripts read.
    return print_read_answer(context, output_mode(globals.json),
                             make_kind_answer("user", "user", json::to_json_value(user)),
                             render_access_user_text(user));
}

// The request carries the login's full set of values, so the command reads the current login, lays
// the given flags over it, and only then asks at the gate. A dry run makes these reads too, and
// fails if the login cannot be read.
Status run_access_user_set(platform::Context& context, const GlobalOptions& globals,
                           const cli::access::AccessUserSetArgs& args) {
    using namespace access_users;
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    // A blank --name still counts as asked for: it keeps the label and sends the rest as it is.
    if (!args.name && !args.enabled && !args.read_only) {
        // Checked before the login and the generation are requested, so a call with nothing to
        // change costs neither read.
        return make_unusable_failure("user-set needs --name, --enabled, --read-only or a combination.");
    }
    // What a flag leaves out is sent as the login already has it, and the description names
    // the composed values, so both reads come before the gate.
    HARBRIX_TRY(api::HostingAccessUserData current,
                read_access_user(open.client, open.company, args.environment, args.access_user));
    HARBRIX_TRY(std::int64_t generation, read_desired_generation(open.client, open.company, args.environment));
    // Starts from the current label, so a missing or blank --name leaves it unchanged in the
    // request.
    std::string name = current.name;
    if (args.name) {
        // The trimmed view points into args.name, so it is copied into name below. A value of "
        // Deploy " becomes "Deploy", while "   " trims to nothing and the current label stays.
        std::string_view trimmed = utf8::trim_white_space(*args.name);
        if (!trimmed.empty()) name = std::string(trimmed);
    }
    // Values are matched by position: generation, enabled, name, read-only. The two booleans are
    // easy to swap unnoticed. For a login that is enabled and writable, passing only --read-only
    // on sends true for both and the old name.
    const api::UpdateHostingAccessUserRequest body{generation, is_on(args.enabled, current.enabled), name,
                                                   is_on(args.read_only, current.readOnly)};
    // Written from the body rather than the flags, so it shows the final values even for those the
    // user did not mention. The example above ends "enabled, read-only."; a writable login ends
    // after "enabled" or "disabled".
    Text description = text::format("Update login {}: name \"{}\", {}{}.", args.access_user, body.name,
                                    body.enabled ? "enabled" : "disabled", body.readOnly ? ", read-only" : "");
    return run_gated_write(
        context, globals, std::move(description),
        [&]() -> Result<api::HostingAccessUserMutationData> {
            // Sends the body composed before the gate, captured by reference. Nothing is read
            // again here, so the request matches the description the user saw.
            auto changed = client::call<HostingAccessUpdateUser>(
                open.client, {open.company, args.environment, args.access_user}, {}, &body);
            if (!changed) return render_api_error(changed.error(), failure_format("login {}", args.access_user));
            return std::move(*changed);
        },
        [&](const WriteOutcome<api::HostingAccessUserMutationData>& outcome) {
            return print_access_user_write_outcome(context, output_mode(globals.json), "write", outcome);
        });
}

// The key file is read before the generation is requested, so an unusable file ends the command
// first. Both come before the gate, which lets a dry run report either failure.
Status run_access_user_add(platform::Context& context, const GlobalOptions& globals,
                           const cli::access::user::Add& args) {
    using namespace access_users;
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    HARBRIX_TRY(std::string public_key, cli::read_public_key_file(args.public_key_file));
    HARBRIX_TRY(std::int64_t generation, read_desired_generation(open.client, open.company, args.environment));
    // Without --key-name, the key takes the login's label, not its username. The callback uses
    // this reference later, so args must still be alive when it runs.
    const std::string& key_name = args.key_name ? *args.key_name : args.name;
    Text description =
        text::format("Add access user {} to {} with key {}.", args.username, args.environment, key_name);
    return run_gated_write(
        context, globals, std::move(description),
        [&]() -> Result<api::HostingAccessUserMutationData> {
            // The fields are assigned by name, so their order in the struct does not matter here.
            // The key is part of the same request, so the login is not created first and given its
            // key by a second call.
            api::CreateHostingAccessUserRequest body;
            body.desiredGeneration = generation;
            body.key = api::CreateHostingAccessUserRequestKey{key_name, public_key};
            body.name = args.name;
            // The add command has no say in this: a new login starts writable, and user-set can
            // make it read-only afterwards.
            body.readOnly = false;
            body.username = args.username;
            auto added = client::call<HostingAccessStore>(open.client, {open.company, args.environment}, {}, &body);
            if (!added) return render_api_error(added.error(), failure_format("access user {}", args.username));
            return std::move(*added);
        },
        [&](const WriteOutcome<api::HostingAccessUserMutationData>& outcome) {
            // Prints the plain outcome without a kind, whereas user-set wraps its outcome as
            // "write". Keep the two apart when changing either, as the JSON shapes differ.
            return print_access_user_write_outcome(context, output_mode(globals.json), std::nullopt, outcome);
        });
}

// The generation is read before the gate although the description does not mention it, so an
// environment whose generation cannot be read fails in a dry run as well. The login itself is not
// looked up first; an unknown one shows up only when the request is sent.
Status run_access_user_remove(platform::Context& context, const GlobalOptions& globals,
                              const cli::access::user::Remove& args) {
    using namespace access_users;
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    HARBRIX_TRY(std::int64_t generation, read_desired_generation(open.client, open.company, args.environment));
    Text description = text::format("Remove access user {} from {}.", args.access_user, args.environment);
    return run_gated_write(
        context, globals, std::move(description),
        [&]() -> Result<api::HostingAccessMutationData> {
            // The login is the last path value and the generation is the third argument, as this
            // request has no body.
            auto removed = client::call<HostingAccessDestroyUser>(
                open.client, {open.company, args.environment, args.access_user}, {generation});
            if (!removed) return render_api_error(removed.error(), failure_format("access user {}", args.access_user));
            return std::move(*removed);
        },
        [&](const WriteOutcome<api::HostingAccessMutationData>& outcome) {
            // The reply is the general access mutation data, so the text shows status, generation
            // and revision instead of the removed login.
            return print_access_write_outcome(context, output_mode(globals.json), std::nullopt, outcome);
        });
}

}  // namespace harbrix
