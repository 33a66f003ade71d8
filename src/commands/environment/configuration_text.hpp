#pragma once
// The configuration family's answers as text, and the printer of a configuration write's
// outcome: the page (what `configuration show` prints), the review summary that a save or an
// apply asks the user to confirm, and a preview's full text.

#include <string>

#include "core/result.hpp"
#include "model/hosting/configuration.hpp"
#include "model/hosting/environment.hpp"
#include "output/answer.hpp"
#include "output/text.hpp"
#include "write/outcome.hpp"

namespace harbrix {

// Lines joined by "\n", none after the last.
Text render_configuration_page(const api::HostingConfigurationPageData& page);

// The outcome of a configuration write. With `environment` (the environment read after an
// apply was followed) the JSON gains `readiness` last and the text the environment's status
// block, with the status message when it has one.
Status print_configuration_write_outcome(platform::Context& context, OutputMode mode,
                                         const WriteOutcome<api::HostingConfigurationPageData>& outcome,
                                         const api::HostingEnvironmentData* environment);
// The same, the description laid out of its own lines with the values the API gave in them.
Status print_configuration_write_outcome(platform::Context& context, OutputMode mode,
                                         const WriteOutcome<api::HostingConfigurationPageData>& outcome,
                                         const api::HostingEnvironmentData* environment, const Text& description);

// The summary a save (apply false) or an apply asks to confirm: an optional target line, then
// "{Save|Apply} the reviewed configuration at generation {n}:", the change and the verdict: the
// write's description, which the gate and --json take as a pipe gets it.
Text render_configuration_review(const api::HostingConfigurationPreviewData& preview, bool apply);

// The text of `configuration preview`.
Text render_configuration_preview(
const api::HostingConfigurationPreviewData& preview);

}  // namespace harbrix
