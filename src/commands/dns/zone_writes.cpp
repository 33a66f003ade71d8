// The zone writes: publishing a name's zone and handing it back, the signing mode, and the
// replacement or removal of one record set. All but publication are made against the zone's
// generation, read only when the write is sent and immediately before it, so that a change
// made meanwhile by someone else is refused by the API instead of overwritten.

#include <fmt/format.h>

#include <string>
#include <utility>

#include "api/client/frame.hpp"
#include "api/operations/dns_writes.hpp"
#include "api/render_error.hpp"
#include "cli/tree/dns.hpp"
#include "commands/common/company_client.hpp"
#include "commands/dns/dns.hpp"
#include "commands/dns/input_files.hpp"
#include "commands/dns/record_types.hpp"
#include "commands/dns/write_outcomes.hpp"
#include "commands/dns/zone_read.hpp"
#include "core/strings.hpp"
#include "core/utf8.hpp"
#include "json/write_record.hpp"
#include "write/gated_write.hpp"

namespace harbrix {
namespace dns_zone_writes {
namespace {

// The comma depends on whether any text has been gathered yet: "ns1" and "ns2" give "ns1, ns2",
// and an empty list gives an empty string.
std::string join(const std::vector<std::string>& texts) {
    std::string joined;
    for (const auto& text : texts) {
        if (!joined.empty())
            joined += ", ";
        joined += text;
    }
    return joined;
}

// Shared by the replacement and the removal of a set, so a refusal of either is worded alike.
FailureMessage record_sets_phrase(std::string_view domain) {
    return failure_format("the record sets of domain {}", domain);
}

}  // namespace
}  // namespace dns_zone_writes

Status run_dns_enable(platform::Context& context, const GlobalOptions& globals,
                      const cli::dns::Enable& args) {
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    return run_gated_write(
        context, globals, "Publish this name's zone in managed DNS.",
        [&]() -> Result<api::DnsZoneData> {
            // The company and domain in the path are all this request carries; it has no body and
            // so no generation to read first.
            auto zone =
                client::call<operations::DomainsDnsStore>(open.client, {open.company, args.uuid});
            if (!zone) {
                return render_api_error(
                    zone.error(), failure_format("publishing the zone for domain {}", args.uuid));
            }
            return std::move(*zone);
        },
        [&](const WriteOutcome<api::DnsZoneData>& outcome) {
            return print_dns_zone_write_outcome(context, output_mode(globals.json), outcome);
        });
}

// The answer to a hand-back is not a zone but a record of its own with the nameservers, so it is
// printed with its own pair of functions instead of print_dns_zone_write_outcome.
Status run_dns_handover(platform::Context& context, const GlobalOptions& globals,
                        const cli::dns::Handover& args) {
    using namespace dns_zone_writes;
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    return run_gated_write(
        context, globals,
        "Hand this name's zone back out of managed DNS.\n"
        "  Address records published here stop being published; the name and its applications "
        "stay.",
        [&]() -> Result<api::DnsZoneHandoverData> {
            // If the zone cannot be read, the lambda returns that failure here and the hand-back
            // is not sent. The other writes that carry a generation begin the same way.
            HARBRIX_TRY(std::int64_t generation,
                        read_zone_before_write(open.client, open.company, args.uuid));
            // The fields are filled by position, the flag first and the generation second: a zone
            // whose desired generation is 12 gives {true, 12}.
            const api::HandoverDnsZoneRequest body{true, generation};
            auto handed = client::call<operations::DomainsDnsHandover>(
                open.client, {open.company, args.uuid}, {}, &body);
            if (!handed)
                return render_api_error(handed.error(),
                                        failure_format("handing domain {} back", args.uuid));
            return std::move(*handed);
        },
        [&](const WriteOutcome<api::DnsZoneHandoverData>& outcome) {
            return print_write_outcome(
                context, output_mode(globals.json), outcome,
                [](const api::DnsZoneHandoverData& handover) { return json::to_json_value(handover); },
                [](const api::DnsZoneHandoverData& handover) {
                    // An empty nameserver list leaves nothing after "Nameservers:".
                    return text::format("Zone {} is no longer published here. Nameservers: {}", handover.uuid,
                                        join(handover.nameservers));
                });
        });
}

Status run_dns_dnssec(platform::Context& context, const GlobalOptions& globals,
                      const cli::dns::Dnssec& args) {
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    // This one comparison settles both the paragraph shown and the word sent, so the two agree.
    // Anything but exactly "signed" takes the unsigned branch.
    const bool signed_mode = args.mode == "signed";
    const char* paragraph = signed_mode ? "  DNSSEC signing is added; resolvers that fail "
                                          "validation will not answer until DS records match."
                                        : "  DNSSEC signing is removed; the DS record in the "
                                          "parent zone has to be removed too.";
    return run_gated_write(
        context, globals,
        text::format("Set the zone's signing mode to {}.\n{}", args.mode, paragraph),
        [&]() -> Result<api::DnsZoneData> {
            HARBRIX_TRY(std::int64_t generation,
                        read_zone_before_write(open.client, open.company, args.uuid));
            // The body uses one of two fixed words rather than the argument as typed, so no third
            // word can be sent.
            const api::SetDnssecModeRequest body{true, generation,
                                                 signed_mode ? "signed" : "unsigned"};
            auto zone = client::call<operations::DomainsDnsDnssec>(
                open.client, {open.company, args.uuid}, {}, &body);
            if (!zone) {
                return render_api_error(zone.error(),
                                        failure_format("the signing mode of domain {}", args.uuid));
            }
            return std::move(*zone);
        },
        [&](const WriteOutcome<api::DnsZoneData>& outcome) {
            return print_dns_zone_write_outcome(context, output_mode(globals.json), outcome);
        });
}

// The file is read, parsed and checked before the gated write. The send step reuses the parsed set
// and does not read the file again, so what is described is what is sent.
Status run_dns_record_set(platform::Context& context, const GlobalOptions& globals,
                          const cli::dns::record::Set& args) {
    using namespace dns_zone_writes;
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    HARBRIX_TRY(std::string text, read_dns_input_file(args.file));
    // One set has the same item type here as in a template's list, which is why
    // check_record_set_item serves both.
    auto set = api::parse_preview_dns_import_request_record_sets_item(text);
    if (!set) {
        return make_unusable_failure(
            failure_format("the record set file [{}] is not one record set: {}", args.file,
                        set.failure().typed_message()));
    }
    // The label names the file for the check; a set that fails it ends the command before a write
    // is described.
    HARBRIX_CHECK(check_record_set_item(*set, fmt::format("the record set file [{}]", args.file)));

    Text description = text::format(
        "Replace the {} set \"{}\" (ttl {}) with:", dns_record_type_upper_word(set->recordType),
        set->relativeName, set->ttlSeconds);
    // Every value is listed because the write replaces the set as a whole. A set with two values
    // gives the heading and two indented lines.
    for (const auto& value : set->values)
        description += text::format("\n  {}", value);

    return run_gated_write(
        context, globals, std::move(description),
        [&]() -> Result<api::DnsZoneData> {
            HARBRIX_TRY(std::int64_t generation,
                        read_zone_before_write(open.client, open.company, args.uuid));
            // Filled by position: generation, type, relative name, TTL, values. The generation is
            // fresh from the zone, the rest comes from the file.
            const api::ReplaceDnsRecordSetRequest body{
                generation, set->recordType, set->relativeName, set->ttlSeconds, set->values};
            auto zone = client::call<operations::DomainsDnsRecords>(
                open.client, {open.company, args.uuid}, {}, &body);
            if (!zone)
                return render_api_error(zone.error(), record_sets_phrase(args.uuid));
            // The answer is the zone, not just the changed set, so the command prints it as the
            // other zone writes do.
            return std::move(*zone);
        },
        [&](const WriteOutcome<api::DnsZoneData>& outcome) {
            return print_dns_zone_write_outcome(context, output_mode(globals.json), outcome);
        });
}

Status run_dns_record_remove(platform::Context& context, const GlobalOptions& globals,
                             const cli::dns::record::Remove& args) {
    using namespace dns_zone_writes;
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    // The type is trimmed and lowercased before it is parsed, so " MX " is read as "mx". The
    // failure below quotes the argument as it was typed.
    auto type = api::parse_dns_record_type_value(
        json::Json(ascii_lowercase(utf8::trim_white_space(args.record_type))));
    // The accepted words are written out by hand in this message, so a change to the types the
    // parser takes has to be made here too.
    if (!type) {
        return make_unusable_failure(failure_format(
            "--type must be one of a, aaaa, cname, mx, txt, srv, caa, ns, ptr, ds (got \"{}\").",
            args.record_type));
    }
    // The description uses the upper-case word for the type, while the request uses the wire word;
    // both come from the one parsed type. The name is shown and sent as typed.
    return run_gated_write(
        context, globals,
        text::format("Remove the {} set \"{}\".", dns_record_type_upper_word(*type), args.name),
        [&]() -> Result<api::DnsZoneData> {
            HARBRIX_TRY(std::int64_t generation,
                        read_zone_before_write(open.client, open.company, args.uuid));
            // This removal has no body. The name, type and generation go in the third group of
            // arguments, which the other writes here leave empty or omit, and their order in the
            // braces matters.
            auto zone = client::call<operations::DomainsDnsRecordsDestroy>(
                open.client, {open.company, args.uuid},
                {args.name, json::wire_word(*type), generation});
            if (!zone)
                return render_api_error(zone.error(), record_sets_phrase(args.uuid));
            return std::move(*zone);
        },
        [&](const WriteOutcome<api::DnsZoneData>& outcome) {
            return print_dns_zone_write_outcome(context, output_mode(globals.json), outcome);
        });
}

}  // namespace harbrix
