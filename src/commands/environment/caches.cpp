/*
 * Switches the HTTP cache and the WordPress object cache of an environment and renders the
 * answers. Both commands open the company client, fill the request body from the arguments, and
 * pass run_gated_write a description, a lambda that sends the body and a lambda that prints the
 * outcome. The HTTP cache answer covers a list of applications, while the object cache answer is
 * one settings record, whose text is a public function so that other commands can print it alike.
 */
#include "commands/environment/caches.hpp"

#include <vector>

#include <fmt/format.h>

#include "api/client/frame.hpp"
#include "api/operations/environment_settings.hpp"
#include "api/render_error.hpp"
#include "cli/tree/environment_site.hpp"
#include "commands/common/company_client.hpp"
#include "commands/environment/cache_text.hpp"
#include "json/write_record.hpp"
#include "output/text.hpp"
#include "write/gated_write.hpp"

namespace harbrix {
namespace environment_caches {
namespace {

using namespace operations;

Text enablement_text(const api::HostingCacheEnablementData& enablement) {
    std::vector<Text> lines;
    lines.push_back(text::format("Generation: {}", enablement.desiredGeneration));
    lines.push_back(text::format("Applications: {}", enablement.applications.size()));
    for (const auto& application : enablement.applications) {
        // A reason takes the place of the outcome instead of following it. An application "shop"
        // without a reason prints its outcome; with one, it prints only "shop: " and the reason.
        lines.push_back(text::format("{}: {}", application.name, application.reason.value_or(application.outcome)));
    }
    return text::join(lines, "\n");
}

}  // namespace
}  // namespace environment_caches

Text render_object_cache_settings(const api::HostingObjectCacheSettingsData& settings) {
    const auto& capability = settings.capability;
    // Capability and choice are separate facts, so the text can show the cache as "on" and still
    // say that the environment cannot serve it.
    const Text serve =
        capability.available
            ? Text("can serve it")
            : text::format("cannot serve it: {}", capability.reason.value_or("the reason was not given"));
    // Two generations are shown so that a rollout in progress is visible: applied 3 with desired 4
    // prints "applied generation 3 of 4 requested".
    return text::format("  choice    {}\n  can serve {}\n  rollout   {}; applied generation {} of {} requested",
                        settings.enabled ? Text("on") : Text("off"), serve, settings.status.status,
                        settings.status.appliedGeneration, settings.desiredGeneration);
}

Status run_cache_set(platform::Context& context, const GlobalOptions& globals,
                     const cli::environment::CacheSetArgs& args) {
    using namespace environment_caches;
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    // The first field is fixed to true, so this command can only turn the HTTP cache on. The
    // lambda below captures the body by reference, so it has to stay alive until run_gated_write
    // returns.
    const api::UpdateHostingEnvironmentCacheRequest body{true, args.template_};
    return run_gated_write(
        context, globals,
        text::format("turn on the HTTP cache for every application in {} that can carry it, using the {} pattern",
                     args.environment, args.template_),
        [&]() -> Result<api::HostingCacheEnablementData> {
            auto answer =
                client::call<HostingEnvironmentCacheUpdate>(open.client, {open.company, args.environment}, {}, &body);
            if (!answer) return render_api_error(answer.error(), failure_format("the HTTP cache of {}", args.environment));
            return std::move(*answer);
        },
        [&](const WriteOutcome<api::HostingCacheEnablementData>& outcome) {
            return print_write_outcome(
                context, output_mode(globals.json), outcome,
                [](const api::HostingCacheEnablementData& enablement) { return json::to_json_value(enablement); },
                enablement_text);
        });
}

Status run_object_cache_set(platform::Context& context, const GlobalOptions& globals,
                            const cli::environment::ObjectCacheSetArgs& args) {
    using namespace environment_caches;
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    const bool enabled = args.enabled == cli::OnOffSwitch::On;
    // The generation is the one given on the command line, not one read from the platform here.
    // The description repeats it, so the user sees which generation the request names.
    const api::UpdateHostingEnvironmentObjectCacheRequest body{args.generation, enabled};
    return run_gated_write(
        context, globals,
        text::format("turn the WordPress object cache {} for {} at generation {}", enabled ? "on" : "off",
                     args.environment, args.generation),
        [&]() -> Result<api::HostingObjectCacheSettingsData> {
            auto answer = client::call<HostingEnvironmentObjectCacheUpdate>(
                open.client, {open.company, args.environment}, {}, &body);
            if (!answer) {
                return render_api_error(answer.error(),
                                        failure_format("the WordPress object cache of {}", args.environment));
            }
            return std::move(*answer);
        },
        [&](const WriteOutcome<api::HostingObjectCacheSettingsData>& outcome) {
            // Unlike the HTTP cache write, this outcome is printed with a kind,
            // "object-cache-write". Scripts may match on that string, so treat it as part of the
            // output format.
            return print_kind_tagged_write_outcome(
                context, output_mode(globals.json), "object-cache-write", outcome,
                [](const api::HostingObjectCacheSettingsData& settings) { return json::to_json_value(settings); },
                render_object_cache_settings);
        });
}

}  // namespace harbrix
