/*
 * Carries out an environment setup as one sequence: settle on the environment, save the document
 * on it, build what has to be built from source, then poll until the saved generation is applied.
 * SetupFlow holds the steps and PlatformEnvironmentSetup::perform runs them under a single
 * DeadlineRun. The saved generation number links the first half to the last, since the final wait
 * measures the platform's reports against it. Steps write to the progress in SetupContext as they
 * go, so a failed run still shows how far it got. A run that exceeded its deadline is reported as
 * out of time, whatever result the steps gave.
 */
#include "commands/environment/setup_flow.hpp"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "api/client/frame.hpp"
#include "api/operations/environment_create.hpp"
#include "api/operations/hosting.hpp"
#include "api/render_error.hpp"
#include "cli/tree/environment_configuration.hpp"
#include "cli/tree/environment_lifecycle.hpp"
#include "commands/common/deadline_run.hpp"
#include "commands/common/packaging.hpp"
#include "commands/environment/configuration_calls.hpp"
#include "commands/environment/configuration_text.hpp"
#include "commands/environment/create_request.hpp"
#include "commands/environment/environment_calls.hpp"
#include "commands/environment/setup_command.hpp"
#include "commands/environment/setup_delivery.hpp"
#include "core/optional_text.hpp"
#include "core/utf8.hpp"
#include "output/failure_text.hpp"
#include "output/text.hpp"
#include "paging/page_walk.hpp"
#include "write/gate.hpp"

namespace harbrix {
namespace environment_setup_flow {
namespace {

using namespace std::chrono_literals;

// The pause between two reads of the environment while waiting for it to become ready.
constexpr std::chrono::seconds kReadinessPause{3};
constexpr std::string_view kNotCreatedYet = "the platform has not created this application yet";
constexpr std::string_view kImageSupplied = "the platform supplies this application's image";

// When trimming yields nothing, the path is absent rather than empty, so packaging can tell an
// option that was not given from a real path.
std::optional<std::filesystem::path> trimmed_path(const std::optional<std::string>& text) {
    auto inner = trim_optional_owned_text(text);
    if (!inner) return std::nullopt;
    return std::filesystem::path(*inner);
}

// One run of the steps; `run` bounds every request and pause by the command's deadline, and
// no request after the first starts once it has passed.
class SetupFlow {
public:
    // Both references are kept, not copied, so the setup and the run must outlive the flow.
    SetupFlow(SetupContext& setup, DeadlineRun& run) : setup_(setup), run_(run) {}

    // The order matters: the environment's uuid is needed to save the document, the save's answer
    // names the members to build, and readiness is judged by the generation that save returned.
    Result<api::HostingEnvironmentData> run_all() {
        HARBRIX_TRY(api::HostingEnvironmentData target, resolve_target());
        const std::string uuid = target.uuid;
        // Recorded before the document is touched, so a failure in any later step still names the
        // environment.
        setup_.progress.environment = uuid;
        HARBRIX_TRY(api::HostingConfigurationPageData saved, apply_document(uuid));
        const std::int64_t wanted = saved.desiredGeneration;
        // A negative generation is left out of the progress, because the cast would turn -1 into
        // 18446744073709551615.
        if (wanted >= 0) setup_.progress.generation = static_cast<std::uint64_t>(wanted);
        HARBRIX_TRY(std::vector<SetupApplication> to_build, choose_applications(uuid, std::move(saved)));
        // With nothing to build, packaging is skipped too, so such a setup does not need a usable
        // source directory or archive.
        if (!to_build.empty()) HARBRIX_CHECK(deliver(uuid, to_build));
        return wait_until_ready(uuid, wanted);
    }

private:
    void status(Text line) { update_waiting_status(setup_.indicator, std::move(line)); }

    // A failed request that the deadline cut short marks the run before it is passed on.
    template <class T>
    Result<T> noted(Result<T> result) {
        if (!result) run_.note(result.failure());
        return result;
    }

    // Serves the target lookup, the workload matching and the readiness poll. Each call sends a
    // new request, so callers see the current state and not an earlier copy.
    Result<api::HostingEnvironmentData> read_environment(std::string_view uuid) {
        HARBRIX_CHECK(run_.start_request());
        return noted(fetch_environment(run_.client(), setup_.company, uuid));
    }

