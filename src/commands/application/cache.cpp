// `application cache`, `cache-set` and `cache-purge`: the HTTP cache in front of one
// application. Neither write reads the current settings first; the API judges the values.

#include <string>
#include <vector>

#include <fmt/format.h>

#include "api/client/frame.hpp"
#include "api/operations/application_writes.hpp"
#include "api/render_error.hpp"
#include "cli/tree/application.hpp"
#include "commands/application/record_text.hpp"
#include "commands/application/writes.hpp"
#include "commands/common/company_client.hpp"
#include "json/write_record.hpp"
#include "write/gated_write.hpp"

namespace harbrix {
namespace application_cache {
namespace {

using namespace operations;

// Set and purge share this subject, so a failed call of either names the cache and the application
// in the same words; show has its own wording.
FailureMessage cache_write_subject(std::string_view application) {
    return failure_format("the HTTP cache of application {}", application);
}

}  // namespace
}  // namespace application_cache

// Prints the current cache settings from a single API read. Nothing is changed, so the answer goes
// straight to print_read_answer without the gate that set and purge pass through.
Status run_application_cache_show(platform::Context& context, const GlobalOptions& globals,
                                  const app_args::cache::Show& args) {
    using namespace application_cache;
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    auto answer = client::call<HostingApplicationCacheShow>(open.client, {open.company, args.environment, args.uuid});
    if (!answer) return render_api_error(answer.error(), failure_format("the cache for application {}", args.uuid));
    // The JSON form is built by hand: the record sits under "cache" beside a "kind" tag, while the
    // text form comes from the same answer through the renderer that cache-set also uses.
    Json document = Json::object();
    document["kind"] = "cache";
    document["cache"] = json::to_json_value(*answer);
    return print_read_answer(context, output_mode(globals.json), document, render_application_cache_settings(*answer));
}

// Sends the settings named on the command line as one update. The options are listed first, both
// to refuse an empty change and to describe it at the gate; the request body is then filled from
// the same options.
Status run_application_cache_set(platform::Context& context, const GlobalOptions& globals,
                                 const app_args::cache::Set& args) {
    using namespace application_cache;
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    // Holds the names of the fields being changed, in the fixed order of these checks and not the
    // order typed. Giving --fresh before --enabled still yields "enabled, freshSeconds" in the
    // description. The views point at string literals, so they cannot dangle.
    std::vector<std::string_view> named;
    // Presence is tested here, not the switch's value: `--enabled off` is a change too and must be
    // named.
    if (args.enabled) named.push_back("enabled");
    if (args.reset) named.push_back("reset");
    if (args.fresh) named.push_back("freshSeconds");
    if (args.background) named.push_back("backgroundSeconds");
    if (args.browser) named.push_back("browserMaxAgeSeconds");
    // Refused ahead of run_gated_write, so a change without fields is neither described nor sent.
    // The company client is already open by now, so a failure there is reported before this one.
    if (named.empty()) {
        return make_unusable_failure(
            "cache-set needs at least one field: --enabled, --reset, --fresh, --background or --browser.");
    }
    api::UpdateHostingApplicationCacheRequest body;
    body.backgroundSeconds = args.background;
    body.browserMaxAgeSeconds = args.browser;
    // The guard keeps an absent option apart from "off": without the option the member stays as
    // the body was constructed, while off sets it to false. The reset switch below follows the
    // same rule.
    if (args.enabled) body.enabled = *args.enabled == cli::OnOffSwitch::On;
    body.freshSeconds = args.fresh;
    if (args.reset) body.reset = *args.reset == cli::OnOffSwitch::On;
    // Both lambdas borrow body, open, args and globals from this frame, so they must not be kept
    // beyond this call.
    return run_gated_write(
        context, globals,
        text::format("Change this application's cache: {}.", text::join(named, ", ")),
        [&]() -> Result<api::HostingHttpCacheData> {
            auto answer = client::call<HostingApplicationCacheUpdate>(
                open.client, {open.company, args.environment, args.uuid}, {}, &body);
            if (!answer) return render_api_error(answer.error(), cache_write_subject(args.uuid));
            // The move avoids copying the record out of the local answer, which is a different
            // type from the returned Result.
            return std::move(*answer);
        },
        [&](const WriteOutcome<api::HostingHttpCacheData>& outcome) {
            return print_kind_tagged_write_outcome(context, output_mode(globals.json), "cache-write", outcome,
                                                   json::to_json_value<api::HostingHttpCacheData>,
                                                   render_application_cache_settings);
        });
}

// Clears the cache through the same gate as set, but sends no request body: the company,
// environment and application in the path are the whole request.
Status run_application_cache_purge(platform::Context& context, const GlobalOptions& globals,
                                   const app_args::cache::Purge& args) {
    using namespace application_cache;
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    return run_gated_write(
        context, globals, "Clear this application's HTTP cache now.",
        [&]() -> Result<api::HostingCachePurgeData> {
            auto answer =
                client::call<HostingApplicationCachePurge>(open.client, {open.company, args.environment, args.uuid});
            if (!answer) return render_api_error(answer.error(), cache_write_subject(args.uuid));
            return std::move(*answer);
        },
        [&](const WriteOutcome<api::HostingCachePurgeData>& outcome) {
            // Shares the "cache-write" kind with cache-set, so a JSON reader has to tell the two
            // apart by the record inside. The text form is just the message the API returned.
            return print_kind_tagged_write_outcome(
                context, output_mode(globals.json), "cache-write", outcome,
                [](const api::HostingCachePurgeData& purge) { return json::to_json_value(purge); },
                [](const api::HostingCachePurgeData& purge) { return Text::value(purge.message); });
        });
}

}  // namespace harbrix
