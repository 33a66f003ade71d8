/*
 * Answers the compliance commands that only read: one request to the API, then either a printed
 * answer or a saved file. The company-scoped commands open the company client first and word a
 * failed request through describe_compliance_failure; the signing key needs neither. Checklist,
 * terms, scans and notices wrap the API's record in a kind-tagged JSON answer and pair it with a
 * short text. Documents and evidence archives share one record type and end in save_and_report,
 * which writes the file before it reports anything.
 */
#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <utility>

#include "api/client/frame.hpp"
#include "api/operations/compliance.hpp"
#include "api/render_error.hpp"
#include "cli/tree/compliance.hpp"
#include "commands/common/company_client.hpp"
#include "commands/common/kind_answer.hpp"
#include "commands/compliance/compliance.hpp"
#include "commands/compliance/document_save.hpp"
#include "json/write_record.hpp"
#include "output/answer.hpp"
#include "output/saved_file.hpp"
#include "store/access.hpp"

namespace harbrix {
namespace compliance_reads {
namespace {

// Serves both as the list a typed name is checked against and as the list quoted in the refusal,
// in this order. The accepted name goes into the request path unchanged, so an entry has to be
// spelled as the API spells it.
constexpr std::array<std::string_view, 4> kDocumentNames = {"responsibility-matrix", "data-location-statement",
                                                            "checklist-report", "operator-terms"};

// Saves the document or archive to --out and names the file; the request came first, so a
// missing --out is found only after the answer.
Status save_and_report(platform::Context& context, const GlobalOptions& globals,
                       const std::optional<std::string>& out, const api::ComplianceDocumentData& document) {
    // This has to come before any use of *out: the save fails on a missing or empty path, so past
    // this line the optional holds a value.
    HARBRIX_CHECK(save_compliance_document(out, document, context.err));
    // Saved into our own standard output: the document is the output, with nothing after it.
    if (saved_into(context.out, *out)) return ok_status();
    // "file" is the path the user gave and "filename" the name the API gave the document; they can
    // differ. With filename a.pdf and --out b.pdf the text reads "Wrote a.pdf to b.pdf."
    Json saved = Json::object();
    saved["kind"] = "saved";
    saved["file"] = *out;
    saved["filename"] = document.filename;
    saved["contentType"] = document.contentType;
    return print_read_answer(context, output_mode(globals.json), saved,
                             text::format("Wrote {} to {}.", document.filename, *out));
}

}  // namespace
}  // namespace compliance_reads

// The parameters come in the opposite order to the words: company "acme" and what "checklist" give
// "the compliance checklist of acme". Both are string views, so swapped arguments would compile.
FailureMessage describe_compliance_failure(std::string_view company, std::string_view what) {
    return failure_format("the compliance {} of {}", what, company);
}

// The one command here that goes through an anonymous client, which is built from the API address
// alone; that is why the address is resolved as a step of its own.
Status run_compliance_signing_key(platform::Context& context, const GlobalOptions& globals,
                                  const cli::compliance::SigningKey&) {
    // The key is public: no credential is read and no company named.
    HARBRIX_TRY(std::string api_url, resolve_api_url(context, globals));
    HARBRIX_TRY(ApiClient client, build_anonymous_api_client(api_url));
    auto key = client::call<operations::ComplianceEvidenceSigningKey>(client, {}, {});
    if (!key) return render_api_error(key.error(), "the evidence signing key");
    // The answer is rebuilt from two named fields and not converted whole, so a field added to the
    // API's record does not show up until it is copied here.
    Json value = Json::object();
    value["algorithm"] = key->algorithm;
    value["publicKey"] = key->publicKey;
    return print_read_api_document(context, output_mode(globals.json), make_kind_answer("signing-key", "key", value));
}

Status run_compliance_checklist(platform::Context& context, const GlobalOptions& globals,
                                const cli::compliance::Checklist& args) {
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    // --framework is not sent: the whole checklist comes back and the word is only echoed.
    auto checklist = client::call<operations::ComplianceChecklistShow>(open.client, {open.company}, {});
    if (!checklist) return render_api_error(checklist.error(), describe_compliance_failure(open.company, "checklist"));
    Json value = make_kind_answer("checklist", "checklist", json::to_json_value(*checklist));
    // The key is present in either case: the typed word when --framework was given, null when it
    // was not. A consumer can therefore read it without testing for it.
    value["framework"] = args.framework ? Json(*args.framework) : Json();
    // The count and the date are the API's own figures; nothing is counted here. For example,
    // "Acme: 3 open item(s) as of 2025-01-31".
    return print_read_answer(context, output_mode(globals.json), value,
                             text::format("{}: {} open item(s) as of {}", checklist->companyName, checklist->openCount,
                                          checklist->asOf));
}

Status run_compliance_terms(platform::Context& context, const GlobalOptions& globals,
                            const cli::compliance::Terms&) {
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    auto terms = client::call<operations::ComplianceOperatorTermsShow>(open.client, {open.company}, {});
    if (!terms) return render_api_error(terms.error(), describe_compliance_failure(open.company, "operator terms"));
    // Missing text is a normal answer, not a failure: the command still succeeds and the JSON form
    // still carries the record. Only the text form swaps in the sentence.
    return print_read_answer(context, output_mode(globals.json),
                             make_kind_answer("terms", "terms", json::to_json_value(*terms)),
                             terms->text ? Text::block(*terms->text) : Text("No operator terms are offered yet."));
}

Status run_compliance_document(platform::Context& context, const GlobalOptions& globals,
                               const cli::compliance::Document& args) {
    using namespace compliance_reads;
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    // The match is exact, so a different case or a shortened name is refused. Since this stands
    // after the client is opened, a problem with the company is reported ahead of a bad name.
    if (std::find(kDocumentNames.begin(), kDocumentNames.end(), args.name) == kDocumentNames.end()) {
        return make_unusable_failure(failure_format("Name one document: {}.", fmt::join(kDocumentNames, ", ")));
    }
    // Without --format the document is asked for as markdown. The word is compared exactly, so
    // "PDF" is refused, and it is then sent as the request's query value.
    const std::string format = args.format.value_or("markdown");
    if (format != "markdown" && format != "pdf") return make_unusable_failure("--format is markdown or pdf.");
    auto document = client::call<operations::ComplianceDocumentsShow>(open.client, {open.company, args.name}, {format});
    if (!document) return render_api_error(document.error(), describe_compliance_failure(open.company, "document"));
    return save_and_report(context, globals, args.out, *document);
}

// Both ends of the period are mandatory, and an empty string counts as missing. They are checked
// in turn, so with neither given the failure names --from.
Status run_compliance_evidence(platform::Context& context, const GlobalOptions& globals,
                               const cli::compliance::Evidence& args) {
    using namespace compliance_reads;
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    // The period goes to the API as typed; judging it is the API's.
    HARBRIX_TRY(std::string from, require_option_text(args.from, "--from"));
    HARBRIX_TRY(std::string until, require_option_text(args.until, "--until"));
    // The path holds the company and the query the period, start before end; both ends are plain
    // strings, so their order here is all that tells them apart.
    auto archive = client::call<operations::ComplianceEvidenceExport>(open.client, {open.company}, {from, until});
    if (!archive) return render_api_error(archive.error(), describe_compliance_failure(open.company, "evidence"));
    // The archive arrives in the same record as a document, so the save step decodes it when its
    // encoding says base64.
    return save_and_report(context, globals, args.out, *archive);
}

Status run_compliance_scans(platform::Context& context, const GlobalOptions& globals,
                            const cli::compliance::Scans&) {
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    auto scans = client::call<operations::ComplianceScansIndex>(open.client, {open.company}, {});
    if (!scans) return render_api_error(scans.error(), describe_compliance_failure(open.company, "scans"));
    // The count is the number of entries in the latest results, and a missing time becomes
    // "never". With no results and no run yet the text is "0 target(s) scanned; last run never".
    return print_read_answer(context, output_mode(globals.json),
                             make_kind_answer("scans", "scans", json::to_json_value(*scans)),
                             text::format("{} target(s) scanned; last run {}", scans->latest.size(),
                                          scans->lastScannedAt.value_or("never")));
}

Status run_compliance_notices(platform::Context& context, const GlobalOptions& globals,
                              const cli::compliance::Notices&) {
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    auto notices = client::call<operations::ComplianceSecurityCompromisesIndex>(open.client, {open.company}, {});
    if (!notices) {
        return render_api_error(notices.error(), describe_compliance_failure(open.company, "security notices"));
    }
    // The text gives only the number of notices; their content is in the JSON form. An empty list
    // is a success and reads "0 security notice(s)."
    return print_read_answer(context, output_mode(globals.json),
                             make_kind_answer("notices", "notices", json::to_json_value(*notices)),
                             text::format("{} security notice(s).", notices->notices.size()));
}

}  // namespace harbrix
