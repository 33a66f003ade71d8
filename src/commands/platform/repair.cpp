/*
 * Fetches the deletion inventory of one cancellation and prints it. The handler makes a single
 * call and builds both the JSON value and the text from the record it returns; a failure is worded
 * with the cancellation as typed.
 */
#include "commands/platform/repair.hpp"

#include <fmt/format.h>

#include <utility>

#include "api/client/frame.hpp"
#include "api/operations/platform_repair.hpp"
#include "api/render_error.hpp"
#include "cli/tree/platform.hpp"
#include "commands/common/kind_answer.hpp"
#include "commands/platform/platform_client.hpp"
#include "json/write_record.hpp"
#include "output/answer.hpp"
#include "output/text.hpp"

namespace harbrix {
namespace platform_repair {
namespace {

// Gives the environment and cluster, the digest, one line of counts, then a line for each shared
// resource that is kept. Counts are printed even when zero. With no shared resources the loop adds
// nothing, so the counts line is the last.
Text render_deletion_inventory(const api::HostingDeletionInventoryData& inventory) {
    // The approval's answer prints its inventory's digest in the same form, so the two can be
    // compared by eye.
    Text text = text::format("{} ({}) on {}\n  digest {}", inventory.environmentName, inventory.environmentSlug,
                             inventory.clusterKey, inventory.digest);
    text += text::format("\n  {} application(s), {} domain(s), {} database(s), {} volume(s), {} access user(s)",
                         inventory.applicationCount, inventory.domainCount, inventory.databaseCount,
                         inventory.volumeCount, inventory.accessUserCount);
    for (const auto& kept : inventory.sharedResources) text += text::format("\n  kept: {}", kept);
    return text;
}

}  // namespace
}  // namespace platform_repair

// The cancellation is sent as typed, as one path segment; the API judges its form.
Status run_platform_deletion_inventory(platform::Context& context, const GlobalOptions& globals,
                                       const cli::platform_command::deletion::Inventory& args) {
    using namespace platform_repair;
    HARBRIX_TRY(ApiClient client, open_platform_client(context, globals));
    auto inventory = client::call<operations::PlatformHostingDeletionInventory>(client, {args.cancellation});
    if (!inventory) {
        return render_api_error(inventory.error(), failure_format("the deletion inventory of {}", args.cancellation));
    }
    return print_read_answer(context, output_mode(globals.json),
                             make_kind_answer("deletion-inventory", "inventory", json::to_json_value(*inventory)),
                             render_deletion_inventory(*inventory));
}

}  // namespace harbrix
