// `files import start`: gathers the environment, the application, the old host and the target
// folder (asking in a terminal form for the ones not given), resolves the old host and its
// limits, builds one start request, and takes one of three roads: the mirror delete preview,
// the dry run, or the start itself.

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "api/client/frame.hpp"
#include "api/operations/file_imports.hpp"
#include "api/render_error.hpp"
#include "cli/inputs.hpp"
#include "cli/tree/files.hpp"
#include "clock/date_time_json.hpp"
#include "commands/common/company_client.hpp"
#include "commands/files_import/files_import.hpp"
#include "commands/files_import/import_inputs.hpp"
#include "commands/files_import/old_host.hpp"
#include "commands/files_import/preview.hpp"
#include "commands/files_import/text.hpp"
#include "commands/provider_connections/limits.hpp"
#include "commands/provider_connections/request.hpp"
#include "core/optional_text.hpp"
#include "core/secret_text.hpp"
#include "core/utf8.hpp"
#include "json/write_record.hpp"
#include "output/answer.hpp"
#include "tui/ask/file_import_form.hpp"
#include "tui/terminal_guard.hpp"
#include "write/gate.hpp"

namespace harbrix {
namespace files_import_start {
namespace {

// The four start values, in the order the form asks for them and the refusal names them.
enum StartValue : std::size_t { kEnvironment = 0, kApplication = 1, kConnection = 2, kTarget = 3 };
constexpr std::array<std::string_view, 4> kStartOptions = {"--environment", "--application", "--connection", "--to"};

using StartValues = std::array<std::string, 4>;

Result<StartValues> gather_start_values(platform::Context& context,
                                                       const cli::files::ImportStartArgs& args) {
    std::array<std::optional<std::string>, 4> values = {trim_optional_owned_text(args.environment), trim_optional_owned_text(args.application),
                                                        trim_optional_owned_text(args.connection), trim_optional_owned_text(args.to)};
    // A one-off source stands in for the saved connection.
    if (args.source) values[kConnection] = std::string();
    std::vector<std::size_t> missing;
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (!values[i]) missing.push_back(i);
    }
    if (!missing.empty()) {
        if (args.sign_in.no_input || !context.in.is_terminal() || !context.out.is_terminal() ||
            !tui::terminal_can_draw(context.env)) {
            std::vector<std::string_view> options;
            for (std::size_t i : missing) options.push_back(kStartOptions.at(i));
            return make_unusable_failure(
                failure_format("files import start needs {}; in a terminal without --no-input it asks for them.",
                            fmt::join(options, ", ")));
        }
        HARBRIX_TRY(std::vector<std::string> answers, tui::ask_file_import_values(missing));
        for (std::size_t i = 0; i < missing.size(); ++i) values[missing[i]] = std::move(answers.at(i));
    }
    return StartValues{*values[0], *values[1], *values[2], *values[3]};
}

// An address typed with a password in it ("sftp://user:secret@host") is refused once it is
// read, but the description is shown before that: it names the user and never the password.
std::string without_password(std::string_view address) {
    const auto scheme_end = address.find("://");
    if (scheme_end == std::string_view::npos) return std::string(address);
    const auto start = scheme_end + 3;
    const auto authority_end = std::min(address.find_first_of("/?#", start), address.size());
    const auto at = address.substr(0, authority_end).rfind('@');
    if (at == std::string_view::npos || at < start) return std::string(address);
    const auto colon = address.substr(start, at - start).find(':');
    if (colon == std::string_view::npos) return std::string(address);
    std::string shown(address.substr(0, start + colon));
    shown += address.substr(at);
    return shown;
}

Text describe_start(const cli::files::ImportStartArgs& args, std::string_view target) {
    std::string source;
    if (auto given = trim_optional_owned_text(args.source)) {
        source = without_password(*given);
    } else if (auto from = trim_optional_owned_text(args.from)) {
        source = *from;
    } else {
        source = "the connection's start folder";
    }
    std::string schedule;
    if (!args.schedule.patterns.empty()) {
        schedule = fmt::format(" on {} cron pattern(s)", args.schedule.patterns.size());
    }
    return text::format("{} {} from the old host into {}{}.", args.mirror ? Text("Mirror") : Text("Copy"), source,
                        target, schedule);
}

api::StoreHostingFileImportRequestSchedule make_schedule(const std::optional<cli::ScheduleRequest>& parsed) {
    api::StoreHostingFileImportRequestSchedule schedule;
    if (!parsed) return schedule;
    schedule.patterns = parsed->patterns;
    schedule.timezone = parsed->timezone;
    schedule.type = parsed->until ? api::FileImportScheduleType::cron_until : api::FileImportScheduleType::cron;
    if (parsed->until) schedule.untilAt = utc_wire_date_time(*parsed->until);
    return schedule;
}

// Only limits that name a value are sent; a limit switched off by the preset is the
// platform's default anyway.
void apply_limits(api::StoreHostingFileImportRequest& request, const tui::OldHostLimits& limits) {
    using State = tui::LimitSetting<std::uint32_t>::State;
    if (limits.connections) request.connections = *limits.connections;
    if (limits.requestsPerSecond.state == State::Value) request.requestsPerSecond = limits.requestsPerSecond.value;
    if (limits.retryWaitSeconds.state == State::Value) request.retryWaitSeconds = limits.retryWaitSeconds.value;
    if (limits.speedLimit.state == tui::LimitSetting<std::string>::State::Value) {
        request.speedLimit = limits.speedLimit.value;
    }
    // The imports-at-once limit belongs to the old host; a one-off source carries it itself,
    // since the body has no other place for it.
    if (request.oneOff && limits.hostImports) request.oneOff->hostImports = *limits.hostImports;
}

// Wipes the one-off credential once the request has gone, whichever way it went.
class CredentialWipe {
public:
    explicit CredentialWipe(api::StoreHostingFileImportRequest& request) : request_(request) {}
    CredentialWipe(const CredentialWipe&) = delete;
    CredentialWipe& operator=(const CredentialWipe&) = delete;
    ~CredentialWipe() {
        if (request_.oneOff) wipe_secret_text(request_.oneOff->credential);
    }

private:
    api::StoreHostingFileImportRequest& request_;
};

Status start_import(platform::Context& context, const GlobalOptions& globals, const CompanyClient& open,
                    std::string_view environment, const api::StoreHostingFileImportRequest& request) {
    auto created = client::call<operations::HostingFileImportsStore>(open.client, {open.company, environment}, {},
                                                                     &request);
    if (!created) {
        if (auto conflict = read_file_import_conflict(created.error())) return *conflict;
        return render_api_error(created.error(), "the file import");
    }
    const api::HostingFileImportData& job = *created;
    Text text = text::format(
        "Started file import {}. Follow it with `harbrix files import status {} --company {} --environment {} "
        "--wait`.\n{}",
        job.uuid, job.uuid, open.company, environment, render_file_import_state(job));
    Json answer = Json::object();
    answer["kind"] = "file-import-started";
    answer["company"] = open.company;
    answer["import"] = json::to_json_value(job);
    // The import is started: a lost answer says so.
    return print_answer(context, output_mode(globals.json), answer, std::move(text),
                        CarriedOut::Change);
}

}  // namespace
}  // namespace files_import_start

