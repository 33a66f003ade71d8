/*
 * Arms or clears the deletion lock on an environment or on one application inside it. Both
 * commands open the company client, put together the path, description and failure wording for
 * their own operation, and hand them to run_lock_write. That template makes the single gated call
 * and prints the lock from the answer, with the lock_text overload chosen by the operation's
 * answer type.
 */
#include "commands/deletion_lock/deletion_lock.hpp"

#include <fmt/format.h>

#include "api/client/frame.hpp"
#include "api/operations/top_level.hpp"
#include "api/render_error.hpp"
#include "cli/tree/deletion_lock.hpp"
#include "commands/common/company_client.hpp"
#include "json/write_record.hpp"
#include "output/deletion_lock_text.hpp"
#include "write/gated_write.hpp"

namespace harbrix {
namespace deletion_lock {
namespace {

using namespace operations;

Text lock_text(const api::HostingEnvironmentDeletionProtectionData& lock) {
    return render_deletion_lock_line(lock.locked, text::format("environment {}", lock.environmentUuid),
                                     lock.lockedAt, lock.lockedByName, lock.notice);
}

// The field is a workload, but the text says application, the same word the command's description
// uses. run_lock_write finds this overload through Op::Answer, so an operation with another answer
// type needs its own.
Text lock_text(const api::HostingServiceDeletionProtectionData& lock) {
    return render_deletion_lock_line(lock.locked, text::format("application {}", lock.workloadUuid),
                                     lock.lockedAt, lock.lockedByName, lock.notice);
}

// The lock's one write: gated, sent, and answered with the lock as the platform now holds it.
template <typename Op>
Status run_lock_write(platform::Context& context, const GlobalOptions& globals, const CompanyClient& open,
                      typename Op::PathArgs path, Text description, std::int64_t generation, bool unlock,
                      FailureMessage what) {
    using Lock = typename Op::Answer;
    // The body states the wanted lock state, so the flag is inverted: generation 7 with unlock set
    // sends 7 and false, without it 7 and true. The values are positional and must follow the
    // field order of the struct.
    const api::HostingDeletionProtectionRequest body{generation, !unlock, std::nullopt, std::nullopt, std::nullopt};
    return run_gated_write(
        context, globals, std::move(description),
        [&]() -> Result<Lock> {
            auto lock = client::call<Op>(open.client, path, {}, &body);
            if (!lock) return render_api_error(lock.error(), what);
            return std::move(*lock);
        },
        [&](const WriteOutcome<Lock>& outcome) {
            return print_write_outcome(
                context, output_mode(globals.json), outcome, [](const Lock& lock) { return json::to_json_value(lock); },
                [](const Lock& lock) { return lock_text(lock); });
        });
}

}  // namespace
}  // namespace deletion_lock

Status run_deletion_lock_environment(platform::Context& context, const GlobalOptions& globals,
                                     const cli::deletion_lock::Environment& args) {
    using namespace deletion_lock;
    // The client is opened ahead of the gate because the path needs its company, so a dry run also
    // fails when no company client can be opened.
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    return run_lock_write<HostingEnvironmentDeletionProtectionStore>(
        context, globals, open, {open.company, args.environment},
        describe_deletion_lock_write(fmt::format("environment {}", args.environment), args.generation, args.unlock,
                                     true),
        args.generation, args.unlock, failure_format("the deletion lock on environment {}", args.environment));
}

Status run_deletion_lock_service(platform::Context& context, const GlobalOptions& globals,
                                 const cli::deletion_lock::Service& args) {
    using namespace deletion_lock;
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    // The path needs both the environment and the application, in that order, and the description
    // names both, while the failure text names the application alone.
    return run_lock_write<HostingServiceDeletionProtectionStoreForWorkload>(
        context, globals, open, {open.company, args.environment, args.workload},
        describe_deletion_lock_write(fmt::format("application {} in environment {}", args.workload, args.environment),
                                     args.generation, args.unlock, false),
        args.generation, args.unlock, failure_format("the deletion lock on application {}", args.workload));
}

}  // namespace harbrix
