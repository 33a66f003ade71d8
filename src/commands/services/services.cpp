/*
 * Fetches the hosting service inventory of one environment and prints it as text or JSON. The
 * company client is opened first, since the request needs its company along with the environment
 * from the arguments. One API answer feeds both renderings, so text and JSON describe the same
 * moment. The text form opens with a line on the environment's generations, then gives one line
 * per service.
 */
#include "commands/services/services.hpp"

#include <vector>

#include <fmt/format.h>

#include "api/client/frame.hpp"
#include "api/operations/top_level.hpp"
#include "api/render_error.hpp"
#include "cli/tree/services.hpp"
#include "commands/common/company_client.hpp"
#include "json/write_record.hpp"
#include "output/answer.hpp"

namespace harbrix {
namespace services {
namespace {

// The checks run from least to most known: without an observation time the status isn't consulted,
// and a status other than "ready" is passed through as is. Generations are compared only for a
// ready environment: applied 3 with desired 5 gives "ready, applied 3 of 5 (change outstanding)".
std::string observed_state(const api::HostingServiceInventoryData& inventory) {
    const auto& observed = inventory.observed;
    if (!observed.observedAt) return "nothing observed yet";
    if (observed.status != "ready") return observed.status;
    if (observed.appliedGeneration == inventory.desiredGeneration) return "ready, applied equals desired";
    return fmt::format("ready, applied {} of {} (change outstanding)", observed.appliedGeneration,
                       inventory.desiredGeneration);
}

Text render_service_inventory_text(const api::HostingServiceInventoryData& inventory) {
    std::vector<Text> lines;
    lines.push_back(text::format("{}  desired generation {}  applied generation {}  {}", inventory.environmentUuid,
                                 inventory.desiredGeneration, inventory.observed.appliedGeneration,
                                 observed_state(inventory)));
    if (inventory.services.empty()) {
        lines.push_back("  no services are recorded for this environment");
        return text::join(lines, "\n");
    }
    std::vector<Text> names;
    for (const auto& service : inventory.services) names.push_back(Text::value(service.name));
    // The names pass through Text::column as one list before any row is built, and the loop reads
    // them back by index, so they must stay in the order of inventory.services.
    names = Text::column(std::move(names));
    for (std::size_t i = 0; i < inventory.services.size(); ++i) {
        const auto& service = inventory.services[i];
        // `installed` is tested first, so a service that isn't installed reads "not installed"
        // whatever `running` says.
        std::string_view state = !service.installed ? "not installed" : service.running ? "running" : "installed, stopped";
        std::string reservation = "no reservation";
        // Without an allocation the row keeps "no reservation"; with one, each pair is request
        // then limit, as in "cpu 250m/500m".
        if (const auto& r = service.allocation) {
            reservation = fmt::format("cpu {}m/{}m  mem {}MiB/{}MiB", r->cpuRequestMillicores, r->cpuLimitMillicores,
                                      r->memoryRequestMib, r->memoryLimitMib);
        }
        Text consumers = service.consumers.empty() ? Text("no consumers")
                                                   : text::format("consumers {}", text::join(service.consumers, ", "));
        lines.push_back(text::format("  {}  {}  replicas {}  {}  {}", names[i], state, service.replicas, reservation,
                                     consumers));
    }
    return text::join(lines, "\n");
}

}  // namespace
}  // namespace services

Status run_services(platform::Context& context, const GlobalOptions& globals, const cli::Services& args) {
    using namespace services;
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    auto inventory = client::call<operations::HostingServicesIndex>(open.client, {open.company, args.environment});
    if (!inventory) {
        return render_api_error(inventory.error(), failure_format("environment {} services", args.environment));
    }
    return print_read_answer(context, output_mode(globals.json), json::to_json_value(*inventory),
                             render_service_inventory_text(*inventory));
}

}  // namespace harbrix
