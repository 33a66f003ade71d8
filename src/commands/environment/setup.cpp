/*
 * Runs the command side of setting up an environment: checking the input, planning, timing the run
 * and reporting how it ended. The checks produce a plan, which a dry run prints and an unconfirmed
 * run fails with. A confirmed run starts the deadline and the waiting indicator, then passes a
 * SetupContext to the EnvironmentSetup it was given. The steps record what they bring about in the
 * context's progress, and one of two receipts is built from that, depending on which alternative
 * the result holds.
 */
#include "commands/environment/setup.hpp"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "cli/tree/environment_lifecycle.hpp"
#include "commands/environment/configuration_calls.hpp"
#include "commands/environment/status_text.hpp"
#include "core/optional_text.hpp"
#include "core/utf8.hpp"
#include "json/write_record.hpp"
#include "output/failure_text.hpp"
#include "output/text.hpp"
#include "scope/company_scope.hpp"
#include "store/access.hpp"
#include "write/gate.hpp"

namespace harbrix {
namespace environment_setup {
namespace {

// No source becomes JSON null. Otherwise all three keys are present, with null for what is
// unknown: a prepared archive gives its name and a null commit. An uncommitted count of 0 stays 0,
// so it can be told from a count that was not taken.
Json source_json(const std::optional<SetupSource>& source) {
    if (!source) return nullptr;
    Json value = Json::object();
    value["archive"] = source->archive;
    value["commit"] = source->commit ? Json(*source->commit) : Json(nullptr);
    value["uncommitted"] = source->uncommitted ? Json(*source->uncommitted) : Json(nullptr);
    return value;
}

// Carries every field of each delivered application, including the workload and release status
// that the text receipts leave out. With nothing delivered it is an empty array, not null.
Json delivered_json(const std::vector<SetupDeliveredApplication>& delivered) {
    Json list = Json::array();
    for (const auto& application : delivered) {
        list.push_back(Json{{"key", application.key},
                            {"workloadUuid", application.workloadUuid},
                            {"uploadUuid", application.uploadUuid},
                            {"buildUuid", application.buildUuid},
                            {"releaseUuid", application.releaseUuid},
                            {"buildStatus", application.buildStatus},
                            {"releaseStatus", application.releaseStatus}});
    }
    return list;
}

Json skipped_json(const std::vector<SetupSkippedApplication>& skipped) {
    Json list = Json::array();
    for (const auto& application : skipped) {
        list.push_back(Json{{"key", application.key}, {"reason", application.reason}});
    }
    return list;
}

// Shared by both receipts. The absence of a commit is what marks a prepared archive, so a packaged
// checkout must set it or it will be described as one.
Text source_line(const SetupSource& source) {
    return text::format("  source     {}{}", source.archive,
                        source.commit ? text::format(" from commit {}", *source.commit) : Text(" (prepared archive)"));
}

// Words the time-out from the message the indicator holds at this moment, so the text names the
// stage the steps last reported. Call it before the indicator is stopped or its message changed.
CommandFailure out_of_time(const WaitingIndicator& indicator, std::string_view company) {
    return make_unusable_failure(text::format(
        "Setup ran out of time while [{}]. Nothing is deleted or retried; read what exists with "
        "`harbrix environments --company {}`.",
        waiting_status_message(indicator), company));
}

}  // namespace
}  // namespace environment_setup

// Builds text from the arguments alone and sends nothing, so it can run before the gate. It trims
// the flags again for itself instead of taking the caller's trimmed copies.
std::vector<std::string> build_setup_plan(const cli::environment::EnvironmentSetupArgs& args,
                                          const std::optional<ResourceSlice>& slice) {
    std::vector<std::string> plan;
    plan.push_back(fmt::format("Set up the environment from {}:", args.file));
    // A named environment is used as it is. The resource slice is listed only in the other branch,
    // where an environment may be created.
    if (auto environment = trim_optional_owned_text(args.environment)) {
        plan.push_back(fmt::format("  use environment {}", *environment));
    } else {
        plan.push_back(fmt::format("  create environment \"{}\" if it does not exist",
                                   trim_optional_owned_text(args.name).value_or("")));
        if (slice) plan.push_back(format_resource_slice_line(*slice));
    }
    plan.emplace_back("  apply the document and wait for the platform to accept it");
    // The directory wins when both sources are given; the archive is looked at only if there is no
    // directory.
    std::optional<std::string> source = trim_optional_owned_text(args.source_dir);
    if (!source) source = trim_optional_owned_text(args.source_archive);
    plan.push_back(fmt::format("  send source from {}", source.value_or("no source named")));
    plan.emplace_back(
        "  build each application that builds from source, deploy its release and see it running");
    plan.emplace_back("  follow the environment until the platform reports it ready");
    return plan;
}

// Fills either the JSON value or the text, according to the mode, and leaves the other empty;
// print_answer receives both.
Status print_setup_ready_receipt(platform::Context& context, OutputMode mode,
                                 const api::HostingEnvironmentData& environment,
                                 const SetupProgress& progress) {
    using namespace environment_setup;
    Json value = Json::object();
    Text text;
    if (mode == OutputMode::Json) {
        value["kind"] = "environment-setup";
        value["outcome"] = "ready";
        value["environment"] = json::to_json_value(environment);
        value["created"] = progress.created;
        // A missing generation is shown as 0 here and in the text below, whereas the failure
        // receipt writes null or drops the line.
        value["generation"] = progress.generation.value_or(0);
        value["source"] = source_json(progress.source);
        value["delivered"] = delivered_json(progress.delivered);
        value["skipped"] = skipped_json(progress.skipped);
    } else {
        std::vector<Text> lines;
        lines.push_back(progress.created ? Text("Environment created and configured.")
                                         : Text("Environment configured."));
        if (progress.source) {
            lines.push_back(source_line(*progress.source));
            // Neither an absent count nor a count of 0 gets a line; with 3 the receipt adds "not
            // sent   3 uncommitted path(s)".
            if (progress.source->uncommitted.value_or(0) != 0) {
                lines.push_back(text::format("  not sent   {} uncommitted path(s)", *progress.source->uncommitted));
            }
        }
        lines.push_back(text::format("  generation {}", progress.generation.value_or(0)));
        if (!progress.delivered.empty()) {
            lines.push_back("Applications:");
            for (const auto& application : progress.delivered) {
                lines.push_back(text::format("  {}  running release {}\n    upload {}  build {} {}",
                                             application.key, application.releaseUuid,
                                             application.uploadUuid, application.buildUuid,
                                             application.buildStatus));
            }
        }
        if (!progress.skipped.empty()) {
            lines.push_back("Not built here:");
            for (const auto& application : progress.skipped) {
                lines.push_back(text::format("  {}  not built: {}", application.key,
                                             application.reason));
            }
        }
        // An empty entry becomes a blank line once the lines are joined, setting the status apart
        // from the receipt.
        lines.push_back(Text());
        lines.push_back(render_environment_status(environment));
        text = text::join(lines, "\n");
    }
    // The receipt of a confirmed setup, which configured the environment (and made it).
    return print_answer(context, mode, value, std::move(text), CarriedOut::Change);
}

// Reports what the run had reached when it stopped, so each part is printed only if progress holds
// it. It writes to standard error and returns nothing; the caller still has to return the failure
// itself.
void write_setup_failed_receipt(platform::Context& context, bool json, const CommandFailure& failure,
                                const SetupProgress& progress) {
    using namespace environment_setup;
    std::vector<Text> lines;
    // The failure is the program's own message, on as many lines as it takes.
    lines.push_back(text::format("Setup stopped: {}", failure_display_text(failure)));
    if (progress.environment) {
        lines.push_back(text::format("  environment {}{}", *progress.environment,
                                     progress.created ? Text(" (created)") : Text()));
    }
    if (progress.generation) lines.push_back(text::format("  generation {}", *progress.generation));
    if (progress.source) lines.push_back(source_line(*progress.source));
    for (const auto& application : progress.delivered) {
        lines.push_back(text::format("  {}  release {}  upload {}  build {} {}", application.key,
                                     application.releaseUuid, application.uploadUuid,
                                     application.buildUuid, application.buildStatus));
    }
    // Covers the application that was under way when the run stopped. Only the identifiers that
    // came to exist are listed, in the order they arise: with an upload u1 and a build b1 but no
    // release, the line ends "in progress: upload u1  build b1".
    if (const auto& current = progress.inProgress) {
        std::vector<Text> parts;
        if (current->upload) parts.push_back(text::format("upload {}", *current->upload));
        if (current->build) parts.push_back(text::format("build {}", *current->build));
        if (current->release) parts.push_back(text::format("release {}", *current->release));
        lines.push_back(text::format("  {}  in progress: {}", current->key, text::join(parts, "  ")));
    }
    for (const auto& application : progress.skipped) {
        lines.push_back(
            text::format("  {}  not built: {}", application.key, application.reason));
    }
    lines.push_back("Nothing was deleted or retried; the identifiers above are what exists.");
    show_text(context.err, text::format("{}\n", text::join(lines, "\n")));
    // The text above has been written in both modes; --json adds a record after it instead of
    // replacing it.
    if (!json) return;
    Json value = Json::object();
    value["kind"] = "environment-setup";
    value["outcome"] = "failed";
    // Here "environment" is the identifier recorded in progress, or null. In the ready receipt the
    // same key holds the whole environment object, so a reader should look at "outcome" first.
    value["environment"] = progress.environment ? Json(*progress.environment) : Json(nullptr);
    value["created"] = progress.created;
    value["generation"] = progress.generation ? Json(*progress.generation) : Json(nullptr);
    value["source"] = source_json(progress.source);
    value["delivered"] = delivered_json(progress.delivered);
    value["skipped"] = skipped_json(progress.skipped);
    value["failure"] = failure.display();
    // An indent of -1 keeps the record on one line. The replace handler substitutes invalid UTF-8,
    // since the library's strict default would throw while a failure is being reported.
    show_text(context.err, Text::block(value.dump(-1, ' ', false, Json::error_handler_t::replace) + "\n"));
}

Status run_environment_setup_with(platform::Context& context, const GlobalOptions& globals,
                                  const cli::environment::EnvironmentSetupArgs& args,
                                  EnvironmentSetup& setup) {
    using namespace environment_setup;
    HARBRIX_TRY(ApiClient client, make_api_client(context, globals));
    HARBRIX_TRY(std::string first_company, resolve_company_scope(context, globals, client));
    // The steps read the document again themselves; this read only refuses a bad file before
    // anything is sent.
    HARBRIX_TRY(std::string document, read_configuration_document_file(args.file));
    (void)document;
    const std::optional<std::string> environment = trim_optional_owned_text(args.environment);
    const std::optional<std::string> name = trim_optional_owned_text(args.name);
    // Equal means both given or neither given, and both cases are refused. Past this point exactly
    // one of the two is set, which the slug step and the plan rely on.
    if (environment.has_value() == name.has_value()) {
        return make_unusable_failure(
            "Name the environment to configure (--environment) or the one to create (--name).");
    }
    HARBRIX_TRY(std::optional<ResourceSlice> slice, read_resource_slice_flags(args.slice));
    std::optional<std::string> slug;
    // A slug is needed only to create, so it stays empty when an existing environment is named. An
    // unusable slug or name fails here, before the plan is shown.
    if (name) {
        HARBRIX_TRY(std::string derived, check_or_derive_environment_slug(args.slug, *name));
        slug = std::move(derived);
    }
    const std::vector<std::string> plan = build_setup_plan(args, slice);
    // Tested before --confirm, so giving both flags still only prints the plan.
    if (globals.dry_run) {
        Json value = Json::object();
        value["kind"] = "environment-setup";
        value["outcome"] = "planned";
        value["plan"] = plan;
        // Each step is a row of its own, the names it was given inside it.
        return print_read_answer(context, output_mode(globals.json), value, text::join(plan, "\n"));
    }
    // The failure carries the same plan a dry run prints, so the user sees what confirming would
    // do.
    if (!globals.confirm) {
        return make_unconfirmed_write_failure(text::join(plan, "\n"));
    }

    // The steps and the time-out message use this answer. The earlier one only made sure that a
    // company could be settled before the plan was shown.
    HARBRIX_TRY(std::string company, resolve_company_scope(context, globals, client));
    (void)first_company;
    // Taken after the checks, so their time does not count against --timeout. An overflow is
    // refused while the indicator thread is not yet running and needs no stopping.
    const std::optional<Deadline> deadline = Deadline::after(context.clock, args.timeout);
    if (!deadline) return make_unusable_failure("--timeout is too large.");
    WaitingIndicator indicator = create_waiting_indicator(context);
    // From here until stop_waiting_indicator there must be no early return, which is why the
    // result is examined by hand below instead of through HARBRIX_TRY.
    start_waiting_indicator_thread(indicator);
    // Filled by position, in the order of SetupContext's fields. It refers to the client and the
    // indicator in this frame, so the setup must not keep it after perform returns. Progress
    // starts empty and is read again below however the run ends.
    SetupContext run{context, globals, client, args, company, environment, slug, slice, *deadline,
                     indicator, SetupProgress{}};
    SetupResult result = setup.perform(run);
    std::optional<CommandFailure> failure;
    if (auto* stopped = std::get_if<CommandFailure>(&result)) failure = std::move(*stopped);
    // Worded before the indicator is stopped, because the message comes from it.
    if (std::holds_alternative<SetupOutOfTime>(result)) failure = out_of_time(indicator, company);
    // Stopped ahead of both receipts, so waiting output is over before they are printed.
    stop_waiting_indicator(indicator);
    // The receipt reads the failure first and the move comes after it, so the command returns the
    // same failure the receipt described.
    if (failure) {
        write_setup_failed_receipt(context, globals.json, *failure, run.progress);
        return std::move(*failure);
    }
    // Both other alternatives have set `failure` and returned, so the variant must hold the
    // environment here. A new alternative in SetupResult would need its own branch above, or
    // std::get would throw.
    return print_setup_ready_receipt(context, output_mode(globals.json),
                                     std::get<api::HostingEnvironmentData>(result), run.progress);
}

}  // namespace harbrix
