/*
 * Reads a company's closure review, requests a closure against it, and accepts a recorded closure.
 * The review reader and its renderer sit outside the anonymous namespace because a second header
 * declares them for other callers. A request runs in a fixed order: the reason is checked, the
 * review is read, a blocked review stops the command, and then the gated write sends the reason
 * with that review's digest. Acceptance skips the review and goes straight to its gated write.
 */
#include "commands/platform/company_closure.hpp"

#include <fmt/format.h>

#include <string>
#include <utility>

#include "api/client/frame.hpp"
#include "api/operations/platform_companies.hpp"
#include "api/render_error.hpp"
#include "cli/tree/platform.hpp"
#include "commands/common/kind_answer.hpp"
#include "commands/platform/company_closure_review.hpp"
#include "commands/platform/platform_client.hpp"
#include "core/optional_text.hpp"
#include "core/strings.hpp"
#include "json/write_record.hpp"
#include "output/answer.hpp"
#include "output/failure_text.hpp"
#include "output/text.hpp"
#include "write/gated_write.hpp"

namespace harbrix {
namespace platform_company_closure {
namespace {

using api::CompanyClosureRecordedData;
using api::CompanyClosureReviewData;

// Puts the API's message on the first line, and the acceptance and request id together on the
// second. With no accepting address the second line starts "  not accepted yet  request " and ends
// with the id.
Text render_recorded_closure(const CompanyClosureRecordedData& recorded) {
    const Text acceptance =
        recorded.acceptedByEmail ? text::format("  accepted by {}", *recorded.acceptedByEmail) : "  not accepted yet";
    return text::format("  {}\n{}  request {}", recorded.message, acceptance, recorded.requestUuid);
}

}  // namespace
}  // namespace platform_company_closure

Result<api::CompanyClosureReviewData> read_company_closure_review(const ApiClient& client, std::string_view slug) {
    using namespace platform_company_closure;
    auto review = client::call<operations::PlatformCompanyClosureShow>(client, {slug}, {});
    // The failure is rendered here with the slug in it, so callers return it as it is and add no
    // wording of their own.
    if (!review) return render_api_error(review.error(), failure_format("the closure review for {}", slug));
    return std::move(*review);
}

Text render_company_closure_review(const api::CompanyClosureReviewData& review) {
    using namespace platform_company_closure;
    Text text = Text::value(review.companyName);
    text += text::format("\n  admins        {}", review.adminCount);
    text += text::format("\n  can finalise  {}", review.canFinalise);
    if (review.acceptedByEmail) text += text::format("\n  accepted by   {}", *review.acceptedByEmail);
    // This ends the text early, so the "blocking (n):" header is printed only with at least one
    // reason under it. The line goes by the list alone: a review with canFinalise false and no
    // reasons still shows "nothing blocking" below "can finalise  false".
    if (review.blockingReasons.empty()) return text + "\n  nothing blocking";
    text += text::format("\n  blocking ({}):", review.blockingReasons.size());
    for (const auto& reason : review.blockingReasons) text += text::format("\n    {}", reason);
    return text;
}

Status run_platform_company_closure(platform::Context& context, const GlobalOptions& globals,
                                    const cli::platform_command::CompanyClosure& args) {
    using namespace platform_company_closure;
    HARBRIX_TRY(ApiClient client, open_platform_client(context, globals));
    HARBRIX_TRY(CompanyClosureReviewData review, read_company_closure_review(client, args.slug));
    // The JSON form holds the whole review record, while the text shows a selection of its fields.
    return print_read_answer(context, output_mode(globals.json),
                             make_kind_answer("company-closure", "review", json::to_json_value(review)),
                             render_company_closure_review(review));
}

// The review is read on every run, dry runs included, and its digest is the only one ever sent:
// the request is tied to what was just reviewed, never to a digest from the command line.
Status run_platform_company_close(platform::Context& context, const GlobalOptions& globals,
                                  const cli::platform_command::CompanyCloseArgs& args) {
    using namespace platform_company_closure;
    HARBRIX_TRY(ApiClient client, open_platform_client(context, globals));
    // The trimmed reason is the one used from here on, in the description and in the request body,
    // so what is shown is what is sent.
    const std::optional<std::string> reason = args.reason ? trim_to_optional_text(*args.reason) : std::nullopt;
    // This check stands before the review is read, so a run without a reason ends without asking
    // the API for one.
    if (!reason) return make_unusable_failure("Requesting a closure needs a reason: pass --reason <TEXT>.");
    HARBRIX_TRY(CompanyClosureReviewData review, read_company_closure_review(client, args.slug));
    // A review that cannot be finalised stops the command before the gate, so a dry run fails here
    // too instead of describing a request.
    if (!review.canFinalise) {
        // canFinalise may be false with no reasons listed, and the fallback keeps the message from
        // ending in nothing. Two reasons "a" and "b" are joined as "a; b".
        const std::string why =
            review.blockingReasons.empty() ? "the review cannot be finalised" : join_texts(review.blockingReasons, "; ");
        return make_unusable_failure(text::format("Closing {} is blocked: {}", args.slug, with_full_stop(why)));
    }
    // The counts come from the same review whose digest is sent, so the description matches the
    // state the request is tied to.
    Text description = text::format(
        "Request closure of {} ({}): {} member(s), {} environment(s), {} domain(s). Reason: {}", review.companyName,
        args.slug, review.memberCount, review.environments.size(), review.domains.size(), *reason);
    // Both callbacks capture locals by reference, the review and the reason among them, so they
    // must run before this function returns.
    return run_gated_write(
        context, globals, std::move(description),
        [&]() -> Result<CompanyClosureRecordedData> {
            const api::StoreCompanyClosureRequest body{*reason, review.digest};
            auto recorded = client::call<operations::PlatformCompanyClosureStore>(client, {args.slug}, {}, &body);
            if (!recorded) return render_api_error(recorded.error(), failure_format("the closure request for {}", args.slug));
            return std::move(*recorded);
        },
        [&](const WriteOutcome<CompanyClosureRecordedData>& outcome) {
            return print_kind_tagged_write_outcome(
                context, output_mode(globals.json), "admin-write", outcome,
                [](const CompanyClosureRecordedData& recorded) { return json::to_json_value(recorded); },
                render_recorded_closure);
        });
}

// Nothing is read first: whether a closure is recorded is the API's to say. The answer's own
// sentence is what a sent acceptance prints, in both forms.
Status run_platform_company_close_accept(platform::Context& context, const GlobalOptions& globals,
                                         const cli::platform_command::CompanyCloseAcceptArgs& args) {
    HARBRIX_TRY(ApiClient client, open_platform_client(context, globals));
    return run_gated_write(
        context, globals,
        text::format("Accept the recorded closure of {}. This is the step that acts on it.", args.slug),
        [&]() -> Result<std::string> {
            // The call carries the slug alone, with no digest or reason to tie it to a particular
            // review.
            auto accepted = client::call<operations::PlatformCompanyClosureAccept>(client, {args.slug}, {});
            if (!accepted) {
                return render_api_error(accepted.error(), failure_format("the closure acceptance for {}", args.slug));
            }
            // Only the answer's sentence is kept, which is why the outcome's result type is a
            // plain string and not a record.
            return std::move(accepted->message);
        },
        [&](const WriteOutcome<std::string>& outcome) {
            // result() is read only for a sent write; otherwise the text is built from the
            // description given to the gate.
            Text text = outcome.is_sent()
                            ? Text::value(outcome.result())
                            : text::format("Would: {}\nNothing was sent.", outcome.description());
            // The JSON value is made from the text before the text is moved into print_answer
            // below; swapping the two would read a moved-from text.
            Json value = make_kind_answer("admin-message", "description", Json(text.shown(TextTarget::Bytes)));
            return print_answer(context, output_mode(globals.json), value, std::move(text),
                                outcome.carried_out());
        });
}

}  // namespace harbrix
