#pragma once
// How recording reviewed record sets (an import or a template apply) prints its outcome. The
// zone writes put the zone's answer value (the zone record as written) in theirs.

#include <string>

#include "core/result.hpp"
#include "model/domains/dns.hpp"
#include "model/domains/dns_templates.hpp"
#include "output/answer.hpp"
#include "write/outcome.hpp"

namespace harbrix {

// "Recorded 2 reviewed set(s) at generation 8; the apply pass is queued. This is desired state,
// not an observed completion."
Text render_dns_import_apply_sentence(const api::DnsImportApplyData& apply);

Status print_dns_import_apply_write_outcome(platform::Context& context, OutputMode mode,
                                            WriteOutcome<api::DnsImportApplyData> outcome);

// A write that answers with the zone: its text and JSON form as `dns zone` prints them.
Status print_dns_zone_write_outcome(platform::Context& context, OutputMode mode,
                                    const WriteOutcome<api::DnsZoneData>& outcome);

// A write that answers with a template: its text and JSON form as `dns template show` prints them.
Status print_dns_template_write_outcome(platform::Context& context, OutputMode mode,
                                        const WriteOutcome<api::DnsZoneTemplateData>& outcome);

}  // namespace harbrix
