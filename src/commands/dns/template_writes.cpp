// Deleting a template, recording one from a file, and copying one from a zone. The bodies are
// assembled as JSON values and pass through the request readers, so what is sent is exactly what
// those readers accept.

#include <fmt/format.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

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
#include "core/optional_text.hpp"
#include "core/utf8.hpp"
#include "json/record.hpp"
#include "output/answer.hpp"
#include "output/terminal_text.hpp"
#include "write/gated_write.hpp"

namespace harbrix {
namespace dns_template_writes {
namespace {

// Names an existing template in a failure, for the delete and the update. A create has no uuid yet
// and uses a fixed phrase instead.
FailureMessage template_phrase(std::string_view uuid) {
    return failure_format("dns template {}", uuid);
}

// A template file after its checks: the trimmed name, the description as written, and at least
// one set, each named, with a TTL of at least 1 and a value.
struct CheckedTemplate {
    std::string name;
    // Empty when the file gives no description; checked_template_json then writes it as null.
    std::optional<std::string> description;
    std::vector<api::PreviewDnsImportRequestRecordSetsItem> recordSets;
};

// The checks run in order (read, parse, name, list, each set) and the first failure ends them.
// run_dns_template_save calls this before its gated write, so an unusable file stops the command
// before a write is described or sent.
Result<CheckedTemplate> read_template_file(std::string_view path) {
    HARBRIX_TRY(std::string text, read_dns_input_file(path));
    auto document = api::parse_template_document(text);
    if (!document) {
        return make_unusable_failure(failure_format("the template file [{}] is not one template: {}",
                                                 path, document.failure().typed_message()));
    }
    CheckedTemplate checked;
    // A missing name becomes "" and a name of blanks trims to "", so the one test below catches
    // both; "  web  " becomes "web". The trimmed text is copied within the same expression because
    // value_or returns a temporary.
    checked.name = std::string(utf8::trim_white_space(document->name.value_or("")));
    if (checked.name.empty()) {
        return make_unusable_failure(
            failure_format("The template file [{}] needs a \"name\" string.", path));
    }
    // A missing list and an empty one are refused alike. The presence test has to come first,
    // since the second test dereferences the list.
    if (!document->recordSets || document->recordSets->empty()) {
        return make_unusable_failure(
            failure_format("The template file [{}] needs a non-empty \"recordSets\" list.", path));
    }
    const std::string label = fmt::format("the template file [{}]", path);
    // The loop stops at the first set that fails: with three sets of which the second is bad, the
    // third is not looked at. The label tells the check which file the set came from.
    for (const auto& set : *document->recordSets)
        HARBRIX_CHECK(check_record_set_item(set, label));
    // The document's parts are moved out only now, because the loop above still reads its sets.
    checked.description = std::move(document->description);
    checked.recordSets = std::move(*document->recordSets);
    return checked;
}

// Builds the one JSON value that serves both the create and the update. Sets keep their order from
// the file.
Json checked_template_json(const CheckedTemplate& checked) {
    Json value = Json::object();
    // The key is written even without a description, as null. run_dns_template_from_zone differs
    // here: it leaves the key out.
    value["description"] = checked.description ? Json(*checked.description) : Json(nullptr);
    value["name"] = checked.name;
    Json sets = Json::array();
    for (const auto& set : checked.recordSets) {
        Json item = Json::object();
        item["recordType"] = json::wire_word(set.recordType);
        item["relativeName"] = set.relativeName;
        item["ttlSeconds"] = set.ttlSeconds;
        item["values"] = set.values;
        sets.push_back(std::move(item));
    }
    value["recordSets"] = std::move(sets);
    return value;
}

// The optional uuid picks the request: present, the template with that uuid is updated; absent, a
// new one is stored. Nothing is moved out of the checked template, so it stays intact for the
// caller.
Result<api::DnsZoneTemplateData> send_template(const CompanyClient& open,
                                               const std::optional<std::string>& uuid,
                                               const CheckedTemplate& checked) {
    const Json value = checked_template_json(checked);
    if (uuid) {
        // The update and the create have separate readers and request types although the JSON is
        // the same. A body the reader refuses becomes a failure here, before any call is made.
        auto body = api::convert_value_to_update_dns_zone_template_request(value);
        if (!body)
            return make_unusable_failure("the template could not be sent: " +
                                         body.failure().typed_message());
        auto saved = client::call<operations::DnsTemplatesUpdate>(
            open.client, {open.company, *uuid}, {}, &*body);
        if (!saved)
            return render_api_error(saved.error(), template_phrase(*uuid));
        return std::move(*saved);
    }
    auto body = api::convert_value_to_store_dns_zone_template_request(value);
    if (!body)
        return make_unusable_failure("the template could not be sent: " + body.failure().typed_message());
    auto saved =
        client::call<operations::DnsTemplatesStore>(open.client, {open.company}, {}, &*body);
    // There is no uuid to name when a create fails, hence the fixed phrase.
    if (!saved)
        return render_api_error(saved.error(), "the new dns template");
    return std::move(*saved);
}

}  // namespace
}  // namespace dns_template_writes

Status run_dns_template_delete(platform::Context& context, const GlobalOptions& globals,
                               const cli::dns::templates::Delete& args) {
    using namespace dns_template_writes;
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    // Both callbacks capture by reference (the client, the arguments, the context), so they have
    // to run before this function returns.
    return run_gated_write(
        context, globals, text::format("Delete template {}.", args.template_),
        [&]() -> Result<api::MessageData> {
            auto deleted = client::call<operations::DnsTemplatesDestroy>(
                open.client, {open.company, args.template_});
            if (!deleted)
                return render_api_error(deleted.error(), template_phrase(args.template_));
            return std::move(*deleted);
        },
        [&](const WriteOutcome<api::MessageData>& outcome) {
            // The API answers a delete with a message and no template, so this write does not go
            // through print_dns_template_write_outcome. The text form is that message alone.
            return print_write_outcome(
                context, output_mode(globals.json), outcome,
                [](const api::MessageData& answer) {
                    return write_message_data_json(answer.message);
                },
                [](const api::MessageData& answer) { return Text::value(answer.message); });
        });
}

Status run_dns_template_save(platform::Context& context, const GlobalOptions& globals,
                             const cli::dns::templates::Save& args) {
    using namespace dns_template_writes;
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    // The file is read once. The description and the request are both made from this checked copy,
    // so an edit to the file after this point changes neither.
    HARBRIX_TRY(CheckedTemplate checked, read_template_file(args.file));
    // The wording depends on the same optional that send_template tests, so the text says
    // "Replace" exactly when an update is sent.
    const Text action = args.template_ ? text::format("Replace template {}", *args.template_)
                                       : Text("Create a template");
    // For a file named "web" with two sets and no template given, this reads: Create a template
    // "web" with 2 record set(s).
    Text description = text::format("{} \"{}\" with {} record set(s).", action, checked.name,
                                    checked.recordSets.size());
    for (const auto& set : checked.recordSets) {
        // A line shows the type, name and TTL of a set; its values are sent but are not listed
        // here.
        auto [type, name, ttl] = record_set_line_fields(set);
        description += format_record_set_line(type, name, ttl);
    }
    return run_gated_write(
        context, globals, std::move(description),
        [&]() { return send_template(open, args.template_, checked); },
        [&](const WriteOutcome<api::DnsZoneTemplateData>& outcome) {
            return print_dns_template_write_outcome(context, output_mode(globals.json), outcome);
        });
}

// The zone is read before the gated write, both to describe the copy and to collect the keys of
// its sets. The request then carries the type and relative name of each key and the source domain,
// not the TTLs or values.
Status run_dns_template_from_zone(platform::Context& context, const GlobalOptions& globals,
                                  const cli::dns::templates::FromZone& args) {
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    // Trimming comes before the test, so a name made of blanks is refused, and that happens before
    // the zone is read.
    const std::string name(utf8::trim_white_space(args.name));
    if (name.empty())
        return make_unusable_failure("Copying a zone into a template needs --name.");
    std::optional<std::string> description = trim_optional_owned_text(args.description);
    HARBRIX_TRY(api::DnsZoneData zone, read_dns_zone(open.client, open.company, args.uuid));
    // A failure to collect the keys ends the command here, before anything is described or sent.
    HARBRIX_TRY(std::vector<RecordSetKey> keys, collect_zone_record_set_keys(zone.recordSets));

    // The number shown is that of the collected keys, which are what the request sends; the lines
    // below are taken from the zone's own sets.
    Text text = text::format("Save template \"{}\" from {} ({} record set(s)).", name,
                             zone.hostname, keys.size());
    for (const auto& set : zone.recordSets)
        text += format_record_set_line(set.recordType, set.relativeName, set.ttlSeconds);

    return run_gated_write(
        context, globals, std::move(text),
        [&]() -> Result<api::DnsZoneTemplateData> {
            Json value = Json::object();
            // Without a description the key stays out of the body altogether.
            if (description)
                value["description"] = *description;
            value["name"] = name;
            Json sets = Json::array();
            for (const auto& key : keys) {
                Json item = Json::object();
                // The key's type is sent as its wire word, the same conversion
                // checked_template_json uses.
                item["recordType"] = json::wire_word(key.recordType);
                item["relativeName"] = key.relativeName;
                sets.push_back(std::move(item));
            }
            value["recordSets"] = std::move(sets);
            value["sourceDomainUuid"] = args.uuid;
            // The reader runs before the call, so a body it refuses is reported without anything
            // being sent.
            auto body = api::convert_value_to_save_dns_zone_template_from_zone_request(value);
            if (!body) {
                return make_unusable_failure(
                    failure_format("--uuid must be the uuid of a domain this account holds: {}",
                                body.failure().typed_message()));
            }
            auto saved = client::call<operations::DnsTemplatesFromZone>(open.client, {open.company},
                                                                        {}, &*body);
            if (!saved) {
                return render_api_error(
                    saved.error(), failure_format("the template copied from domain {}", args.uuid));
            }
            return std::move(*saved);
        },
        [&](const WriteOutcome<api::DnsZoneTemplateData>& outcome) {
            return print_dns_template_write_outcome(context, output_mode(globals.json), outcome);
        });
}

}  // namespace harbrix
