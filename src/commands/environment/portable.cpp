/*
 * Runs the portable commands by turning a pattern file and an environment into a review made by
 * the API, and for two of them into a write tied to that review. Preview, prepare and confirm
 * begin in start_review, and its result feeds each later request. Prepare and confirm share
 * run_reviewed_write, which previews, passes the gate, previews again and sends. Export stands
 * apart: it reads no pattern, finds its own client and company, and delivers the document to a
 * file or to standard output. HARBRIX_TRY returns the first failure, so a step runs only after
 * those before it succeeded.
 */
#include "commands/environment/portable.hpp"

#include <fmt/format.h>

#include "api/client/frame.hpp"
#include "api/operations/hosting.hpp"
#include "api/render_error.hpp"
#include "cli/tree/environment_lifecycle.hpp"
#include "commands/environment/answer_text.hpp"
#include "commands/environment/environment_calls.hpp"
#include "commands/environment/portable_inputs.hpp"
#include "core/utf8.hpp"
#include "json/write_record.hpp"
#include "output/answer.hpp"
#include "output/saved_file.hpp"
#include "output/missing_values.hpp"
#include "output/text.hpp"
#include "platform/atomic_file.hpp"
#include "scope/company_scope.hpp"
#include "store/access.hpp"
#include "write/gate.hpp"
#include "write/outcome.hpp"

