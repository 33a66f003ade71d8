/*
 * Carries out the three operator decisions on deleting a cancelled environment: approving it,
 * queueing its teardown, and accepting that erasure cannot be proved. Each handler opens a client
 * and gives run_reviewed_repair_write a command name, a description and a lambda. That lambda is
 * handed the write mode, calls the matching operation function and turns the record into a
 * RepairAnswer of JSON and text lines. The operation functions print nothing and return failures
 * already worded, so they can also be used apart from the handlers.
 */
#include "commands/platform/repair_decisions.hpp"

#include <fmt/format.h>

#include <string>
#include <utility>
#include <vector>

#include "api/client/frame.hpp"
#include "api/operations/platform_repair.hpp"
#include "api/render_error.hpp"
#include "cli/tree/platform.hpp"
#include "commands/common/flag_values.hpp"
#include "commands/platform/platform_client.hpp"
#include "commands/platform/repair.hpp"
#include "commands/platform/reviewed_repair.hpp"
#include "json/write_record.hpp"
#include "output/text.hpp"

namespace harbrix {
namespace platform_repair_decisions {
namespace {

// A flag the operator did not give is left out of the body rather than sent as false.
RepairAnswer approval_answer(const api::PlatformDeletionApprovalData& approval) {
    // The digest line is always there, the approval line only when the API returned a UUID, and
    // the message comes last: two lines without a UUID, three with one.
    std::vector<Text> lines{text::format("  digest {}", approval.inventory.digest)};
    if (approval.approvalUuid) lines.push_back(text::format("  approval {}", *approval.approvalUuid));
    lines.push_back(Text::value(approval.message));
    return {json::to_json_value(approval), std::move(lines)};
}

// The lines are fixed here, the report's status with its summary and then the message, so they can
// be listed in place.
RepairAnswer teardown_answer(const api::PlatformDeletionTeardownData& teardown) {
    return {json::to_json_value(teardown),
            {text::format("  {}: {}", teardown.report.status, teardown.report.summary), Text::value(teardown.message)}};
}

// Without an approval UUID the message is the only line.
RepairAnswer acceptance_answer(const api::PlatformDeletionAcceptanceData& acceptance) {
    std::vector<Text> lines;
    if (acceptance.approvalUuid) lines.push_back(text::format("  approval {}", *acceptance.approvalUuid));
    lines.push_back(Text::value(acceptance.message));
    return {json::to_json_value(acceptance), std::move(lines)};
}

}  // namespace
}  // namespace platform_repair_decisions

Result<api::PlatformDeletionApprovalData> approve_cancellation_deletion(
    const ApiClient& client, const cli::platform_command::deletion::DeletionApproveArgs& args,
    api::PlatformWriteMode mode) {
    // Members are filled by position. The two flags, first and last, have the same type, so
    // exchanging backups and tenant secrets would compile and approve the wrong removal.
    const api::PlatformDeletionApprovalRequest body{flag_member(args.delete_backups), args.digest, args.export_, mode,
                                                    flag_member(args.retire_tenant_secrets)};
    // The body is a named local because the call takes its address.
    auto approval = client::call<operations::PlatformHostingDeletionApprove>(client, {args.cancellation}, {}, &body);
    if (!approval) return render_api_error(approval.error(), failure_format("the approval of {}", args.cancellation));
    return std::move(*approval);
}

// The mode is the whole body; what is to be torn down is identified by the cancellation in the
// path alone.
Result<api::PlatformDeletionTeardownData> request_deletion_teardown(const ApiClient& client,
                                                                    std::string_view cancellation,
                                                                    api::PlatformWriteMode mode) {
    const api::PlatformDeletionTeardownRequest body{mode};
    auto teardown = client::call<operations::PlatformHostingDeletionTeardown>(client, {cancellation}, {}, &body);
    if (!teardown) return render_api_error(teardown.error(), failure_format("the teardown of {}", cancellation));
    return std::move(*teardown);
}

Result<api::PlatformDeletionAcceptanceData> accept_unverified_deletion(const ApiClient& client,
                                                                       const std::optional<std::string>& reason,
                                                                       std::string_view cancellation,
                                                                       api::PlatformWriteMode mode) {
    // The reason goes on as given, absent or blank included, with no trimming or check here.
    const api::PlatformDeletionAcceptanceRequest body{mode, reason};
    auto acceptance =
        client::call<operations::PlatformHostingDeletionAcceptUnverified>(client, {cancellation}, {}, &body);
    if (!acceptance) return render_api_error(acceptance.error(), failure_format("the acceptance of {}", cancellation));
    return std::move(*acceptance);
}

// Neither the digest nor the export text is required here: "required to confirm" is the API's
// rule, and its refusal names the members it missed.
Status run_platform_deletion_approve(platform::Context& context, const GlobalOptions& globals,
                                     const cli::platform_command::deletion::DeletionApproveArgs& args) {
    using namespace platform_repair_decisions;
    HARBRIX_TRY(ApiClient client, open_platform_client(context, globals));
    // The mode must come from the lambda's parameter, since run_reviewed_repair_write chooses it.
    // The description's "not recorded" stands in for a missing export text only on screen; the
    // request sends args.export_ itself.
    return run_reviewed_repair_write(
        context, globals, "deletion approve",
        text::format("approve deleting cancellation {}'s environment (export: {})", args.cancellation,
                     args.export_ ? *args.export_ : std::string("not recorded")),
        [&](api::PlatformWriteMode mode) -> Result<RepairAnswer> {
            // Inside the lambda a failure returns from the lambda, not from the handler. The
            // explicit return type lets that failure and the finished answer leave by the same
            // route.
            HARBRIX_TRY(api::PlatformDeletionApprovalData approval, approve_cancellation_deletion(client, args, mode));
            return approval_answer(approval);
        });
}

Status run_platform_deletion_teardown(platform::Context& context, const GlobalOptions& globals,
                                      const cli::platform_command::deletion::Teardown& args) {
    using namespace platform_repair_decisions;
    HARBRIX_TRY(ApiClient client, open_platform_client(context, globals));
    // Whether an approval exists is not checked here; the description merely says "approved", and
    // the API's answer or refusal settles it.
    return run_reviewed_repair_write(
        context, globals, "deletion teardown",
        text::format("queue the approved teardown of cancellation {}", args.cancellation),
        [&](api::PlatformWriteMode mode) -> Result<RepairAnswer> {
            HARBRIX_TRY(api::PlatformDeletionTeardownData teardown,
                        request_deletion_teardown(client, args.cancellation, mode));
            return teardown_answer(teardown);
        });
}

Status run_platform_deletion_accept_unverified(platform::Context& context, const GlobalOptions& globals,
                                               const cli::platform_command::deletion::AcceptUnverified& args) {
    using namespace platform_repair_decisions;
    HARBRIX_TRY(ApiClient client, open_platform_client(context, globals));
    // "(no reason given)" is wording for the operator only and never reaches the request, which is
    // built from args.reason.
    return run_reviewed_repair_write(
        context, globals, "deletion accept-unverified",
        text::format("accept that cancellation {}'s storage erasure cannot be proved: {}", args.cancellation,
                     args.reason ? *args.reason : std::string("(no reason given)")),
        [&](api::PlatformWriteMode mode) -> Result<RepairAnswer> {
            HARBRIX_TRY(api::PlatformDeletionAcceptanceData acceptance,
                        accept_unverified_deletion(client, args.reason, args.cancellation, mode));
            return acceptance_answer(acceptance);
        });
}

}  // namespace harbrix
