// The two zone reads: the managed zone with its record sets, and the zone as a zone file.

#include <fmt/format.h>

#include <string>
#include <utility>

#include "api/client/frame.hpp"
#include "api/operations/dns_writes.hpp"
#include "api/render_error.hpp"
#include "cli/tree/dns.hpp"
#include "commands/common/company_client.hpp"
#include "commands/dns/dns.hpp"
#include "commands/dns/dns_text.hpp"
#include "commands/dns/zone_read.hpp"
#include "json/write_record.hpp"
#include "output/answer.hpp"

namespace harbrix {
namespace dns_zone {
namespace {

// "complete", else the API's own note (even an empty one), else "partial".
std::string coverage_word(const api::DnsExportCoverageData& coverage) {
    // The flag wins over the note: a complete export prints "complete" even if the API also sent a
    // note.
    if (coverage.complete)
        return "complete";
    if (coverage.note)
        return *coverage.note;
    return "partial";
}

}  // namespace
}  // namespace dns_zone

// A failed read ends the command with the failure read_dns_zone has already worded.
Status run_dns_zone(platform::Context& context, const GlobalOptions& globals,
                    const cli::dns::Zone& args) {
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    HARBRIX_TRY(api::DnsZoneData zone, read_dns_zone(open.client, open.company, args.uuid));
    return print_read_answer(context, output_mode(globals.json), json::to_json_value(zone),
                             render_dns_zone(zone));
}

Status run_dns_export(platform::Context& context, const GlobalOptions& globals,
                      const cli::dns::Export& args) {
    using namespace dns_zone;
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    auto exported =
        client::call<operations::DomainsDnsExport>(open.client, {open.company, args.uuid});
    // The error is worded here, naming the domain as typed, and nothing is printed as an answer.
    if (!exported) {
        return render_api_error(exported.error(),
                                failure_format("the zone export for domain {}", args.uuid));
    }
    // A reference into the result, which lives until the function returns, so the zone text is not
    // copied.
    const api::DnsZoneExportData& zone = *exported;
    // With an incomplete coverage, no note, 5 sets and 9 records, the second line reads "coverage:
    // partial  5 set(s), 9 record(s)". A blank line then separates this heading from the zone
    // text, which is printed as received.
    Text text = text::format("{}  ({}, generation {})\n  coverage: {}  {} set(s), {} record(s)\n\n{}",
                                   zone.filename, zone.format, zone.generation,
                                   coverage_word(zone.coverage), zone.coverage.recordSetCount,
                                   zone.coverage.recordCount, zone.zoneText);
    // The JSON form is the whole export answer, without the heading built above.
    return print_read_answer(context, output_mode(globals.json), json::to_json_value(zone),
                             std::move(text));
}

}  // namespace harbrix