    // An explicit environment wins over a slug; a slug that matches an existing environment adopts
    // it; only an unmatched slug leads to a creation. Of these paths, just the last sets
    // progress.created.
    Result<api::HostingEnvironmentData> resolve_target() {
        status("environment resolving the setup target");
        if (setup_.environment) return read_environment(*setup_.environment);
        if (!setup_.slug) return make_unusable_failure("setup needs an environment slug.");
        // Every page is read before the search, so a slug is matched against the whole list.
        HARBRIX_CHECK(run_.start_request());
        HARBRIX_TRY(auto list, noted(walk_pages("company environments", "the company environments",
                                                [&](std::int64_t page, std::int64_t per_page) {
                                                    return client::call<operations::HostingEnvironmentIndex>(
                                                        run_.client(), {setup_.company},
                                                        {page, per_page, std::nullopt, std::nullopt});
                                                })));
        for (const auto& row : list.items) {
            // The row supplies only the uuid; the environment itself is read again by that uuid.
            if (row.slug == *setup_.slug) return read_environment(row.uuid);
        }
        HARBRIX_CHECK(run_.start_request());
        auto catalog = client::call<operations::HostingEnvironmentPackagesIndex>(run_.client(), {setup_.company});
        if (!catalog) return noted<api::HostingEnvironmentData>(render_api_error(catalog.error(), "the environment catalog"));
        // The package is chosen only on the way to a creation, so the package argument has no
        // effect when an environment was given or the slug already exists.
        HARBRIX_TRY(std::string package, choose_package(*catalog, setup_.args.package));
        constexpr char subject[] = "the setup environment";
        HARBRIX_TRY(api::CreateHostingEnvironmentRequest request,
                    build_environment_create_request(trim_optional_owned_text(setup_.args.name).value_or(""),
                                                     *setup_.slug, package, "live", setup_.slice, subject));
        HARBRIX_CHECK(run_.start_request());
        HARBRIX_TRY(api::HostingEnvironmentData created,
                    noted(create_company_environment(run_.client(), setup_.company, request, subject)));
        // Set after the creation has succeeded, so a refused request does not count as a created
        // environment. The next step words its status line by this flag.
        setup_.progress.created = true;
        return created;
    }

    // The document reviewed and saved at environment scope; gives the save's answer.
    Result<api::HostingConfigurationPageData> apply_document(const std::string& uuid) {
        status(setup_.progress.created ? text::format("environment {} created, applying the document", uuid)
                                       : text::format("environment {} applying the document", uuid));
        cli::environment::ConfigurationDocumentArgs args{uuid, setup_.args.file, "environment", std::nullopt,
                                                         setup_.args.switch_mode, std::nullopt};
        // The file is read before this step sends anything, so a document that can't be read fails
        // without a configuration request.
        HARBRIX_TRY(std::string document, read_configuration_document_file(setup_.args.file));
        HARBRIX_CHECK(run_.start_request());
        // Read for its desiredGeneration, the number the preview is built against.
        HARBRIX_TRY(api::HostingConfigurationPageData page,
                    noted(fetch_environment_configuration(run_.client(), setup_.company, uuid)));
        const FailureMessage subject = failure_format("the configuration of environment {}", uuid);
        HARBRIX_TRY(api::PreviewHostingConfigurationRequest preview_request,
                    build_preview_configuration_request(document, page.desiredGeneration, true, args));
        HARBRIX_CHECK(run_.start_request());
        auto preview = client::call<operations::HostingConfigurationPreview>(run_.client(), {setup_.company, uuid},
                                                                             {}, &preview_request);
        if (!preview) return noted<api::HostingConfigurationPageData>(render_api_error(preview.error(), subject));
        // This text is handed to the gate below, so the person confirming sees the platform's
        // review of the document together with the scope it applies to.
        const Text description =
            text::format("{}\n  {}", render_configuration_review(*preview, true),
                         Text("Scope: environment; shared definitions are reviewed at environment scope; omissions "
                              "are preserved."));
        // The gate sits between preview and save because the review it shows comes from the
        // preview's answer.
        HARBRIX_TRY(WriteGate gate, gate_write(setup_.globals.dry_run, setup_.globals.confirm, description));
        // A dry run ends this step with a failure, which stops run_all before any packaging,
        // upload or build.
        if (gate == WriteGate::DryRun) return make_unusable_failure("The document was not applied; nothing else was sent.");
        // The save follows whatever the review said; the platform's answer to the save decides.
        HARBRIX_TRY(api::SaveHostingConfigurationRequest save_request,
                    build_save_configuration_request(document, *preview, true, args));
        HARBRIX_CHECK(run_.start_request());
        auto saved = client::call<operations::HostingConfigurationSave>(run_.client(), {setup_.company, uuid}, {},
                                                                        &save_request);
        if (!saved) return noted<api::HostingConfigurationPageData>(render_api_error(saved.error(), subject));
        return std::move(*saved);
    }

