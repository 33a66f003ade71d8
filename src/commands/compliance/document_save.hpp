#pragma once
// Saving a generated compliance document or evidence archive to the file the user names.

#include <optional>
#include <string>
#include <string_view>

#include "core/result.hpp"
#include "model/compliance/records.hpp"

namespace harbrix {
namespace platform {
class OutputStream;
}

// The option's value when it was given and is not empty; else the Unusable failure
// "{option} is required.".
Result<std::string> require_option_text(const std::optional<std::string>& value, std::string_view option);

// Writes the document's bytes to `out`: Base64-decoded when `encoding` is exactly "base64",
// the text of `content` as it is otherwise. The bytes go to a temporary sibling that is renamed
// over `out` (replacing a file there) only once all of them are written, so a failure leaves
// neither a part-written file nor a changed one. Fails with "{} is required." for a missing or
// empty `out`, "the document is not valid base64: {}" before any file is touched, and "Could not
// write the export file [{out}]." when the file cannot be written. A file of the save's own that
// stays beside the saved one is named on `notes`.
Status save_compliance_document(const std::optional<std::string>& out, const api::ComplianceDocumentData& document,
                                platform::OutputStream& notes);

}  // namespace harbrix
