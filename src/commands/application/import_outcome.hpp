#pragma once
// How the application import writes end: the staged import as the platform answered it,
// tagged "import-write" under --json.

#include "core/result.hpp"
#include "model/shared/application_import.hpp"
#include "output/answer.hpp"
#include "write/outcome.hpp"

namespace harbrix {

Status print_application_import_write_outcome(platform::Context& context, OutputMode mode,
                                              const WriteOutcome<api::HostingApplicationImportData>& outcome);

}  // namespace harbrix