    // The saved members whose workloads build from source, in member order; the others go to
    // the receipt with the reason they are not built here.
    Result<std::vector<SetupApplication>> choose_applications(const std::string& uuid,
                                                              api::HostingConfigurationPageData saved) {
        // Stays empty when the save's answer has no revision; there is then nothing to build and
        // the run goes straight to the readiness wait.
        std::vector<api::HostingConfigurationRevisionMemberData> members;
        if (saved.revision) members = std::move(saved.revision->members);
        const auto lacks_workload = [](const auto& member) { return !member.workloadUuid.has_value(); };
        // One member without a workload is enough for the second read, which replaces the whole
        // list. It happens at most once: members still without a workload afterwards are skipped,
        // not waited for.
        if (std::any_of(members.begin(), members.end(), lacks_workload)) {
            // The save may answer before the platform has made every workload; one more read
            // catches those it made meanwhile.
            HARBRIX_CHECK(run_.start_request());
            HARBRIX_TRY(api::HostingConfigurationPageData page,
                        noted(fetch_environment_configuration(run_.client(), setup_.company, uuid)));
            // Cleared first, so that a page without a revision gives an empty list and not the
            // members of the save's answer.
            members.clear();
            if (page.revision) members = std::move(page.revision->members);
        }
        // Read after the members are settled, so the workloads they are matched with are no older
        // than the member list.
        HARBRIX_TRY(api::HostingEnvironmentData environment, read_environment(uuid));
        std::vector<SetupApplication> to_build;
        for (const auto& member : members) {
            // Points into `environment`, which outlives the loop; only the key and the uuid are
            // copied into the result.
            const api::HostingWorkloadData* workload = nullptr;
            if (member.workloadUuid) {
                for (const auto& candidate : environment.workloads) {
                    if (candidate.uuid == *member.workloadUuid) {
                        workload = &candidate;
                        break;
                    }
                }
            }
            // Covers two cases: the member names no workload, or it names one that the environment
            // does not list. Both are skipped with the same reason.
            if (workload == nullptr) {
                setup_.progress.skipped.push_back({member.key, std::string(kNotCreatedYet)});
            } else if (!workload->requiresBuild) {
                setup_.progress.skipped.push_back({member.key, std::string(kImageSupplied)});
            } else {
                // Reading workloadUuid needs no check here, because a workload can only have been
                // found through it.
                to_build.push_back({member.key, *member.workloadUuid});
            }
        }
        return to_build;
    }

    // Packages once and delivers the applications one after another from that one archive. The
    // first failure ends the loop; those already delivered stay in progress.delivered, and the
    // remaining ones are not started.
    Status deliver(const std::string& uuid, const std::vector<SetupApplication>& to_build) {
        status("source packaging the project archive");
        auto packaged = package_setup_source(
            setup_.context.clock, setup_.context.env,
            PackagingRequest{trimmed_path(setup_.args.source_archive), trimmed_path(setup_.args.source_dir),
                             setup_.deadline});
        if (!packaged) {
            // git was handed the deadline; a checkout it could not finish in time is the time-out.
            run_.note_if_passed();
            return packaged.failure();
        }
        const PackagedSource& source = *packaged;
        // A missing count is treated as none. With 3 uncommitted paths and no known commit, the
        // line reads "3 uncommitted path(s) are not in the archive; it packages commit HEAD".
        if (source.uncommitted_paths.value_or(0) != 0) {
            status(text::format("{} uncommitted path(s) are not in the archive; it packages commit {}",
                               *source.uncommitted_paths, source.commit.value_or("HEAD")));
        }
        // Recorded before the first upload, so a failed delivery still shows which archive and
        // commit were used.
        setup_.progress.source = SetupSource{source.file_name, source.commit, source.uncommitted_paths};
        // Built once for the whole loop. It borrows what it is given, `uuid` included, so it must
        // not outlive this call.
        DeliveryContext delivery{setup_.context, setup_.client, setup_.company, uuid, run_, setup_.indicator};
        for (const SetupApplication& application : to_build) {
            // The step writes to inProgress directly. If it fails, this returns at once and leaves
            // that record in place, naming what the unfinished application had reached.
            HARBRIX_TRY(SetupDeliveredApplication delivered,
                        run_application_setup_step(delivery, application, source, setup_.progress.inProgress,
                                                   /*kept=*/true));
            setup_.progress.delivered.push_back(std::move(delivered));
            // The application is delivered: it must not read as the one left in progress if
            // the next fails before its upload is accepted.
            setup_.progress.inProgress.reset();
        }
        return ok_status();
    }

