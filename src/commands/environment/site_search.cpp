/*
 * Shows where a site's search figures come from, and connects or disconnects a Google or Bing
 * property for it. The show command is a plain read, while connect and disconnect describe the act
 * and pass their request to a gated write as a callback. For Bing the callback also takes an API
 * key from the environment and checks the target address before anything is sent. The renderers
 * turn each connection into a block that ends with advice chosen by its status, and the same block
 * serves both the listing and the answer to a new connection.
 */
#include "commands/environment/site_search.hpp"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "api/client/frame.hpp"
#include "api/operations/environment_site_insights.hpp"
#include "api/render_error.hpp"
#include "cli/tree/environment_site_insights.hpp"
#include "cli/value_kinds.hpp"
#include "commands/common/company_client.hpp"
#include "commands/common/kind_answer.hpp"
#include "core/failure.hpp"
#include "core/utf8.hpp"
#include "json/write_record.hpp"
#include "output/answer.hpp"
#include "output/search_target.hpp"
#include "output/text.hpp"
#include "write/gated_write.hpp"

namespace harbrix {
namespace environment_site_search {
namespace {

using namespace operations;
using cli::environment::SiteInsightsSiteArgs;
using cli::environment::SiteSearchProviderArgs;

// The key is taken from the environment and there is no flag for it here, so it does not show up
// in shell history or process listings as an argument would.
constexpr std::string_view kBingKeyVariable = "HARBRIX_BING_API_KEY";

// Picks the last line of a connection's block. The switch has no default, so a compiler can warn
// when a new status is added without advice.
std::string_view advice_for(api::SiteSearchConnectionStatus status) {
    switch (status) {
    case api::SiteSearchConnectionStatus::pending:
        return "Wait for the first import.";
    case api::SiteSearchConnectionStatus::active:
        return "Read the site report for search coverage.";
    case api::SiteSearchConnectionStatus::failing:
        return "Check access to the property and reconnect if it changed.";
    case api::SiteSearchConnectionStatus::revoked:
        // Leaves the switch for the shared final return, which also gives the function a value if
        // the status is outside the listed ones.
        break;
    }
    return "Restore property access and reconnect.";
}

// The word serves both as a path segment in the requests and as part of the description, so the
// two cannot name different providers.
std::string_view provider_word(const SiteSearchProviderArgs& args) {
    return cli::word_of<cli::SearchProviderChoice>(cli::kSearchProviderWords, args.provider);
}

// Builds the phrase that follows "connect" or "disconnect" in the description from provider, site
// and environment.
std::string search_target(const SiteSearchProviderArgs& args) {
    return render_search_provider_target(provider_word(args), args.site_args.site, args.site_args.environment);
}

// The Bing key, trimmed; nothing when it is unset, not UTF-8 or blank.
std::optional<std::string> read_bing_key(const platform::Context& context) {
    // The UTF-8 check comes before trimming, since the trimming works on UTF-8 text. A value such
    // as "  abc  " gives "abc", and one made only of spaces counts as unset, so the caller needs
    // just one test.
    std::optional<std::string> value = context.env.get(kBingKeyVariable);
    if (!value || !utf8::is_valid(*value)) return std::nullopt;
    std::string trimmed(utf8::trim_white_space(*value));
    if (trimmed.empty()) return std::nullopt;
    return trimmed;
}

}  // namespace
}  // namespace environment_site_search

// Missing import dates are shown as "unknown" instead of being left out, so the block keeps its
// three lines whatever the state. A new connection that has imported nothing reads "Imported
// through unknown · last imported unknown".
Text render_site_search_connection(const api::HostingSiteSearchConnectionData& connection) {
    using namespace environment_site_search;
    return text::format("{} \u00b7 {} \u00b7 {}\n  Imported through {} \u00b7 last imported {}\n  {}",
                        json::wire_word(connection.provider), json::wire_word(connection.status),
                        connection.property, connection.importedThrough.value_or("unknown"),
                        connection.lastImportedAt.value_or("unknown"), advice_for(connection.status));
}

// Puts the platform's own abilities before the site's connections, so a provider marked
// "unavailable" is seen first. The two provider lines are printed even when nothing is connected.
Text render_site_search(const api::HostingSiteSearchData& search) {
    std::vector<Text> lines;
    lines.push_back(text::format("Google: {}", search.account.googleConfigured ? "daily imports" : "unavailable"));
    // The grant hint depends only on the service account address being present, not on whether
    // Google imports are configured.
    if (search.account.googleServiceAccountEmail) {
        lines.push_back(text::format("  Grant {} access in Search Console before connecting a property.",
                                     *search.account.googleServiceAccountEmail));
    }
    lines.push_back(text::format("Bing: {}", search.account.bingConfigured ? "weekly imports" : "unavailable"));
    // This line replaces the blocks when the list is empty. Otherwise each block adds its three
    // lines, joined with no blank line between them.
    if (search.connections.empty()) lines.push_back("No connected search providers.");
    for (const auto& connection : search.connections) lines.push_back(render_site_search_connection(connection));
    return text::join(lines, "\n");
}

// One read with no gate; the JSON holds the whole answer and the text is drawn from the same
// record.
Status run_site_search_show(platform::Context& context, const GlobalOptions& globals,
                            const cli::environment::SiteInsightsSiteArgs& args) {
    using namespace environment_site_search;
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    auto search = client::call<HostingSiteInsightsShowSearch>(open.client, {open.company, args.environment, args.site});
    if (!search) return render_api_error(search.error(), "the site's search configuration");
    return print_read_answer(context, output_mode(globals.json),
                             make_kind_answer("site-insights-search", "search", json::to_json_value(*search)),
                             render_site_search(*search));
}

// Checks the property locally, then gates the write, and reads the Bing key only inside the
// sending step.
Status run_site_search_connect(platform::Context& context, const GlobalOptions& globals,
                               const cli::environment::Connect& args) {
    using namespace environment_site_search;
    const SiteSearchProviderArgs& target = args.provider_args;
    // The trimmed copy is what gets sent. A property of only spaces is refused here, before the
    // company client is opened and before the user is asked about the write.
    std::string property(utf8::trim_white_space(args.property));
    if (property.empty()) return make_unusable_failure("--property is required.");
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    const bool bing = target.provider == cli::SearchProviderChoice::Bing;
    // The description names the provider and site but not the key. The callbacks hold references
    // to the locals above, so they must finish before this function returns.
    return run_gated_write(
        context, globals, text::format("connect {}", search_target(target)),
        [&]() -> Result<api::HostingSiteSearchConnectionData> {
            // The key field starts empty and stays so for Google, so a Bing key set in the
            // environment is not sent along with a Google connection.
            api::ConnectHostingSiteSearchRequest body{std::nullopt, property};
            // The key is read only now, when it is about to be sent, and only for Bing.
            if (bing) {
                body.apiKey = read_bing_key(context);
                // Returning from inside the callback ends the attempt before the request is made.
                // The message names the variable but never its value.
                if (!body.apiKey) return make_unusable_failure(failure_format("Set {} to connect Bing.", kBingKeyVariable));
                // The key is a credential: it goes only where the bearer token may go.
                if (!may_carry_credentials(open.client.base_url)) {
                    // Worded as a local refusal, so the user can tell that the platform was not
                    // asked and did not reject the key.
                    return render_refused_locally("the search connection",
                                                  "the Bing key is only sent over https or plain http to this machine");
                }
            }
            auto connection = client::call<HostingSiteInsightsConnectSearch>(
                open.client, {open.company, target.site_args.environment, target.site_args.site, provider_word(target)},
                {}, &body);
            if (!connection) return render_api_error(connection.error(), "the search connection");
            return std::move(*connection);
        },
        [&](const WriteOutcome<api::HostingSiteSearchConnectionData>& outcome) {
            return print_kind_tagged_write_outcome(context, output_mode(globals.json), "site-insights-search-connect",
                                                   outcome, json::to_json_value<api::HostingSiteSearchConnectionData>,
                                                   render_site_search_connection);
        });
}

// Needs no property or key, since the provider and site are enough to pick the connection. The
// description warns that imported numbers are deleted, so the user learns this before the write
// and not after it.
Status run_site_search_disconnect(platform::Context& context, const GlobalOptions& globals,
                                  const cli::environment::SiteSearchProviderArgs& args) {
    using namespace environment_site_search;
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    return run_gated_write(
        context, globals,
        text::format("disconnect {}. Imported search numbers for this provider will be deleted.", search_target(args)),
        [&]() -> Result<client::NoContent> {
            // The provider word closes the path, in the same place as in the connect request.
            auto removed = client::call<HostingSiteInsightsDisconnectSearch>(
                open.client, {open.company, args.site_args.environment, args.site_args.site, provider_word(args)});
            if (!removed) return render_api_error(removed.error(), "the search disconnection");
            return client::NoContent{};
        },
        [&](const WriteOutcome<client::NoContent>& outcome) {
            // There is no record to print after a removal, so the JSON side is an empty value and
            // the text a fixed sentence.
            return print_kind_tagged_write_outcome(
                context, output_mode(globals.json), "site-insights-search-disconnect", outcome,
                [](const client::NoContent&) { return Json(); },
                [](const client::NoContent&) { return Text("Search provider disconnected."); });
        });
}

}  // namespace harbrix
