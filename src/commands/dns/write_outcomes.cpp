#include "commands/dns/write_outcomes.hpp"

#include <fmt/format.h>

#include "json/write_record.hpp"

namespace harbrix {

Json dns_import_apply_result_json(const api::DnsImportApplyData& apply) {
    return json::to_json_value(apply);
}

std::string render_dns_import_apply_sentence(const api::DnsImportApplyData& apply) {
    return fmt::format(
        "Recorded {} reviewed set(s) at generation {}; {}. This is desired state, not an observed "
        "completion.",
        apply.recordSets.size(), apply.generation,
        apply.queued ? "the apply pass is queued" : "no apply pass was queued");
}

Status print_dns_import_apply_write_outcome(platform::Context& context, OutputMode mode,
                                            WriteOutcome<api::DnsImportApplyData> outcome) {
    return print_write_outcome(context, mode, outcome, dns_import_apply_result_json,
                               render_dns_import_apply_sentence);
}

}  // namespace harbrix
