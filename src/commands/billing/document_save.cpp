#include "commands/billing/document_save.hpp"

#include <fmt/format.h>

#include <cerrno>
#include <variant>

#include "core/failure.hpp"
#include "output/answer.hpp"
#include "output/saved_file.hpp"
#include "output/text.hpp"
#include "platform/atomic_file.hpp"
#include "platform/file_steps.hpp"
#include "platform/private_files.hpp"

namespace harbrix::billing {
namespace billing_document_save {
namespace {

// Ordinary documents, not secrets: what `>` gives, this mode less the umask (or what the
// folder's default access list gives).
constexpr platform::FileMode kDocumentMode = 0666;

std::string os_error_text(int error) { return fmt::format("{} (os error {})", platform::system_error_text(error), error); }

CommandFailure already_there(const std::string& out) {
    return make_unusable_failure(failure_format(
        "{} already exists; pass a path that does not, so a document already saved there is not replaced", out));
}

// The system's words for the failure's error number, with the number; the step's own words
// where it has none.
std::string os_reason(const platform::SaveFailure& failure) {
    return failure.error != 0 ? os_error_text(failure.error) + failure.left : failure.text();
}

CommandFailure not_created(const std::string& out, const platform::SaveFailure& failure) {
    // Where the folder has no nameless files the file is made at the path itself, so an
    // existing path is told at its making.
    if (failure.error == EEXIST) return already_there(out);
    return make_unusable_failure(failure_format("{} could not be created: {}", out, os_reason(failure)));
}

CommandFailure not_written(const std::string& out, const platform::SaveFailure& failure) {
    return make_unusable_failure(failure_format("the document could not be written to {}: {}", out, os_reason(failure)));
}

// The final move failed: refused because something is at the path by now, or because the
// bytes could not be flushed before it, or because the path cannot be made.
CommandFailure not_published(const std::string& out, const platform::SaveFailure& failure) {
    const int error = failure.error;
    if (error == EEXIST) return already_there(out);
    if (error == EIO || error == ENOSPC || error == EDQUOT || error == EFBIG) return not_written(out, failure);
    return not_created(out, failure);
}

}  // namespace
}  // namespace billing_document_save

Result<std::uint64_t> save_download_to_new_file(const std::string& out, const http::Request& request,
                                                const http::DownloadLimits& limits,
                                                const TransferFailureText& transfer_failure) {
    using namespace billing_document_save;
    auto created = platform::AtomicFile::create_unnamed(out, kDocumentMode, platform::NewFileMode::AsCreated);
    if (auto* problem = std::get_if<platform::SaveFailure>(&created)) return not_created(out, *problem);
    auto& file = std::get<platform::AtomicFile>(created);

    auto got = http::download_to_file(request, limits, file);
    if (auto* failure = std::get_if<http::DownloadFailure>(&got)) {
        CommandFailure worded = failure->kind == http::DownloadError::WriteFailed && failure->file_failure
                                    ? not_written(out, *failure->file_failure)
                                    : transfer_failure(*failure);
        if (auto left = file.remove()) {
            worded.append(failure_format("\nThe unfinished download could not be removed: {}", left->text()));
        }
        return worded;
    }
    if (auto problem = file.commit_new()) return not_published(out, *problem);
    return std::get<std::uint64_t>(got);
}

Status print_saved_document(platform::Context& context, const GlobalOptions& globals, const std::string& out,
                            std::uint64_t bytes) {
    // The path goes in as a value: a path holding a line feed shows it as an escape on a terminal.
    return print_read_answer(context, output_mode(globals.json), make_saved_file_answer(out, bytes),
                             format_wrote_bytes_message(bytes, out));
}

}  // namespace harbrix::billing
