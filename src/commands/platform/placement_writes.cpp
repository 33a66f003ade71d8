/*
 * Carries out three writes on seed placements. Each handler gives run_seed_write a sentence
 * describing the change and a callback that sends it; the callback returns either a rendered
 * failure or the placement the API answered with, as JSON and text together. The callbacks capture
 * the handler's locals by reference, so they must run before the handler returns. The handlers
 * differ in when the request body is checked: placement-add does it before opening the client,
 * placement-build inside the callback, and placement-retire sends none.
 */
#include "commands/platform/placement_writes.hpp"

#include <fmt/format.h>

#include <optional>
#include <string>
#include <utility>

#include "api/client/frame.hpp"
#include "api/operations/platform_seeds.hpp"
#include "api/render_error.hpp"
#include "cli/tree/platform.hpp"
#include "commands/platform/platform_client.hpp"
#include "commands/platform/seed_write.hpp"
#include "json/write_record.hpp"
#include "output/text.hpp"

namespace harbrix {
namespace platform_placement_writes {
namespace {

namespace seed = cli::platform_command::seed;

// The one answer shape for all three writes: the full record as JSON, and a single line for
// people. The status in it is the one the API returned for this request, not one assumed from the
// command.
SeedAnswer placement_answer(const api::HostingSeedPlacementData& placement) {
    return {json::to_json_value(placement),
            text::format("  placement {}  {}  cluster {}  {}  {} MiB minimum", placement.uuid, placement.status,
                         placement.clusterName, placement.preparationMode, placement.minimumSizeMib)};
}

// Puts the option names in front of the converter's message, so the user can tell which part of
// the command line was refused. The caller supplies those names, since the converter works on the
// request's JSON.
CommandFailure unaccepted_values(std::string_view options, const CommandFailure& conversion) {
    return make_unusable_failure(failure_format("{} must be a value the API accepts: {}", options, conversion.message));
}

// An option that was not given leaves its key out instead of sending null. Without it the value is
// an empty object, so the build request still has a body to convert.
Json build_request_value(const std::optional<std::string>& source_storage_class) {
    Json value = Json::object();
    if (source_storage_class) value["sourceStorageClassUuid"] = *source_storage_class;
    return value;
}

}  // namespace
}  // namespace platform_placement_writes

// The options are read back through the request's own reader, so the UUIDs go out lower-case
// and hyphenated while the description shows them as typed.
Status run_seed_placement_add(platform::Context& context, const GlobalOptions& globals,
                              const cli::platform_command::seed::PlacementAdd& args) {
    using namespace platform_placement_writes;
    Json value = {{"clusterUuid", args.cluster},
                  {"minimumSizeMib", args.minimum_size},
                  {"preparationMode", args.preparation_mode}};
    if (args.source_storage_class) value["sourceStorageClassUuid"] = *args.source_storage_class;
    // The conversion comes before the client is opened, so an unacceptable value is reported
    // first, even when credentials are missing. It also runs ahead of run_seed_write, so a dry run
    // refuses the same values as a real one.
    auto body = api::convert_value_to_store_hosting_seed_placement_request(value);
    if (!body) return unaccepted_values("--cluster, --minimum-size and --preparation-mode", body.failure());
    HARBRIX_TRY(ApiClient client, open_platform_client(context, globals));
    // The callback's return type is written out because its branches return different types, a
    // failure and an answer, which the compiler could not reduce to one.
    return run_seed_write(
        context, globals,
        text::format("Prepare version {} on cluster {} at {} MiB minimum, in {} mode.", args.version, args.cluster,
                     args.minimum_size, args.preparation_mode),
        [&]() -> Result<SeedAnswer> {
            // The path takes the seed and the version, the empty braces are the query, and the
            // last argument points at the converted request. That request lives in the handler's
            // frame, so it must outlast the call.
            auto placement = client::call<operations::HostingSeedStorePlacement>(client, {args.seed, args.version},
                                                                                 {}, &*body);
            if (!placement) {
                return render_api_error(placement.error(), failure_format("the placement on cluster {}", args.cluster));
            }
            return placement_answer(*placement);
        });
}

// A dry run never looks at the source storage class: it is read only on the way to sending.
Status run_seed_placement_build(platform::Context& context, const GlobalOptions& globals,
                                const cli::platform_command::seed::PlacementBuild& args) {
    using namespace platform_placement_writes;
    HARBRIX_TRY(ApiClient client, open_platform_client(context, globals));
    const auto& path = args.path;
    return run_seed_write(
        context, globals, text::format("Build placement {} on its cluster.", path.placement),
        [&]() -> Result<SeedAnswer> {
            // The body is local to the callback and stays alive until the call below has returned.
            // A refused value leaves through the callback's result, in the same way as an error
            // from the API.
            auto body = api::convert_value_to_build_hosting_seed_placement_request(
                build_request_value(args.source_storage_class));
            if (!body) return unaccepted_values("--source-storage-class", body.failure());
            // The path goes from the outermost record inwards: seed, version, placement. Keep that
            // order, as the parameters are given by position.
            auto placement = client::call<operations::HostingSeedPlacementStoreBuild>(
                client, {path.seed, path.version, path.placement}, {}, &*body);
            if (!placement) {
                return render_api_error(placement.error(), failure_format("building placement {}", path.placement));
            }
            return placement_answer(*placement);
        });
}

// The description spells out the consequence for the cluster, not just the action, because the
// placement's UUID alone would not show it.
Status run_seed_placement_retire(platform::Context& context, const GlobalOptions& globals,
                                 const cli::platform_command::seed::PlacementRetire& args) {
    using namespace platform_placement_writes;
    HARBRIX_TRY(ApiClient client, open_platform_client(context, globals));
    const auto& path = args.path;
    return run_seed_write(
        context, globals,
        text::format("Retire placement {}: its prepared image is withdrawn from the cluster.", path.placement),
        [&]() -> Result<SeedAnswer> {
            // Only the path is passed: retirement has neither a query nor a body, so no option
            // value needs converting first.
            auto placement = client::call<operations::HostingSeedPlacementStoreRetirement>(
                client, {path.seed, path.version, path.placement});
            if (!placement) {
                return render_api_error(placement.error(), failure_format("retiring placement {}", path.placement));
            }
            return placement_answer(*placement);
        });
}

}  // namespace harbrix
