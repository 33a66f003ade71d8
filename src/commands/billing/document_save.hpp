#pragma once
// Saving a downloaded billing document (an accountant's export pack, an invoice or credit-note
// PDF) to the file the user named. A download never replaces anything: the body streams into a
// new temporary sibling of the path, and only a complete body is then given the path, by a move
// that refuses whatever exists there by then. Every failure removes the temporary, so neither a
// partial document nor a clobbered one is ever left behind.

#include <cstdint>
#include <functional>
#include <string>

#include "core/global_options.hpp"
#include "core/result.hpp"
#include "http/download.hpp"
#include "platform/io.hpp"

namespace harbrix::billing {

// Words a transfer's own failure (no answer, a refused status, a body that broke off or grew
// past its cap) in the caller's sentences. Failures of the file are worded here.
using TransferFailureText = std::function<CommandFailure(const http::DownloadFailure&)>;

// Streams the answer to `request` into the file `out` (the path as typed) and returns the
// number of bytes saved. The path is only judged once the whole body has arrived:
// "{out} already exists; pass a path that does not, so a document already saved there is not
// replaced", "{out} could not be created: {cause}", "the document could not be written to
// {out}: {cause}", each cause being the system's words and "(os error N)".
Result<std::uint64_t> save_download_to_new_file(const std::string& out, const http::Request& request,
                                                const http::DownloadLimits& limits,
                                                const TransferFailureText& transfer_failure);

// "Wrote {bytes} bytes to {out}." or {"kind": "saved", "path": out, "bytes": bytes}.
Status print_saved_document(platform::Context& context, const GlobalOptions& globals, const std::string& out,
                            std::uint64_t bytes);

}  // namespace harbrix::billing
