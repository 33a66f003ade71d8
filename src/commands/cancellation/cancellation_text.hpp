#pragma once
// A cancellation as the user reads it: a short report of its state, the platform's review of
// what deletion affects and what this account may do next; under --json the whole record.

#include <string>

#include "core/result.hpp"
#include "model/hosting/cancellation.hpp"
#include "output/answer.hpp"
#include "output/text.hpp"
#include "write/outcome.hpp"

namespace harbrix {

// Lines joined by line feeds, none after the last. Texts, dates and identifiers are shown as
// the API sent them.
Text render_cancellation(const api::HostingCancellationData& cancellation);

// The plain envelope with the cancellation as `result`; the text of a send is the description
// followed by the cancellation's text.
Status print_cancellation_write_outcome(platform::Context& context, OutputMode mode,
                                        const WriteOutcome<api::HostingCancellationData>& outcome);

}  // namespace harbrix
