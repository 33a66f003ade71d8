/*
 * Gathers the watch rows by settling which environment ids to read, then fetching each in turn,
 * one call after another. HARBRIX_TRY returns early with the failure, which drops the rows
 * gathered so far.
 */
#include "commands/watch/source.hpp"

#include "commands/environment/environment_calls.hpp"

namespace harbrix {

Result<std::vector<WatchRow>> read_watch_screen_source(const WatchSource& source) {
    // A copy, so the source's own list stays empty when nothing was named and the next pass lists
    // the company again.
    std::vector<std::string> uuids = source.environments;
    if (uuids.empty()) {
        HARBRIX_TRY(auto listed, list_company_environments(source.client, source.company));
        for (auto& summary : listed.items) uuids.push_back(std::move(summary.uuid));
    }
    std::vector<WatchRow> rows;
    rows.reserve(uuids.size());
    for (const std::string& uuid : uuids) {
        HARBRIX_TRY(api::HostingEnvironmentData environment, fetch_environment(source.client, source.company, uuid));
        // The desired generation comes from the environment itself, the other two from its
        // reported status.
        rows.push_back(WatchRow{
            .uuid = std::move(environment.uuid),
            .name = std::move(environment.name),
            .status = std::move(environment.status.status),
            .message = std::move(environment.status.message),
            .observedAt = std::move(environment.status.observedAt),
            .generation = environment.status.generation,
            .appliedGeneration = environment.status.appliedGeneration,
            .desiredGeneration = environment.desiredGeneration,
        });
    }
    return rows;
}

}  // namespace harbrix
