/*
 * Prints the outcomes of the DNS writes by handing print_write_outcome two functions, one that
 * turns the answer into JSON and one that turns it into text. The write commands call in from the
 * print step of their gated write. Zones and templates use renderers declared elsewhere, while a
 * reviewed apply gets its own sentence here.
 */
#include "commands/dns/write_outcomes.hpp"

#include <fmt/format.h>

#include "commands/dns/dns_text.hpp"
#include "json/write_record.hpp"

namespace harbrix {

Text render_dns_import_apply_sentence(const api::DnsImportApplyData& apply) {
    return text::format(
        "Recorded {} reviewed set(s) at generation {}; {}. This is desired state, not an observed "
        "completion.",
        apply.recordSets.size(), apply.generation,
        apply.queued ? "the apply pass is queued" : "no apply pass was queued");
}

Status print_dns_import_apply_write_outcome(platform::Context& context, OutputMode mode,
                                            WriteOutcome<api::DnsImportApplyData> outcome) {
    // The type argument is spelled out because a function template passed as a value has no call
    // to deduce it from.
    return print_write_outcome(context, mode, outcome, json::to_json_value<api::DnsImportApplyData>,
                               render_dns_import_apply_sentence);
}

Status print_dns_zone_write_outcome(platform::Context& context, OutputMode mode,
                                    const WriteOutcome<api::DnsZoneData>& outcome) {
    return print_write_outcome(context, mode, outcome, json::to_json_value<api::DnsZoneData>, render_dns_zone);
}

Status print_dns_template_write_outcome(platform::Context& context, OutputMode mode,
                                        const WriteOutcome<api::DnsZoneTemplateData>& outcome) {
    return print_write_outcome(context, mode, outcome, json::to_json_value<api::DnsZoneTemplateData>,
                               render_dns_zone_template);
}

}  // namespace harbrix
