/*
 * Answers four read commands about one environment and replaces its outbound firewall rules. Each
 * read command opens a company client, makes one call with the company and environment
 * identifiers, and passes the record to a shared printer together with the output mode chosen by
 * --json. The write checks its --rules option first, then enters a gated write, which reads the
 * current rules for their generation and sends the replacement with it. Showing and replacing the
 * rules share the same read helper, so a failed read is worded alike in both.
 */
#include "commands/environment/extra_reads.hpp"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "api/client/frame.hpp"
#include "api/operations/environment_extras.hpp"
#include "api/render_error.hpp"
#include "cli/tree/environment_runtime.hpp"
#include "cli/tree/environment_site.hpp"
#include "commands/common/company_client.hpp"
#include "commands/common/kind_answer.hpp"
#include "commands/environment/cache_text.hpp"
#include "core/strings.hpp"
#include "json/write_record.hpp"
#include "output/byte_sizes.hpp"
#include "output/text.hpp"
#include "write/gated_write.hpp"

namespace harbrix {
namespace environment_extra_reads {
namespace {

using namespace operations;

// The subject named in the error for both the read and the update of the rules, so one wording
// covers a failure in either half of the set command.
constexpr char kOutboundWhat[] = "the environment outbound firewall";
constexpr Layout kOutboundDescription =
    "Change public outbound ports for the whole environment, including tools and jobs.";

// Builds one heading line with the producer count, then one line for each producer in the order
// received. Only the fields inside a producer are sorted. An empty directory gets a full sentence
// instead of a heading that counts zero.
Text references_text(const api::HostingReferenceDirectoryData& directory) {
    if (directory.producers.empty()) {
        return "No producers: a configuration document for this environment may not reference anything yet.";
    }
    std::vector<Text> lines;
    lines.push_back(text::format("Producers a configuration document for this environment may reference ({}):",
                                 directory.producers.size()));
    for (const auto& producer : directory.producers) {
        // In the order of the names as shown, a credential's with its mark.
        std::vector<std::pair<std::string, const api::HostingReferenceFieldData*>> named;
        for (const auto& field : producer.fields) {
            // The pointer refers into the directory passed by the caller, which is const and
            // outlives this list, so no field record is copied. The pair keeps the sort key beside
            // the field that the output is built from below.
            named.emplace_back(field.secret ? field.name + " (credential)" : field.name, &field);
        }
        // Compares the shown name alone; the default pair order would fall back on pointer values
        // for equal names. The mark counts in the order: "key (credential)" comes before "key2",
        // because a blank sorts before a digit, and uppercase letters come before lowercase ones.
        std::sort(named.begin(), named.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        std::vector<Text> fields;
        for (const auto& [shown, field] : named) {
            fields.push_back(field->secret ? text::format("{} (credential)", field->name) : Text::value(field->name));
        }
        // Kind and key are padded to 12 and 24 characters, so after the two leading blanks the key
        // starts in column 16 and the fields in column 41. A longer kind or key is not cut; it
        // pushes the rest of its line to the right.
        lines.push_back(text::format("  {:<12} {:<24} {}", json::wire_word(producer.kind), producer.key,
                                     fields.empty() ? Text("no field") : text::join(fields, ", ")));
    }
    return text::join(lines, "\n");
}

Text storage_usage_text(const api::HostingStorageUsageReportData& report) {
    // Without rows, a reason given in the report takes the place of the default sentence, so an
    // environment whose usage could not be read is not described as one without volumes.
    if (report.rows.empty()) {
        return Text::value(report.unreadable.value_or("No volumes are recorded for this environment yet."));
    }
    std::vector<Text> lines;
    // One line for each claim. The notes are independent of one another and are appended in a
    // fixed order, so a single row can show its free space, the idle remark and its own unreadable
    // reason together.
    for (const auto& row : report.rows) {
        Text line = text::format("  {}  {} of {}", row.claim, format_measured_size(row.usedBytes),
                                 format_measured_size(row.provisionedBytes));
        if (row.freeBytes) line += text::format(", {} free", format_measured_size(row.freeBytes));
        if (row.idle) line += "  idle: almost nothing written against a large allocation";
        if (row.unreadable) line += text::format("  unreadable: {}", *row.unreadable);
        lines.push_back(std::move(line));
    }
    // A reason for the whole report can come with rows as well. It then follows them after a blank
    // line, which keeps it apart from the reasons that belong to a single row.
    if (report.unreadable) {
        lines.push_back(Text());
        lines.push_back(Text::value(*report.unreadable));
    }
    return text::join(lines, "\n");
}

// Used by the show command for its answer and by the set command for the generation it must send
// back. The error is rendered here, so callers pass the failure on unchanged.
Result<api::HostingOutboundRulesData> read_environment_outbound_rules(const CompanyClient& open,
                                                                      std::string_view environment) {
    auto rules = client::call<HostingEnvironmentsOutboundRulesShow>(open.client, {open.company, environment});
    if (!rules) return render_api_error(rules.error(), kOutboundWhat);
    return std::move(*rules);
}

// Turns the record into indented JSON for the text output of the set command. A rendering error
// becomes a command failure that carries the renderer's message, instead of an empty text.
Result<std::string> outbound_rules_text(const api::HostingOutboundRulesData& rules) {
    std::string error;
    auto text = render_pretty_json(json::to_json_value(rules), &error);
    if (!text) return make_unusable_failure(failure_format("the answer could not be rendered as JSON: {}", error));
    return std::move(*text);
}

// `--rules`: null, or an array of rules read by the record reader; any refusal is the one
// sentence, the reader's own text dropped.
Result<json::Nullable<std::vector<api::UpdateHostingOutboundRulesRequestRulesItem>>> read_rules_option(
    std::string_view text) {
    constexpr std::string_view kRefused =
        "--rules must be null or a JSON array of protocol, port and optional endPort.";
    const std::string_view trimmed = trim_ascii_whitespace(text);
    // Null is tested first because it is a valid value of its own and not a list: it yields an
    // empty Nullable, which stays distinct from a Nullable holding a list. Blanks around the word
    // are ignored, so " null " counts as null, while "NULL" goes on to the list parser.
    if (trimmed == "null") return json::Nullable<std::vector<api::UpdateHostingOutboundRulesRequestRulesItem>>{};
    auto rules = api::parse_update_hosting_outbound_rules_request_rules_item_list(text);
    if (!rules) return make_unusable_failure(own_failure_words(kRefused));
    return json::Nullable<std::vector<api::UpdateHostingOutboundRulesRequestRulesItem>>(std::move(*rules));
}

}  // namespace
}  // namespace environment_extra_reads

Status run_object_cache(platform::Context& context, const GlobalOptions& globals,
                        const cli::environment::ObjectCacheArgs& args) {
    using namespace environment_extra_reads;
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    auto settings = client::call<HostingEnvironmentObjectCacheShow>(open.client, {open.company, args.environment});
    if (!settings) {
        return render_api_error(settings.error(), failure_format("the WordPress object cache of {}", args.environment));
    }
    // The JSON form is wrapped with the kind "object-cache" and the record under "settings",
    // unlike the references and storage usage commands, which print their record as it is.
    return print_read_answer(context, output_mode(globals.json),
                             make_kind_answer("object-cache", "settings", json::to_json_value(*settings)),
                             render_object_cache_settings(*settings));
}

Status run_references(platform::Context& context, const GlobalOptions& globals,
                      const cli::environment::ReferencesArgs& args) {
    using namespace environment_extra_reads;
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    auto directory = client::call<HostingEnvironmentsReferences>(open.client, {open.company, args.uuid});
    if (!directory) {
        return render_api_error(directory.error(), failure_format("the references of environment {}", args.uuid));
    }
    return print_read_answer(context, output_mode(globals.json), json::to_json_value(*directory),
                             references_text(*directory));
}

Status run_storage_usage(platform::Context& context, const GlobalOptions& globals,
                         const cli::environment::StorageUsageArgs& args) {
    using namespace environment_extra_reads;
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    auto report = client::call<HostingEnvironmentsStorageUsage>(open.client, {open.company, args.uuid});
    if (!report) {
        return render_api_error(report.error(), failure_format("the storage usage of environment {}", args.uuid));
    }
    return print_read_answer(context, output_mode(globals.json), json::to_json_value(*report),
                             storage_usage_text(*report));
}

Status run_outbound_rules_show(platform::Context& context, const GlobalOptions& globals,
                               const cli::environment::outbound_rules::Show& args) {
    using namespace environment_extra_reads;
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    HARBRIX_TRY(api::HostingOutboundRulesData rules, read_environment_outbound_rules(open, args.environment));
    return print_read_api_document(context, output_mode(globals.json), json::to_json_value(rules));
}

// Works in two stages. The option is parsed before the gated write starts, so a malformed --rules
// ends the command before the rules are read or an update is sent. The rest happens in the two
// callbacks: the first reads and updates, the second prints the outcome.
Status run_outbound_rules_set(platform::Context& context, const GlobalOptions& globals,
                              const cli::environment::outbound_rules::Set& args) {
    using namespace environment_extra_reads;
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    HARBRIX_TRY(auto rules, read_rules_option(args.rules));
    return run_gated_write(
        context, globals, kOutboundDescription,
        [&]() -> Result<api::HostingOutboundRulesData> {
            // The generation is read inside the sending callback, not before the gate, so time
            // spent at the gate cannot make it old. If this read reports generation 7, the update
            // carries 7 along with the new rules. The rules in the read answer are not merged in;
            // the request replaces them with the option's value.
            HARBRIX_TRY(api::HostingOutboundRulesData current, read_environment_outbound_rules(open, args.environment));
            const api::UpdateHostingOutboundRulesRequest body{current.desiredGeneration, rules};
            auto updated = client::call<HostingEnvironmentsOutboundRulesUpdate>(
                open.client, {open.company, args.environment}, {}, &body);
            if (!updated) return render_api_error(updated.error(), kOutboundWhat);
            return std::move(*updated);
        },
        [&](const WriteOutcome<api::HostingOutboundRulesData>& outcome) -> Status {
            Text text;
            // Only a sent write has a result to show, so the record is rendered in this branch
            // alone. The other outcomes use the shared wording, and the callback they must supply
            // returns an empty text.
            if (outcome.is_sent()) {
                HARBRIX_TRY(std::string pretty, outbound_rules_text(outcome.result()));
                text = text::format("{}\n{}", outcome.description(), Text::block(pretty));
            } else {
                text = write_outcome_text(outcome, [](const auto&) { return Text(); });
            }
            return print_answer(
                context, output_mode(globals.json),
                write_outcome_json(outcome, json::to_json_value<api::HostingOutboundRulesData>),
                std::move(text), outcome.carried_out());
        });
}

}  // namespace harbrix
