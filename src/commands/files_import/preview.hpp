#pragma once
// The two roads of `files import start` that record no import of the user's: the dry run,
// which the platform answers with what the import would do, and the mirror delete preview, an
// import of its own that is followed until it ends and then lists what a mirror would delete.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "api/client/api_client.hpp"
#include "api/client/call_error.hpp"
#include "core/global_options.hpp"
#include "core/result.hpp"
#include "model/files/file_import.hpp"
#include "model/files/file_import_request.hpp"
#include "output/text.hpp"
#include "platform/io.hpp"

namespace harbrix {

Text render_file_import_preview(const api::HostingFileImportPreviewData& preview);

// Sends the start request with `dryRun` true and prints the preview.
Status run_file_import_dry_run(platform::Context& context, const GlobalOptions& globals, const ApiClient& client,
                               std::string_view company, std::string_view environment,
                               const api::StoreHostingFileImportRequest& request);

// The delete preview's body: the start request's old host, paths and limits, without its
// schedule, mode, undo point choice or dry-run flag.
api::PreviewHostingFileImportDeletesRequest derive_delete_preview_request(
    const api::StoreHostingFileImportRequest& request);

// Asks for the preview, follows it for `timeout_seconds`, prints the finished import, and
// fails after it when the preview ended badly.
Status preview_file_import_deletes(platform::Context& context, const GlobalOptions& globals, const ApiClient& client,
                                   std::string_view company, std::string_view environment,
                                   const api::StoreHostingFileImportRequest& request,
                                   std::uint64_t timeout_seconds);

// "an import is already running into {folder}: {import}" (exit 1) from a 409 conflict body.
CommandFailure make_file_import_conflict_failure(const api::HostingFileImportConflictData& conflict);

// The conflict failure when a start or a delete preview was answered 409 with a readable body.
template <class TypedError>
std::optional<CommandFailure> read_file_import_conflict(const ApiCallError<TypedError>& error) {
    const Answered* answered = error.answered();
    if (answered == nullptr || answered->status != 409 || !error.typed_error) return std::nullopt;
    if (const auto* conflict = std::get_if<api::HostingFileImportConflictData>(&*error.typed_error)) {
        return make_file_import_conflict_failure(*conflict);
    }
    return std::nullopt;
}

}  // namespace harbrix
