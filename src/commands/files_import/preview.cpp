#include "commands/files_import/preview.hpp"

#include <fmt/format.h>

#include <utility>
#include <variant>

#include "api/client/frame.hpp"
#include "api/operations/file_imports.hpp"
#include "api/render_error.hpp"
#include "commands/files_import/follow.hpp"
#include "commands/files_import/text.hpp"
#include "commands/provider_connections/request.hpp"
#include "core/secret_text.hpp"
#include "output/answer.hpp"

namespace harbrix {
namespace files_import_preview {
namespace {

using api::FileImportMode;

Text mirror_lines(const api::HostingFileImportPreviewData& preview) {
    Text keeps;
    if (preview.keepsRecoveryFolder) {
        keeps = "every deleted or replaced file is kept in a dated recovery folder beside the files, outside the web "
                "root";
    } else if (preview.undoPoint) {
        keeps = "the undo point taken first puts deleted files back (files import undo)";
    } else {
        keeps = "nothing keeps deleted files: there is no undo point and no recovery folder";
    }
    return text::format("\n  mirror: also deletes files missing on the old host, at most {} a run\n  {}",
                        preview.maxDelete.value_or(0), keeps);
}

template <class T>
json::Tristate<T> tristate_of(const std::optional<T>& value) {
    if (value) return *value;
    return json::Tristate<T>();
}

}  // namespace
}  // namespace files_import_preview

CommandFailure make_file_import_conflict_failure(const api::HostingFileImportConflictData& conflict) {
    return make_refused_failure(failure_format("an import is already running into {}: {}",
                                            conflict.runningDestinationPath, conflict.runningImport));
}

Text render_file_import_preview(const api::HostingFileImportPreviewData& preview) {
    using namespace files_import_preview;
    const api::HostingFileImportLimitsData& limits = preview.limits;
    const std::string requests = limits.requestsPerSecond ? std::to_string(*limits.requestsPerSecond) : "off";
    return text::format(
        "Would {} {} {}:{} {} into {}.\n  limits: {} at once, speed {}, requests a second {}, retry wait {}s\n  {}: "
        "{}{}{}\nNothing was recorded (--dry-run). Pass --confirm to start it.",
        preview.mode == FileImportMode::mirror ? "mirror" : "copy", json::wire_word(preview.sourceKind),
        preview.sourceHost, preview.sourcePort, preview.sourcePath.empty() ? "(start folder)" : preview.sourcePath,
        preview.destinationPath, limits.connections, limits.speedLimit.value_or("off"), requests,
        limits.retryWaitSeconds, preview.undoPoint ? "an undo point is taken first" : "no undo point",
        preview.undoPointNote, preview.mode == FileImportMode::mirror ? mirror_lines(preview) : Text(),
        render_file_import_schedule(preview.schedule));
}

Status run_file_import_dry_run(platform::Context& context, const GlobalOptions& globals, const ApiClient& client,
                               std::string_view company, std::string_view environment,
                               const api::StoreHostingFileImportRequest& request) {
    auto preview = client::call<operations::HostingFileImportsStoreDryRun>(client, {company, environment}, {}, &request);
    if (!preview) return render_api_error(preview.error(), "the file import preview");
    Json answer = Json::object();
    answer["kind"] = "file-import-preview";
    answer["preview"] = json::to_json_value(*preview);
    return print_read_answer(context, output_mode(globals.json), answer, render_file_import_preview(*preview));
}

api::PreviewHostingFileImportDeletesRequest derive_delete_preview_request(
    const api::StoreHostingFileImportRequest& request) {
    using namespace files_import_preview;
    api::PreviewHostingFileImportDeletesRequest preview;
    preview.application = request.application;
    preview.connection = request.connection;
    preview.connections = request.connections;
    preview.destinationPath = request.destinationPath;
    preview.maxDelete = tristate_of(request.maxDelete);
    if (request.oneOff) {
        const api::StoreHostingFileImportRequestOneOff& given = *request.oneOff;
        api::PreviewHostingFileImportDeletesRequestOneOff& one_off = preview.oneOff.emplace();
        one_off.certificateHost = tristate_of(given.certificateHost);
        one_off.connections = given.connections;
        one_off.credential = given.credential;
        one_off.credentialType = given.credentialType;
        one_off.host = given.host;
        one_off.hostImports = given.hostImports;
        one_off.kind = given.kind;
        one_off.port = given.port;
        one_off.requestsPerSecond = tristate_of(given.requestsPerSecond);
        one_off.retryWaitSeconds = tristate_of(given.retryWaitSeconds);
        one_off.speedLimit = tristate_of(given.speedLimit);
        one_off.startPath = tristate_of(given.startPath);
        one_off.username = given.username;
    }
    preview.requestsPerSecond = tristate_of(request.requestsPerSecond);
    preview.retryWaitSeconds = tristate_of(request.retryWaitSeconds);
    if (request.sourcePath) {
        preview.sourcePath = *request.sourcePath;
    } else {
        preview.sourcePath = json::Tristate<std::string>::null();
    }
    preview.speedLimit = tristate_of(request.speedLimit);
    return preview;
}

Status preview_file_import_deletes(platform::Context& context, const GlobalOptions& globals, const ApiClient& client,
                                   std::string_view company, std::string_view environment,
                                   const api::StoreHostingFileImportRequest& request,
                                   std::uint64_t timeout_seconds) {
    if (globals.dry_run) return make_unusable_failure("--preview-deletes is its own check; drop --dry-run.");
    api::PreviewHostingFileImportDeletesRequest body = derive_delete_preview_request(request);
    auto started = client::call<operations::HostingFileImportsPreviewDeletes>(client, {company, environment}, {}, &body);
    if (body.oneOff && body.oneOff->credential.has_value()) wipe_secret_text(body.oneOff->credential.value());
    if (!started) {
        if (auto conflict = read_file_import_conflict(started.error())) return *conflict;
        return render_api_error(started.error(), "the delete preview");
    }
    HARBRIX_TRY(api::HostingFileImportData finished, run_file_import_status(context, client, company, environment,
                                                                            std::move(*started), timeout_seconds));
    return print_file_import_answer(context, output_mode(globals.json), finished);
}

}  // namespace harbrix
