/*
 * Turns each operator move into a reviewed repair write. Each handler opens the API client, words
 * the change as one line, and hands run_reviewed_repair_write a lambda that builds the request
 * body for the write mode it is given. The gate there decides whether that lambda runs and with
 * which mode, so a handler never reads --dry-run or --confirm itself. When it runs, send_move
 * makes the call and turns the answer into JSON plus text lines. The lambdas capture the handler's
 * locals by reference, which holds because they run at most once and before the handler returns.
 */
#include "commands/platform/repair_moves.hpp"

#include <fmt/format.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "api/client/frame.hpp"
#include "api/operations/platform_moves.hpp"
#include "api/render_error.hpp"
#include "cli/tree/platform.hpp"
#include "commands/common/flag_values.hpp"
#include "commands/platform/operator_lines.hpp"
#include "commands/platform/platform_client.hpp"
#include "commands/platform/reviewed_repair.hpp"
#include "json/write_record.hpp"
#include "output/text.hpp"

namespace harbrix {
namespace platform_repair_moves {
namespace {

namespace move = cli::platform_command::move;

// A flag the operator did not give is left out of the body rather than sent as false.
std::optional<std::string> uuid_member(const std::optional<Uuid>& uuid) {
    // The explicit optional on the first branch is needed: a plain string and nullopt share no
    // common type, so the conditional would not compile without it.
    return uuid ? std::optional<std::string>(uuid->to_string()) : std::nullopt;
}

// Sends one move in the mode given and hands its record to `lines`; a failure is worded with
// the move's own phrase, which quotes the operator's text unencoded.
template <class Op, class Lines>
Result<RepairAnswer> send_move(const ApiClient& client, const typename Op::PathArgs& path,
                               const typename Op::BodyType& body, const FailureMessage& what, Lines lines) {
    // Op fixes the path and body types, so a body meant for another operation is refused at
    // compile time. The body goes in by pointer and stays owned by the calling lambda for the
    // length of the call.
    auto answer = client::call<Op>(client, path, {}, &body);
    // This has to come before the answer is dereferenced; a RepairAnswer therefore exists only for
    // a call that succeeded.
    if (!answer) return render_api_error(answer.error(), what);
    // The JSON keeps the whole answer record, while `lines` picks the few parts worth showing as
    // text. A field added to the text needs a change in the handler's line function, not here.
    return RepairAnswer{json::to_json_value(*answer), lines(*answer)};
}

// Gives the volume return and the volume retirement one plain function to pass as `lines`. Both
// operations must therefore answer with this decision record or something that converts to it.
std::vector<Text> volume_decision_lines(const api::PlatformVolumeMigrationDecisionData& decision) {
    return render_volume_migration_decision_lines(decision);
}

// The answers list the database step first, but the files part moves first, so it reads first.
template <class Answer>
std::vector<Text> storage_step_lines(const Answer& answer) {
    // Works for any answer with `files`, `database` and `message` members, which is how the
    // storage move and the storage retirement share it although their answer types differ.
    return render_storage_move_steps(answer.files, answer.database, answer.message);
}

}  // namespace
}  // namespace platform_repair_moves

// Nothing is checked here: whether a digest is missing or stale is the API's to say.
Status run_platform_move_node(platform::Context& context, const GlobalOptions& globals,
                              const cli::platform_command::move::NodeMoveArgs& args) {
    using namespace platform_repair_moves;
    // The client is opened before the gate is consulted, so a failure to open it ends the command
    // even under --dry-run, where nothing would have been sent.
    HARBRIX_TRY(ApiClient client, open_platform_client(context, globals));
    // Converted once, so the description the operator reads and the body sent carry the same text.
    const std::string destination = args.destination.to_string();
    // An absent digest shows as "(digest none)" in this line only; the body below gets the empty
    // optional itself, never the word "none".
    return run_reviewed_repair_write(
        context, globals, "move node",
        text::format("move stopped instance {} from {} to {} (digest {})", args.workload, args.environment,
                     destination, args.digest ? *args.digest : std::string("none")),
        [&](api::PlatformWriteMode mode) {
            // Members are filled by position, so this order must follow the request record's. Note
            // that `mode` has a different place in several of the bodies below.
            const api::PlatformNodeMoveRequest body{destination, args.digest, mode, args.staged_files_sha256};
            // The environment and the workload go into the path and the destination into the body.
            // The failure phrase names the workload alone.
            return send_move<operations::PlatformHostingMoveNode>(
                client, {args.environment, args.workload}, body, failure_format("the move of {}", args.workload),
                [](const api::PlatformNodeMoveData& moved) {
                    // After a review, this digest is the value the operator gives back on the
                    // confirming run, so it must come from the answer and not from `args.digest`,
                    // which may be absent or out of date.
                    return std::vector<Text>{text::format("  digest {}", moved.digest), Text::value(moved.message)};
                });
        });
}

// Carries two digests, one for the files part and one for the database part, in a single request.
// The digests, the hold deadline and the byte counts pass through as given; only the storage class
// and the node pressure flag are converted on the way.
Status run_platform_move_storage(platform::Context& context, const GlobalOptions& globals,
                                 const cli::platform_command::move::StorageMoveArgs& args) {
    using namespace platform_repair_moves;
    HARBRIX_TRY(ApiClient client, open_platform_client(context, globals));
    const std::string storage_class = args.storage_class.to_string();
    // Only a reference into `args`, which the caller keeps alive for the whole run; nothing is
    // copied.
    const auto& measured = args.measurement;
    return run_reviewed_repair_write(
        context, globals, "move storage",
        text::format("advance the storage move of {} onto class {}", args.environment, storage_class),
        [&](api::PlatformWriteMode mode) {
            // Filled by position, with the two digests apart and the byte counts side by side.
            // Swapping two neighbours of the same type would still compile and send the wrong
            // measurement, so check any edit against the request record.
            const api::PlatformStorageMoveRequest body{args.database_digest,
                                                       storage_class,
                                                       args.files_digest,
                                                       args.hold_deadline_minutes,
                                                       mode,
                                                       measured.source_free_bytes,
                                                       measured.source_used_bytes,
                                                       measured.staging_free_bytes,
                                                       flag_member(measured.staging_node_pressure)};
            // The template argument is spelled out because send_move deduces the type of `lines`
            // from what it is given, and the bare name of a function template has no single type
            // to deduce.
            return send_move<operations::PlatformHostingMoveStorage>(
                client, {args.environment}, body, failure_format("the storage move of {}", args.environment),
                storage_step_lines<api::PlatformStorageMoveData>);
        });
}

// Which combination of class, binding and bucket names a migration is the API's decision.
Status run_platform_move_volume(platform::Context& context, const GlobalOptions& globals,
                                const cli::platform_command::move::VolumeMoveArgs& args) {
    using namespace platform_repair_moves;
    HARBRIX_TRY(ApiClient client, open_platform_client(context, globals));
    const auto& measured = args.measurement;
    // Only the environment is named, so this line reads the same whichever of bucket, binding and
    // class were given.
    return run_reviewed_repair_write(
        context, globals, "move volume",
        text::format("record and start the reviewed volume migration of {}", args.environment),
        [&](api::PlatformWriteMode mode) {
            // The three UUIDs are optional and independent. With only a storage class given, for
            // example, the bucket and binding members stay empty and the class member holds its
            // text form; the handler rejects no combination.
            const api::PlatformVolumeMigrationRequest body{uuid_member(args.destination_bucket),
                                                           uuid_member(args.storage_class),
                                                           args.digest,
                                                           mode,
                                                           uuid_member(args.source_binding),
                                                           measured.source_free_bytes,
                                                           measured.source_used_bytes,
                                                           measured.staging_free_bytes,
                                                           flag_member(measured.staging_node_pressure)};
            return send_move<operations::PlatformHostingMoveVolume>(
                client, {args.environment}, body, failure_format("the volume migration of {}", args.environment),
                [](const api::PlatformVolumeMigrationData& migration) {
                    // Here the digest sits inside the answer's review record, under
                    // `inventoryDigest`, rather than at the top level as in the node move.
                    return std::vector<Text>{text::format("  digest {}", migration.review.inventoryDigest),
                                             Text::value(migration.message)};
                });
        });
}

// The pool move carries no proof: its review shows the plan, and the confirmation repeats it.
Status run_platform_move_pool_tenant(platform::Context& context, const GlobalOptions& globals,
                                     const cli::platform_command::move::PoolTenant& args) {
    using namespace platform_repair_moves;
    HARBRIX_TRY(ApiClient client, open_platform_client(context, globals));
    return run_reviewed_repair_write(
        context, globals, "move pool-tenant",
        text::format("queue moving {}'s database to pool {}", args.environment, args.pool),
        [&](api::PlatformWriteMode mode) {
            // With no digest in the body, a confirming run differs from its review in `mode`
            // alone.
            const api::PlatformPoolTenantMoveRequest body{mode, args.pool};
            return send_move<operations::PlatformHostingMovePoolTenant>(
                client, {args.environment}, body, failure_format("the pool move of {}", args.environment),
                [](const api::PlatformPoolTenantMoveData& moved) {
                    // The names come from the plan in the answer, not from the command line, so
                    // the operator sees which pool the database would leave as well as the target.
                    // A schema "shop" going from "a" to "b" reads "  shop: a -> b".
                    return std::vector<Text>{text::format("  {}: {} -> {}", moved.plan.schema,
                                                          moved.plan.sourcePoolName, moved.plan.targetPoolName),
                                             Text::value(moved.message)};
                });
        });
}

// A return restores the retained source, so an early reason has nothing to explain and is not
// sent even when given.
Status run_platform_move_volume_return(platform::Context& context, const GlobalOptions& globals,
                                       const cli::platform_command::move::VolumeReturn& args) {
    using namespace platform_repair_moves;
    HARBRIX_TRY(ApiClient client, open_platform_client(context, globals));
    // The same kind of decision also feeds the retirement below: environment, migration, digest
    // and early reason.
    const auto& decision = args.decision;
    return run_reviewed_repair_write(
        context, globals, "move volume-return",
        text::format("roll volume migration {} of {} back to its retained source", decision.migration,
                     decision.environment),
        [&](api::PlatformWriteMode mode) {
            const api::PlatformVolumeMigrationRollbackRequest body{decision.digest, mode};
            // The path takes the environment first and the migration second, since a migration is
            // addressed within its environment; keep that order here and in the retirement.
            return send_move<operations::PlatformHostingMoveVolumeRollback>(
                client, {decision.environment, decision.migration}, body,
                failure_format("the rollback of {}", decision.migration), volume_decision_lines);
        });
}

// Mirrors the volume return, with its own operation and with the early reason added to the body.
// The reason is forwarded as given, and no check is made here on whether one is needed.
Status run_platform_move_volume_retire(platform::Context& context, const GlobalOptions& globals,
                                       const cli::platform_command::move::VolumeRetire& args) {
    using namespace platform_repair_moves;
    HARBRIX_TRY(ApiClient client, open_platform_client(context, globals));
    const auto& decision = args.decision;
    return run_reviewed_repair_write(
        context, globals, "move volume-retire",
        text::format("retire the rollback material of volume migration {} of {}", decision.migration,
                     decision.environment),
        [&](api::PlatformWriteMode mode) {
            const api::PlatformVolumeMigrationRetirementRequest body{decision.digest, decision.early_reason, mode};
            return send_move<operations::PlatformHostingMoveVolumeRetire>(
                client, {decision.environment, decision.migration}, body,
                failure_format("the retirement of {}", decision.migration), volume_decision_lines);
        });
}

// Retires by environment and storage class, with no migration identifier: the path holds the
// environment, and the class travels in the body beside both digests.
Status run_platform_move_storage_retire(platform::Context& context, const GlobalOptions& globals,
                                        const cli::platform_command::move::StorageRetireArgs& args) {
    using namespace platform_repair_moves;
    HARBRIX_TRY(ApiClient client, open_platform_client(context, globals));
    const std::string storage_class = args.storage_class.to_string();
    return run_reviewed_repair_write(
        context, globals, "move storage-retire",
        text::format("retire the retained sources of {}'s storage move onto class {}", args.environment,
                     storage_class),
        [&](api::PlatformWriteMode mode) {
            // The early reason stands between the class and the files digest, so the two digests
            // are not neighbours; the order is that of the request record.
            const api::PlatformStorageMoveRetirementRequest body{args.database_digest, storage_class,
                                                                 args.early_reason, args.files_digest, mode};
            // The answer type differs from the storage move's, hence a second instantiation of the
            // same line function.
            return send_move<operations::PlatformHostingMoveStorageRetire>(
                client, {args.environment}, body, failure_format("the storage retirement of {}", args.environment),
                storage_step_lines<api::PlatformStorageMoveRetirementData>);
        });
}

}  // namespace harbrix