    // Polls until the environment is ready at the wanted generation or a newer one, has failed at
    // it, or time runs out. Generations are compared with >=, so a later save by someone else does
    // not keep this run waiting for a number that has already been passed.
    Result<api::HostingEnvironmentData> wait_until_ready(const std::string& uuid, std::int64_t wanted) {
        status("environment waiting for the platform to report it ready");
        // Lives outside the poll's callback so that the time-out message can quote the last status
        // seen.
        std::string last_status;
        auto ready = run_.poll<api::HostingEnvironmentData>(
            PollPace{kReadinessPause}, [&]() -> Result<std::optional<api::HostingEnvironmentData>> {
                HARBRIX_TRY(api::HostingEnvironmentData environment, read_environment(uuid));
                const api::HostingEnvironmentStatusData& seen = environment.status;
                const std::string message(utf8::trim_white_space(seen.message));
                // A failure counts only from the wanted generation on. When waiting for 7,
                // "failed" at generation 6 is left over from an earlier document and polling goes
                // on; at 7 or 8 it ends the wait.
                if (seen.status == "failed" && seen.generation >= wanted) {
                    if (!message.empty()) return make_refused_failure(Text::value(message));
                    return make_refused_failure(failure_format(
                        "The platform reports generation {} of environment {} as failed, without a message.", wanted,
                        uuid));
                }
                // Ready alone is not enough, since the environment may still be ready with the
                // earlier document. When waiting for 7, "ready" with 6 applied keeps polling, and
                // 7 applied finishes.
                if (seen.status == "ready" && seen.appliedGeneration >= wanted) {
                    return std::optional(std::move(environment));
                }
                status(text::format("environment {}, waiting for generation {} (applied {}){}", seen.status, wanted,
                                    seen.appliedGeneration, message.empty() ? Text() : text::format(": {}", message)));
                last_status = seen.status;
                // An empty optional, as opposed to a failure, tells the poll to try again after
                // its pause.
                return std::optional<api::HostingEnvironmentData>();
            });
        // The poll has three outcomes: a failure from a read or from the platform's report, an
        // environment that is ready, or an empty optional when the time ended first. The last one
        // becomes the message below, with the command to look again.
        if (!ready) return ready.failure();
        if (*ready) return std::move(**ready);
        return make_unusable_failure(failure_format(
            "Generation {0} of environment {1} was still {2} when the command's time limit ran out. Read it "
            "with `harbrix environment show {1} --company {3}`.",
            wanted, uuid, last_status, setup_.company));
    }

    SetupContext& setup_;
    DeadlineRun& run_;
};

}  // namespace
}  // namespace environment_setup_flow

// Asks the run about the deadline before looking at the result. A request cut short comes back as
// an ordinary failure, and without this order it would be reported as that failure and not as a
// time-out. A ready environment is also passed over if the run has recorded that it ran out.
SetupResult PlatformEnvironmentSetup::perform(SetupContext& setup) {
    using namespace environment_setup_flow;
    DeadlineRun run{setup.context.clock, setup.client, setup.deadline};
    // Declared after `run`, to which it keeps a reference.
    SetupFlow flow{setup, run};
    auto ready = flow.run_all();
    if (run.ran_out()) return SetupOutOfTime{};
    if (!ready) return ready.failure();
    return std::move(*ready);
}

// Supplies the implementation that talks to the platform; run_environment_setup_with takes it as
// an argument, so the command's handling is separate from the steps.
Status run_environment_setup(platform::Context& context, const GlobalOptions& globals,
                             const cli::environment::EnvironmentSetupArgs& args) {
    PlatformEnvironmentSetup setup;
    return run_environment_setup_with(context, globals, args, setup);
}

}  // namespace harbrix
