/*
 * Two read commands, each built on a single API call whose failure is rendered with a phrase
 * naming what was being read. `info` hands the answer on as a JSON document, while `orphans`
 * supplies it both as JSON and as text assembled by render_orphans. Neither starts a cleanup; the
 * orphans report only shows what the API answered.
 */
#include "commands/system/system.hpp"

#include <fmt/format.h>

#include <string>
#include <utility>

#include "api/client/frame.hpp"
#include "api/operations/system.hpp"
#include "api/render_error.hpp"
#include "cli/tree/system.hpp"
#include "json/write_record.hpp"
#include "output/answer.hpp"
#include "store/access.hpp"

namespace harbrix {
namespace system {
namespace {

// Without a holder the text is "none", and a holder without a run gets a placeholder in that
// position. A stale holder named sweep with run 7 and age 90 reads "sweep (run 7, 90s old,
// stale)".
Text render_holder(const std::optional<api::SystemOrphansHolderData>& holder) {
    if (!holder) return "none";
    return text::format("{} (run {}, {}s old{})", holder->name,
                        holder->run ? *holder->run : "\xE2\x80\x94", holder->ageSeconds,
                        holder->stale ? ", stale" : "");
}

Text render_orphans(const api::SystemOrphansData& orphans) {
    Text text = text::format("Cluster: {}\nState: {}  cleanup running: {}\nCleanup holder: {}",
                             orphans.cluster, orphans.state, orphans.cleanup,
                             render_holder(orphans.holder));
    // Both counts are printed even at zero, so a cluster without orphans says so outright instead
    // of leaving it to be inferred from missing rows.
    text += text::format("\nOrphaned namespaces: {}\nOrphaned secret folders: {}",
                         orphans.namespaces.size(), orphans.tenantSecretFolders.size());
    // Each row brings its own leading newline, so the text ends without one and an empty list
    // leaves no blank line behind.
    for (const auto& orphan : orphans.namespaces) {
        text += text::format("\n  namespace {}  claimed={} owned={} protected={}",
                             orphan.namespace_, orphan.claimed, orphan.owned, orphan.protected_);
    }
    for (const auto& folder : orphans.tenantSecretFolders) {
        text += text::format("\n  secret folder {}  {}  {}", folder.name, folder.path,
                             folder.claimed ? "claimed" : "unclaimed");
    }
    return text;
}

}  // namespace
}  // namespace system

// The status is an API document as such: the same pretty JSON with and without --json.
Status run_system_info(platform::Context& context, const GlobalOptions& globals, const cli::system_command::Info&) {
    HARBRIX_TRY(ApiClient client, make_api_client(context, globals));
    auto status = client::call<operations::ApiIndex>(client, {});
    if (!status) return render_api_error(status.error(), "the API status");
    return print_read_api_document(context, output_mode(globals.json), json::to_json_value(*status));
}

Status run_system_orphans(platform::Context& context, const GlobalOptions& globals,
                          const cli::system_command::Orphans&) {
    using namespace system;
    HARBRIX_TRY(ApiClient client, make_api_client(context, globals));
    auto orphans = client::call<operations::PlatformHostingOrphans>(client, {});
    if (!orphans) return render_api_error(orphans.error(), "the platform orphans");
    return print_read_answer(context, output_mode(globals.json), json::to_json_value(*orphans),
                             render_orphans(*orphans));
}

}  // namespace harbrix
