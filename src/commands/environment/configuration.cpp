/*
 * Shows, previews, saves, applies and restores the configuration of an environment. Each command
 * creates the API client and then resolves the company with it, since the later calls need both.
 * Save and apply share one command function and differ in a flag, while restore reads the current
 * page and passes the write gate itself. Apply can also wait: it takes the desired generation from
 * the answer to its write and polls the environment until that generation is applied, has failed,
 * or the time runs out.
 */
#include "commands/environment/configuration.hpp"

#include <chrono>
#include <utility>

#include <fmt/format.h>

#include "cli/tree/environment_configuration.hpp"
#include "clock/deadline.hpp"
#include "commands/common/deadline_run.hpp"
#include "commands/environment/configuration_calls.hpp"
#include "commands/environment/configuration_text.hpp"
#include "commands/environment/environment_calls.hpp"
#include "core/utf8.hpp"
#include "json/write_record.hpp"
#include "scope/company_scope.hpp"
#include "store/access.hpp"
#include "write/gate.hpp"

namespace harbrix {
namespace environment_configuration {
namespace {

using PageOutcome = WriteOutcome<api::HostingConfigurationPageData>;

// The timeout message divides this by 60 to print minutes, so 600 reads as 10. Keep it a multiple
// of 60, or the integer division rounds the printed time down.
constexpr std::uint64_t kApplyWaitSeconds = 600;
constexpr std::chrono::seconds kApplyWaitInterval{3};

// Reads the environment at once and every 3 seconds until it reports `target` applied (the
// environment as read then) or failed, for at most ten minutes.
Result<api::HostingEnvironmentData> follow_applied_generation(platform::Context& context,
                                                              const ApiClient& client,
                                                              std::string_view company,
                                                              std::string_view environment,
                                                              std::int64_t target) {
    const auto deadline = Deadline::after(context.clock, kApplyWaitSeconds);
    DeadlineRun run{context.clock, client, *deadline};
    // Declared outside the polling lambda because it has to survive from one read to the next: the
    // timeout message reports the status seen last.
    std::string last_status;
    const auto still_applying = [&] {
        return make_unusable_failure(failure_format(
            "Generation {} of environment {} was still {} after {} minutes. Read it with `harbrix "
            "environment show {} --company {}`.",
            target, environment, last_status, kApplyWaitSeconds / 60, environment, company));
    };
    // Each read has one of three results: a failure ends the polling, an environment ends it with
    // success, and an empty optional means not yet.
    auto ready = run.poll<api::HostingEnvironmentData>(
        PollPace{kApplyWaitInterval},
        [&]() -> Result<std::optional<api::HostingEnvironmentData>> {
            auto answer = fetch_environment(run.client(), company, environment);
            if (!answer) {
                // A read that the deadline interrupted is reported as a generation still being
                // applied, which is what the user needs to know. Other read failures are returned
                // unchanged.
                if (run.cut_short(answer.failure())) return still_applying();
                return answer.failure();
            }
            api::HostingEnvironmentData read = std::move(*answer);
            // A reference into the record read above, so that record may be moved away only after
            // the last use of the status.
            const api::HostingEnvironmentStatusData& status = read.status;
            last_status = status.status;
            // The generation check skips a failure left over from an earlier write. With target 7,
            // a failure at generation 6 keeps the polling going, while one at 7 or later ends it.
            if (status.status == "failed" && status.generation >= target) {
                // Trimming first makes a message of nothing but white space count as missing, so
                // the user gets the general sentence below instead of a blank error.
                const std::string_view message = utf8::trim_white_space(status.message);
                if (!message.empty()) return make_refused_failure(FailureMessage::value(message));
                return make_refused_failure(failure_format(
                    "The platform reports generation {} of environment {} as failed, without a "
                    "message.",
                    target, environment));
            }
            // Ready alone is not enough, because the environment may still report the state from
            // before the write. With target 7, ready at applied generation 6 is not accepted; 7 or
            // a later one is.
            if (status.status == "ready" && status.appliedGeneration >= target) {
                return std::optional<api::HostingEnvironmentData>(std::move(read));
            }
            return std::optional<api::HostingEnvironmentData>();
        });
    if (!ready) return ready.failure();
    // Polling can end without a failure and without an environment. That case gets the same
    // timeout message as an interrupted read.
    if (*ready) return std::move(**ready);
    return still_applying();
}

}  // namespace
}  // namespace environment_configuration

Status run_environment_configuration_show(platform::Context& context, const GlobalOptions& globals,
                                          const cli::environment::configuration::Show& args) {
    HARBRIX_TRY(ApiClient client, make_api_client(context, globals));
    HARBRIX_TRY(std::string company, resolve_company_scope(context, globals, client));
    HARBRIX_TRY(api::HostingConfigurationPageData page,
                fetch_environment_configuration(client, company, args.environment));
    const OutputMode mode = output_mode(globals.json);
    // The page is rendered as text only when text was asked for; in other modes an empty Text
    // fills the parameter.
    return print_read_record_answer(context, mode, page, json::to_json_value<api::HostingConfigurationPageData>,
                                    mode == OutputMode::Text ? render_configuration_page(page) : Text());
}

Status run_environment_configuration_restore(platform::Context& context, const GlobalOptions& globals,
                                             const cli::environment::configuration::Restore& args) {
    using namespace environment_configuration;
    HARBRIX_TRY(ApiClient client, make_api_client(context, globals));
    HARBRIX_TRY(std::string company, resolve_company_scope(context, globals, client));
    // Read before the gate because its desired generation is needed twice, in the description and
    // in the restore request. A dry run therefore still makes this read.
    HARBRIX_TRY(api::HostingConfigurationPageData page,
                fetch_environment_configuration(client, company, args.environment));
    Text description = text::format(
        "Restore the known-good configuration revision for generation {}.\n  The document is "
        "re-applied through normal reconciliation, not written beside it.",
        page.desiredGeneration);
    // Nothing has been changed up to here. A failure from the gate returns at once, and a dry run
    // leaves in the branch below, so the restore call is reached only past both.
    HARBRIX_TRY(WriteGate gate, gate_write(globals.dry_run, globals.confirm, description));
    const OutputMode mode = output_mode(globals.json);
    if (gate == WriteGate::DryRun) {
        // Moving the description is fine here, as this branch returns; the sent outcome further
        // down moves it on the other path.
        return print_configuration_write_outcome(context, mode, PageOutcome::dry_run(std::move(description)),
                                                 nullptr);
    }
    // Whether there is a known-good revision to go back to is the platform's to decide.
    HARBRIX_TRY(api::HostingConfigurationPageData restored,
                restore_environment_configuration(client, company, args.environment,
                                                  api::RestoreHostingConfigurationRequest{page.desiredGeneration}));
    return print_configuration_write_outcome(
        context, mode, PageOutcome::sent(context, std::move(description), std::move(restored)),
        nullptr);
}

Status run_environment_configuration_preview(platform::Context& context, const GlobalOptions& globals,
                                             const cli::environment::ConfigurationPreviewArgs& args) {
    HARBRIX_TRY(ApiClient client, make_api_client(context, globals));
    HARBRIX_TRY(std::string company, resolve_company_scope(context, globals, client));
    // The document is read after the company is resolved and before the preview call, so an
    // unreadable file ends the command without a preview request.
    HARBRIX_TRY(std::string document, read_configuration_document_file(args.document.file));
    HARBRIX_TRY(api::HostingConfigurationPreviewData preview,
                preview_environment_configuration(client, company, document, args.document, args.apply));
    const OutputMode mode = output_mode(globals.json);
    return print_read_record_answer(context, mode, preview, json::to_json_value<api::HostingConfigurationPreviewData>,
                                    mode == OutputMode::Text ? render_configuration_preview(preview)
                                                             : Text());
}

Status run_environment_configuration_save(platform::Context& context, const GlobalOptions& globals,
                                          const cli::environment::ConfigurationDocumentArgs& args) {
    using namespace environment_configuration;
    HARBRIX_TRY(ApiClient client, make_api_client(context, globals));
    HARBRIX_TRY(std::string company, resolve_company_scope(context, globals, client));
    // The last argument is false for a save and true for an apply; the rest of the write is
    // shared.
    HARBRIX_TRY(ConfigurationWrite write, run_environment_configuration_command(
                                              context, globals, client, company, args, false));
    return print_configuration_write_outcome(context, output_mode(globals.json), write.outcome, nullptr,
                                             write.description);
}

Status run_environment_configuration_apply(platform::Context& context, const GlobalOptions& globals,
                                           const cli::environment::ConfigurationApplyArgs& args) {
    using namespace environment_configuration;
    HARBRIX_TRY(ApiClient client, make_api_client(context, globals));
    HARBRIX_TRY(std::string company, resolve_company_scope(context, globals, client));
    HARBRIX_TRY(ConfigurationWrite write,
                run_environment_configuration_command(context, globals, client, company,
                                                      args.document, true));
    const OutputMode mode = output_mode(globals.json);
    // The outcome has a result to follow only if the write was sent, so this check has to come
    // before result() is used below. A write that was not sent is printed at once, even with
    // waiting requested.
    if (!write.outcome.is_sent() || !args.wait) {
        return print_configuration_write_outcome(context, mode, write.outcome, nullptr, write.description);
    }
    // The target is the desired generation from the answer to this write. If the wait fails or
    // times out, that failure is returned in place of the write outcome, although the write itself
    // has been sent.
    HARBRIX_TRY(api::HostingEnvironmentData environment,
                follow_applied_generation(context, client, company, args.document.environment,
                                          write.outcome.result().desiredGeneration));
    // The environment as read at the end of the wait is passed along; the other callers pass a
    // null pointer because they followed nothing.
    return print_configuration_write_outcome(context, mode, write.outcome, &environment, write.description);
}

}  // namespace harbrix
