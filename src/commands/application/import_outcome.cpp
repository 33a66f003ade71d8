#include "commands/application/import_outcome.hpp"

#include "commands/application/record_text.hpp"
#include "json/write_record.hpp"

namespace harbrix {

Status print_application_import_write_outcome(platform::Context& context, OutputMode mode,
                                              const WriteOutcome<api::HostingApplicationImportData>& outcome) {
    return print_kind_tagged_write_outcome(context, mode, "import-write", outcome,
                                           json::to_json_value<api::HostingApplicationImportData>,
                                           render_application_import);
}

}  // namespace harbrix
