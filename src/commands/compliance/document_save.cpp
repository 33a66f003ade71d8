#include "commands/compliance/document_save.hpp"

#include <fmt/format.h>

#include <utility>
#include <variant>

#include "core/base64.hpp"
#include "output/saved_file.hpp"
#include "output/text.hpp"
#include "platform/atomic_file.hpp"
#include "platform/io.hpp"

namespace harbrix {

Result<std::string> require_option_text(const std::optional<std::string>& value, std::string_view option) {
    if (!value || value->empty()) return make_unusable_failure(failure_format("{} is required.", option));
    return *value;
}

Status save_compliance_document(const std::optional<std::string>& out, const api::ComplianceDocumentData& document,
                                platform::OutputStream& notes) {
    HARBRIX_TRY(std::string path, require_option_text(out, "--out"));
    std::string decoded;
    std::string_view bytes = document.content;
    if (document.encoding == "base64") {
        std::string reason;
        auto plain = decode_base64_padded(document.content, &reason);
        if (!plain) return make_unusable_failure(failure_format("the document is not valid base64: {}", reason));
        decoded = std::move(*plain);
        bytes = decoded;
    }
    // An ordinary document, not a secret: the mode a new file gets; a file already there keeps
    // its own, and its owner and links, as it would when opened and truncated.
    platform::SaveProblem left_beside;
    auto problem = platform::save_file_atomically(path, bytes, 0666, platform::Existing::Truncate, &left_beside);
    if (problem) {
        // A file not left as it was says what it holds.
        return make_unusable_failure(failure_format("Could not write the export file [{}].{}", path,
                                                    problem->left_after(true)));
    }
    if (left_beside) show_text(notes, export_left_beside_note(path, *left_beside));
    return {};
}

}  // namespace harbrix