namespace harbrix {
namespace environment_portable {
namespace {

// What every portable command starts from: the run's client and company, the pattern files
// and the environment they are reviewed against.
struct PortableReview {
    std::string argument;  // the environment as typed: the writes' path and failure texts
    ApiClient client;
    std::string company;
    PortablePatternInput input;
    // Fetched once and not refreshed. Both previews of a write send the desiredGeneration held
    // here, and the descriptions take their name and slug from it.
    api::HostingEnvironmentData environment;
};

Result<PortableReview> start_review(platform::Context& context, const GlobalOptions& globals,
                                    std::string_view environment, std::string_view file,
                                    const std::optional<std::string>& bindings) {
    HARBRIX_TRY(ApiClient client, make_api_client(context, globals));
    HARBRIX_TRY(std::string company, resolve_company_scope(context, globals, client));
    // The files are read before the environment is fetched, so an unreadable pattern or malformed
    // bindings file ends the command without that request.
    HARBRIX_TRY(PortablePatternInput input, read_portable_pattern_input(file, bindings));
    HARBRIX_TRY(api::HostingEnvironmentData record, fetch_environment(client, company, environment));
    return PortableReview{std::string(environment), std::move(client), std::move(company), std::move(input),
                          std::move(record)};
}

// Asks the API to review the pattern against the environment. It leaves the review unchanged, so
// run_reviewed_write can call it twice and send the same document, bindings, consents and
// generation both times.
Result<api::PortableSitePreviewData> preview_portable_site(const PortableReview& review) {
    api::PreviewPortableSiteRequest request;
    request.bindings = review.input.bindings;
    request.consents = review.input.consents;
    // With a record read at generation 7, both previews of a write ask about 7, even if the
    // environment changes in between.
    request.desiredGeneration = review.environment.desiredGeneration;
    request.document = review.input.document;
    // The path takes the uuid from the fetched record, whereas the writes put the environment
    // there as it was typed. The failure texts differ in the same way.
    auto answer = client::call<operations::HostingPortableSitePreview>(
        review.client, {review.company, review.environment.uuid}, {}, &request);
    if (!answer) {
        return render_api_error(answer.error(), failure_format("the preview of {}", review.environment.uuid));
    }
    return std::move(*answer);
}

// The body of prepare and confirm, from a preview made just before the write.
api::PortableSiteReviewRequest review_request(const PortableReview& review,
                                              const api::PortableSitePreviewData& preview) {
    api::PortableSiteReviewRequest request;
    request.bindings = review.input.bindings;
    request.consents = review.input.consents;
    // Generation, expiry and hash are all copied from one preview answer. Taking the generation
    // from review.environment instead could pair the hash with a generation it was not made for.
    request.desiredGeneration = preview.desiredGeneration;
    request.document = review.input.document;
    request.expiresAt = preview.expiresAt;
    request.previewHash = preview.previewHash;
    return request;
}

// Both lines appear even for empty lists, since join_with_commas_or_none supplies the wording for
// those. The preview and the preparation share this, so their secrets read alike.
void add_secret_lines(std::vector<Text>& lines, const std::vector<std::string>& required,
                      const std::vector<std::string>& unset) {
    lines.push_back(text::format("  Required secrets: {}", join_with_commas_or_none(required)));
    lines.push_back(text::format("  Unset secrets: {}", join_with_commas_or_none(unset)));
}

// The rendered lines are a temporary that lives for the whole loop, so each can be moved out. An
// empty section list still adds one line, the renderer's own sentence for that case.
void add_section_lines(std::vector<Text>& lines,
                       const std::vector<api::PortableSiteSectionPreviewData>& sections) {
    for (auto& line : render_portable_site_section_previews(sections)) lines.push_back(std::move(line));
}

Text preview_text(const api::PortableSitePreviewData& preview) {
    std::vector<Text> lines;
    lines.push_back(text::format("Portable preview for {}  format {}  generation {}", preview.environmentUuid,
                                 preview.formatVersion, preview.desiredGeneration));
    add_section_lines(lines, preview.sections);
    add_secret_lines(lines, preview.requiredSecrets, preview.unsetSecrets);
    lines.push_back(text::format("  Blockers: {}", join_with_commas_or_none(preview.blockers)));
    // The no-op test comes first, so a preview with both noOp and prepared set reports only that
    // the pattern is recorded.
    lines.push_back(preview.noOp       ? Text("  This pattern is already recorded (no-op).")
                    : preview.prepared ? Text("  The draft is prepared.")
                                       : Text("  Not prepared yet; run `prepare` before `confirm`."));
    // Depends on the unset list alone: with secrets A and B required and only B unset, the advice
    // appears; once B is set, it does not.
    if (!preview.unsetSecrets.empty()) {
        lines.push_back(
            "  Set each unset secret through the existing configuration secret control before "
            "confirming.");
    }
    lines.push_back("  Nothing was written. Run `prepare` (draft only) and then `confirm` with the same --file.");
    return text::join(lines, "\n");
}

// Serves as the render step of run_reviewed_write, so it runs only after the API has answered the
// prepare without an error.
Text preparation_text(const api::PortableSitePreparationData& preparation) {
    std::vector<Text> lines;
    lines.push_back(text::format("  Prepared the draft for {} at generation {}; no workloads were created.",
                                 preparation.environmentUuid, preparation.desiredGeneration));
    add_section_lines(lines, preparation.sections);
    add_secret_lines(lines, preparation.requiredSecrets, preparation.unsetSecrets);
    if (!preparation.unsetSecrets.empty()) {
        lines.push_back(
            "  Set each unset secret through the existing configuration secret control, then "
            "preview and confirm again.");
    }
    return text::join(lines, "\n");
}

Text result_text(const api::PortableSiteResultData& result) {
    std::vector<Text> lines;
    lines.push_back(text::format("  {}", result.message));
    add_section_lines(lines, result.sections);
    // Added whatever the server's message says, because confirm records a desired state and
    // provisioning may still be under way.
    lines.push_back(
        "  Accepted desired state, not a readiness claim; read each surface for provisioning "
        "progress.");
    return text::join(lines, "\n");
}

// Prepare and confirm: a first preview (whose failure stops even a dry run), the description
// and the gate, then a second preview made just before the write, whose generation, expiry and
// hash the write carries. The description is laid out with the names the API gave as values; the
// gate and --json take what a pipe gets of it.
template <class Op, class Answer, class Describe, class ToJson, class Render>
Status run_reviewed_write(platform::Context& context, const GlobalOptions& globals,
                          PortableReview review, std::string_view what, Describe&& describe,
                          ToJson&& to_json, Render&& render) {
    // The preview has to come before the description, because confirm counts the sections it
    // reports.
    HARBRIX_TRY(api::PortableSitePreviewData first, preview_portable_site(review));
    const Text described = describe(first);
    // Two copies are needed: this one goes to the gate and is later moved into the outcome, while
    // described stays intact for the text answer.
    Text description = described;
    HARBRIX_TRY(WriteGate gate, gate_write(globals.dry_run, globals.confirm, description));
    const OutputMode mode = output_mode(globals.json);
    // A dry run ends here after a single preview. The null pointer stands for the rendered answer,
    // which does not exist because nothing was sent.
    if (gate == WriteGate::DryRun) {
        return print_read_answer(context, mode,
                                 write_outcome_json(WriteOutcome<Answer>::dry_run(std::move(description)), to_json),
                                 detail::write_text(described, nullptr));
    }
    // Its answer is used only to fill the request; the description remains the one built from the
    // first preview.
    HARBRIX_TRY(api::PortableSitePreviewData second, preview_portable_site(review));
    const api::PortableSiteReviewRequest request = review_request(review, second);
    const std::string& environment = review.argument;
    auto answer = client::call<Op>(review.client, {review.company, environment}, {}, &request);
    if (!answer) return render_api_error(answer.error(), failure_format("{} {}", what, environment));
    // Rendered before the answer is moved into the outcome below; swapping the two would render a
    // moved-from object.
    const Text rendered = render(*answer);
    // The write has already gone through here, so a failure to print cannot undo it. That is why
    // this call, unlike the dry run's, passes CarriedOut::Change.
    return print_answer(context, mode,
                        write_outcome_json(WriteOutcome<Answer>::sent(
                                               context, std::move(description), std::move(*answer)),
                                           to_json),
                        detail::write_text(described, &rendered), CarriedOut::Change);
}

}  // namespace
}  // namespace environment_portable

// Makes one preview and passes no gate, because it sends no write.
Status run_environment_portable_preview(platform::Context& context, const GlobalOptions& globals,
                                        const cli::environment::portable::Preview& args) {
    using namespace environment_portable;
    HARBRIX_TRY(PortableReview review, start_review(context, globals, args.environment, args.file, args.bindings));
    HARBRIX_TRY(api::PortableSitePreviewData preview, preview_portable_site(review));
    const OutputMode mode = output_mode(globals.json);
    // The text is laid out only when it will be shown; in the other mode an empty Text fills the
    // argument.
    return print_read_record_answer(context, mode, preview, json::to_json_value<api::PortableSitePreviewData>,
                                    mode == OutputMode::Text ? preview_text(preview) : Text());
}

Status run_environment_portable_prepare(platform::Context& context, const GlobalOptions& globals,
                                        const cli::environment::portable::Prepare& args) {
    using namespace environment_portable;
    HARBRIX_TRY(PortableReview review, start_review(context, globals, args.environment, args.file, args.bindings));
    // Copied out because the review is moved into run_reviewed_write below, while the lambda reads
    // the name and slug later, during that call. References into the local review would then see
    // moved-from strings.
    const std::string name = review.environment.name;
    const std::string slug = review.environment.slug;
    return run_reviewed_write<operations::HostingPortableSitePrepare, api::PortableSitePreparationData>(
        context, globals, std::move(review), "the portable draft of",
        [&](const api::PortableSitePreviewData&) {
            // The first preview is ignored here, so the wording varies only with the name and
            // slug, not with the sections reported.
            return text::format(
                "Record the reviewed portable pattern for {} ({}) as a draft: it saves the composed "
                "hosted configuration with no workloads, so its declared secret names become "
                "writable. It creates no resources, purchases nothing and starts no deployment.",
                name, slug);
        },
        json::to_json_value<api::PortableSitePreparationData>, preparation_text);
}

Status run_environment_portable_confirm(platform::Context& context, const GlobalOptions& globals,
                                        const cli::environment::portable::Confirm& args) {
    using namespace environment_portable;
    HARBRIX_TRY(PortableReview review, start_review(context, globals, args.environment, args.file, args.bindings));
    // Copies, as in prepare, because the review is moved away before the lambda runs.
    const std::string name = review.environment.name;
    const std::string slug = review.environment.slug;
    return run_reviewed_write<operations::HostingPortableSiteConfirm, api::PortableSiteResultData>(
        context, globals, std::move(review), "the portable pattern of",
        [&](const api::PortableSitePreviewData& preview) {
            // Counts sections whose status is exactly "create" or "reuse". Three sections with the
            // statuses create, reuse and anything else give "Record 2 reviewed section(s)".
            std::size_t count = 0;
            for (const auto& section : preview.sections) {
                if (section.status == "create" || section.status == "reuse") ++count;
            }
            return text::format(
                "Record {} reviewed section(s) of {} ({}) as accepted desired state. This creates or "
                "reuses only; nothing is removed, reset, purchased or deployed.",
                count, name, slug);
        },
        json::to_json_value<api::PortableSiteResultData>, result_text);
}

Status run_environment_portable_export(platform::Context& context, const GlobalOptions& globals,
                                       const cli::environment::portable::Export& args) {
    // Does not use start_review, which would require a pattern file and fetch the environment
    // record.
    HARBRIX_TRY(ApiClient client, make_api_client(context, globals));
    HARBRIX_TRY(std::string company, resolve_company_scope(context, globals, client));
    // A missing option and one made only of blanks both become an empty string, which the tests
    // below treat as not given.
    const std::string selection_path(args.selection ? utf8::trim_white_space(*args.selection) : "");
    const std::string out(args.out ? utf8::trim_white_space(*args.out) : "");
    // Stays unset without a selection file, so the call receives a null body pointer and not an
    // empty selection. A bad selection file ends the command before the export is requested.
    std::optional<api::ExportPortableSiteRequest> request;
    if (!selection_path.empty()) {
        HARBRIX_TRY(Json file, read_json_object_file("selection", selection_path));
        HARBRIX_TRY(api::PortableSiteExportSelectionData selection,
                    api::merge_portable_site_selection_file(selection_path, file));
        request = api::ExportPortableSiteRequest{std::move(selection)};
    }
    auto answer = client::call<operations::HostingPortableSiteExport>(
        client, {company, args.environment}, {}, request ? &*request : nullptr);
    if (!answer) {
        // No record was fetched, so the environment appears as typed, both here and in the request
        // path.
        return render_api_error(answer.error(), failure_format("the portable pattern of {}", args.environment));
    }
    const api::PortableSiteExportData& exported = *answer;
    const OutputMode mode = output_mode(globals.json);
    if (!out.empty()) {
        // The document goes where `>` would put it, the file keeping its mode, owner and links;
        // the server's file name is only shown, never used as a path.
        platform::SaveProblem left_beside;
        // Existing::Truncate writes into a file that is already there. Putting a new file in its
        // place would lose the mode, owner and links that the comment above promises to keep.
        auto problem = platform::save_file_atomically(out, exported.document, 0666,
                                                      platform::Existing::Truncate, &left_beside);
        if (problem) {
            // A file not left as it was says what it holds.
            return make_unusable_failure(
                failure_format("the export file [{}] could not be written{}", out, problem->left_after(false)));
        }
        // Goes to the error stream to keep it out of the document or JSON on standard output. It
        // comes before the early return below, so it is shown in that case too.
        if (left_beside) show_text(context.err, export_left_beside_note(out, *left_beside));
        // Saved into our own standard output: the document is the output, with nothing after it.
        if (saved_into(context.out, out)) return ok_status();
        // The text answer is one confirmation line, since the document is already in the file.
        return print_read_record_answer(context, mode, exported, json::to_json_value<api::PortableSiteExportData>,
                                        text::format("  Wrote {} to {}.", exported.filename, out));
    }
    // Reached only without --out. The notes go to the error stream so that redirecting standard
    // output captures the document alone.
    if (mode == OutputMode::Text) {
        std::vector<Text> lines;
        // The cursor for the coverage walk: each call moves it forward, and the loop ends when no
        // entry is left to report.
        std::size_t position = 0;
        while (auto line = next_not_included_coverage_line(exported.coverage, position)) {
            lines.push_back(std::move(*line));
        }
        // The join puts breaks only between lines, so the final one is added here.
        if (!lines.empty()) show_text(context.err, text::format("{}\n", text::join(lines, "\n")));
    }
    // The document's line breaks are its own.
    return print_read_record_answer(context, mode, exported, json::to_json_value<api::PortableSiteExportData>,
                                    Text::block(exported.document));
}

}  // namespace harbrix