Status run_file_import_start(platform::Context& context, const GlobalOptions& globals,
                             const cli::files::ImportStartArgs& args) {
    using namespace files_import_start;
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    HARBRIX_TRY(const StartValues values, gather_start_values(context, args));
    const std::string& environment = values[kEnvironment];

    Result<WriteGate> gate = decide_write_gate(globals.dry_run, globals.confirm);
    const Text description = describe_start(args, values[kTarget]);
    if (!gate && !args.preview_deletes) return make_unconfirmed_write_failure(description);

    api::StoreHostingFileImportRequest request;
    // A refusal quotes the option as typed; a value from the form comes trimmed.
    HARBRIX_TRY(request.application,
                parse_uuid_value_named(trim_optional_owned_text(args.application) ? *args.application : values[kApplication],
                                            "--application"));
    HARBRIX_TRY(std::optional<cli::ScheduleRequest> schedule, cli::parse_schedule_options(args.schedule));
    request.destinationPath = values[kTarget];
    request.schedule = make_schedule(schedule);
    if (args.mirror) {
        request.mode = api::FileImportMode::mirror;
        request.maxDelete = args.max_delete;
    }

    CredentialWipe wipe(request);
    if (!args.source) {
        HARBRIX_TRY(request.connection, resolve_saved_connection(open.client, open.company, values[kConnection]));
        if (auto from = trim_optional_owned_text(args.from)) request.sourcePath = std::move(*from);
    } else {
        HARBRIX_TRY(OneOffSource source, build_one_off_source(context, args));
        request.oneOff = std::move(source.one_off);
        request.sourcePath = std::move(source.source_path);
    }

    HARBRIX_TRY(tui::OldHostLimits limits, read_old_host_limit_options(args.limits));
    apply_limits(request, limits);
    if (args.without_undo_point) request.withoutUndoPoint = true;

    if (args.preview_deletes) {
        return preview_file_import_deletes(context, globals, open.client, open.company, environment, request,
                                           args.timeout);
    }
    if (*gate == WriteGate::DryRun) {
        request.dryRun = true;
        return run_file_import_dry_run(context, globals, open.client, open.company, environment, request);
    }
    request.dryRun = false;
    return start_import(context, globals, open, environment, request);
}

}  // namespace harbrix
