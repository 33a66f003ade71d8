// `harbrix site-user`: list, show, disable and enable the company's site users. A disable or
// enable shows the POST's own answer; the site user is never read first.

#include <fmt/format.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "api/client/frame.hpp"
#include "api/operations/company.hpp"
#include "api/render_error.hpp"
#include "cli/tree/site_user.hpp"
#include "commands/common/company_client.hpp"
#include "commands/site_user/site_user.hpp"
#include "json/write_record.hpp"
#include "output/answer.hpp"
#include "paging/page_walk.hpp"
#include "write/gated_write.hpp"

namespace harbrix {
namespace site_user_site_users {
namespace {

// Both flags can hold at once, in which case the row ends in "disabled, provider conflict". With
// neither, nothing follows the environment count, not even the separating spaces.
Text render_site_user_row(const api::HostingSiteUserSummaryData& row) {
    std::vector<std::string_view> flags;
    if (row.disabled)
        flags.push_back("disabled");
    if (row.providerConflict)
        flags.push_back("provider conflict");
    return text::format("  {}  {} environment(s){}", row.email, row.instanceCount,
                        flags.empty() ? Text() : text::format("  {}", text::join(flags, ", ")));
}

// The heading counts `meta.total`, the figure from the page data, rather than the rows at hand.
// Emptiness is judged by the rows alone, so no rows gives "No site users." whatever the total is.
Text render_company_site_users(const std::vector<api::HostingSiteUserSummaryData>& rows,
                               const api::PageMetaData& meta) {
    if (rows.empty()) return "No site users.";
    Text text = text::format("Site users ({}):", meta.total);
    for (const auto& row : rows) text += "\n" + render_site_user_row(row);
    return text;
}

// Three states: an unset value prints a dash, so that an unknown provider state isn't mistaken for
// "disabled".
std::string_view provider_word(const std::optional<bool>& enabled) {
    if (!enabled) return "\u2014";
    return *enabled ? "enabled" : "disabled";
}

// Serves the show command and the writes alike, so a disable or enable prints the same detail as a
// later show. The environments figure is the size of `instances`, and the lines below it list
// those same entries; with none it reads 0 and nothing follows.
Text render_site_user_detail(const api::HostingSiteUserData& user) {
    Text text = text::format(
        "{}\n  disabled         {}\n  provider         {}\n  provider conflict {}\n  revision      "
        "   {}\n"
        "  environments     {}",
        user.email, user.disabled, provider_word(user.providerEnabled), user.providerConflict,
        user.desiredRevision, user.instances.size());
    for (const auto& instance : user.instances) {
        text += text::format("\n    {}  {}  {}{}", instance.applicationName,
                             instance.environmentUuid, json::wire_word(instance.status),
                             instance.environmentSuspended ? "  (environment suspended)" : "");
    }
    return text;
}

// The shared path of disable and enable: they differ only in the description and in `send`, which
// must yield a Result holding the site user. `run_gated_write` receives `send` uncalled, together
// with the printer for whatever outcome it reaches.
Status run_site_user_write(platform::Context& context, const GlobalOptions& globals, Text description,
                           auto&& send) {
    return run_gated_write(
        context, globals,
        std::move(description), send, [&](const WriteOutcome<api::HostingSiteUserData>& outcome) {
            // The printer gets two renderers for the same user, one for JSON and one for text, and
            // `output_mode` tells it which form is wanted.
            return print_kind_tagged_write_outcome(
                context, output_mode(globals.json), "write", outcome,
                [](const api::HostingSiteUserData& user) { return json::to_json_value(user); },
                render_site_user_detail);
        });
}

constexpr Layout kDisableDescription =
    "Disable this site account. It keeps its record and can be enabled again.";
constexpr Layout kEnableDescription = "Enable this site account again.";

}  // namespace
}  // namespace site_user_site_users

Status run_site_user_list(platform::Context& context, const GlobalOptions& globals, const cli::site_user::List&) {
    using namespace site_user_site_users;
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    // `walk_pages` drives the listing: it supplies the page number and size, and the lambda turns
    // each pair into one request. The result has the shape of a single page, so the code below
    // needs no paging of its own.
    HARBRIX_TRY(api::HostingSiteUserPageData list,
                walk_pages("site users", "the site users", [&](std::int64_t page, std::int64_t per_page) {
                    return client::call<operations::HostingSiteUsersIndex>(open.client, {open.company}, {page, per_page});
                }));
    // The JSON document carries the items under the kind "page"; the total shown in the text
    // heading isn't part of it.
    Json document = Json::object();
    document["kind"] = "page";
    document["items"] = json::to_json_value(list.items);
    return print_read_answer(context, output_mode(globals.json), document,
                             render_company_site_users(list.items, list.meta));
}

Status run_site_user_show(platform::Context& context, const GlobalOptions& globals,
                          const cli::site_user::Show& args) {
    using namespace site_user_site_users;
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    auto user = client::call<operations::HostingSiteUsersShow>(open.client, {open.company, args.uuid});
    // The message names the uuid as given, since no user data exists to name when the call fails.
    if (!user) return render_api_error(user.error(), failure_format("site user {}", args.uuid));
    Json document = Json::object();
    document["kind"] = "user";
    document["user"] = json::to_json_value(*user);
    return print_read_answer(context, output_mode(globals.json), document, render_site_user_detail(*user));
}

Status run_site_user_disable(platform::Context& context, const GlobalOptions& globals,
                             const cli::site_user::Disable& args) {
    using namespace site_user_site_users;
    // Opened before the gated write starts, so a missing credential or company ends the command
    // without reaching the gate.
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    return run_site_user_write(context, globals, kDisableDescription,
                               [&]() -> Result<api::HostingSiteUserData> {
                                   // The request sits inside the lambda so that the gate decides
                                   // whether it's sent. The lambda holds `open` and `args` by
                                   // reference and must not outlive this call.
                                   auto user = client::call<operations::HostingSiteUsersDisable>(
                                       open.client, {open.company, args.uuid});
                                   // Turned into a failure here, inside `send`, because the gated
                                   // write expects a Result of the site user and doesn't see the
                                   // client's own error type.
                                   if (!user) return render_api_error(user.error(), failure_format("site user {}", args.uuid));
                                   return std::move(*user);
                               });
}

// Mirrors the disable command with its own description and operation. The user's current state
// isn't checked first, so enabling an account that is already enabled still goes to the API.
Status run_site_user_enable(platform::Context& context, const GlobalOptions& globals,
                            const cli::site_user::Enable& args) {
    using namespace site_user_site_users;
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    return run_site_user_write(context, globals, kEnableDescription,
                               [&]() -> Result<api::HostingSiteUserData> {
                                   // The answer to this request is the user that gets printed; no
                                   // second read follows it.
                                   auto user = client::call<operations::HostingSiteUsersEnable>(
                                       open.client, {open.company, args.uuid});
                                   if (!user) return render_api_error(user.error(), failure_format("site user {}", args.uuid));
                                   return std::move(*user);
                               });
}

}  // namespace harbrix
