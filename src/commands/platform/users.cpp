/*
 * Each command opens the platform client and then makes its API calls through it. The two reads
 * print what they fetched as JSON or text in one step. The role change goes through
 * run_gated_write with two callbacks, one that sends the request and one that prints the outcome;
 * both capture the command's locals by reference, so they must not outlive it.
 */
#include "commands/platform/users.hpp"

#include <fmt/format.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "api/client/frame.hpp"
#include "api/operations/platform_companies.hpp"
#include "api/render_error.hpp"
#include "cli/inputs.hpp"
#include "cli/tree/platform.hpp"
#include "commands/common/kind_answer.hpp"
#include "commands/platform/operator_text.hpp"
#include "commands/platform/platform_client.hpp"
#include "core/strings.hpp"
#include "json/write_record.hpp"
#include "output/answer.hpp"
#include "output/text.hpp"
#include "paging/page_walk.hpp"
#include "write/gated_write.hpp"

namespace harbrix {
namespace platform_users {
namespace {

using api::PlatformUserData;
using api::PlatformUserRolesData;

// The heading's number is the total the API reported, while the lines come from the users
// gathered. An empty list gets a sentence instead of a heading with nothing under it.
Text render_users_text(const std::vector<PlatformUserData>& users, std::int64_t total) {
    if (users.empty()) return "No users matched.";
    Text text = text::format("Users ({}):", total);
    for (const auto& user : users) text += text::format("\n  {} <{}>", user.name, user.email);
    return text;
}

// A template so that it can join the string views made from a request's roles. An empty set
// becomes "none", which keeps the description a full sentence.
template <typename Words>
std::string join_roles(const Words& words) {
    std::string out = join_texts(words, ", ");
    return out.empty() ? std::string("none") : out;
}

// The roles the API answered, each a value of its own.
Text roles_text(const std::vector<std::string>& roles) {
    // The joined text is tested, not the list, so a list holding a single empty role also reads
    // "none".
    return join_texts(roles, ", ").empty() ? Text("none") : text::join(roles, ", ");
}

}  // namespace
}  // namespace platform_users

// Only the global --company option narrows the list, as a filter: no company scope is resolved,
// so neither HARBRIX_COMPANY nor a profile's company reaches the query.
Status run_platform_users(platform::Context& context, const GlobalOptions& globals,
                          const cli::platform_command::Users& args) {
    using namespace platform_users;
    HARBRIX_TRY(ApiClient client, open_platform_client(context, globals));
    // The walk supplies the page number and size for each request. The search text and company are
    // repeated in every one, so all pages are filtered alike.
    auto users = walk_pages("platform users", "the platform users", [&](std::int64_t page, std::int64_t per_page) {
        return client::call<operations::PlatformUserIndex>(client, {}, {page, per_page, args.search, globals.company});
    });
    // The walk's failure is returned as it stands, unlike those of the direct calls below, which
    // go through render_api_error.
    if (!users) return std::move(users).failure();
    return print_read_answer(context, output_mode(globals.json),
                             make_kind_answer("users", "users", json::to_json_value(users->items)),
                             render_users_text(users->items, users->meta.total));
}

// This uses the show operation alone, so it needs no gate: it fetches the review and prints it.
Status run_platform_user_closure(platform::Context& context, const GlobalOptions& globals,
                                 const cli::platform_command::UserClosure& args) {
    HARBRIX_TRY(ApiClient client, open_platform_client(context, globals));
    auto review = client::call<operations::PlatformUserClosureShow>(client, {args.user}, {});
    if (!review) return render_api_error(review.error(), failure_format("the closure review for user {}", args.user));
    return print_read_answer(context, output_mode(globals.json),
                             make_kind_answer("user-closure", "review", json::to_json_value(*review)),
                             render_account_closure_review(*review));
}

// The file is read and checked before the gate, so a dry run refuses a bad file too. The role
// set is sent in the one compact form, whatever form the file wrote it in.
Status run_platform_user_roles_set(platform::Context& context, const GlobalOptions& globals,
                                   const cli::platform_command::user_roles::Set& args) {
    using namespace platform_users;
    HARBRIX_TRY(ApiClient client, open_platform_client(context, globals));
    // The file is parsed straight into the typed request, so a role the API type does not know
    // fails here. The client is opened earlier, so a failure to open it is reported before a bad
    // file.
    HARBRIX_TRY(api::UpdatePlatformUserRolesRequest request,
                cli::read_typed_request_file("platform roles", std::filesystem::path(args.file),
                                             api::parse_update_platform_user_roles_request, platform::Links::Follow));
    // These words serve the description only; what is sent is the typed request itself.
    std::vector<std::string_view> words;
    for (const auto role : request.roles) words.push_back(json::wire_word(role));
    return run_gated_write(
        context, globals,
        text::format("Replace the platform roles for user {} with {}.", args.uuid, join_roles(words)),
        [&]() -> Result<PlatformUserRolesData> {
            // The request replaces the account's role set, so the file has to list the roles to
            // keep as well as the new ones.
            auto roles = client::call<operations::PlatformUserRoleUpdate>(client, {args.uuid}, {}, &request);
            if (!roles) return render_api_error(roles.error(), "the platform role set");
            return std::move(*roles);
        },
        [&](const WriteOutcome<PlatformUserRolesData>& outcome) {
            return print_kind_tagged_write_outcome(
                context, output_mode(globals.json), "platformRoleWrite", outcome,
                [](const PlatformUserRolesData& roles) { return json::to_json_value(roles); },
                [](const PlatformUserRolesData& roles) {
                    // The email and roles come from the API's reply and not from the file, so the
                    // line reports the set as the API answered it.
                    return text::format("Platform roles for {}: {}.", roles.email, roles_text(roles.roles));
                });
        });
}

}  // namespace harbrix
