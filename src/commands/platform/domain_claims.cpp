/*
 * Shows one domain claim, transfers it to another company, and attests or revokes its ownership.
 * The three writes follow one path: open the client, check the reason, build a description, then
 * let run_gated_write drive a send callback and a print callback. Attest and revoke share a
 * template that takes the API operation as a type and the wording as a function, while transfer
 * has its own path because it also needs a receiving company and answers with a different record.
 */
#include "commands/platform/domain_claims.hpp"

#include <fmt/format.h>

#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "api/client/frame.hpp"
#include "api/operations/platform_domain_claims.hpp"
#include "api/render_error.hpp"
#include "cli/tree/platform.hpp"
#include "commands/platform/operator_text.hpp"
#include "commands/platform/platform_client.hpp"
#include "commands/platform/reason_text.hpp"
#include "core/optional_text.hpp"
#include "json/write_record.hpp"
#include "output/answer.hpp"
#include "output/text.hpp"
#include "write/gated_write.hpp"

namespace harbrix {
namespace platform_domain_claims {
namespace {

using api::DomainTransferData;
using api::PlatformDomainClaimData;

// Attest and revoke differ only in their operation and wording; both answer with the claim.
template <class Op>
Status run_domain_attestation_command(platform::Context& context, const GlobalOptions& globals,
                                      std::string_view claim, const std::optional<std::string>& reason_option,
                                      Text (*describe)(std::string_view claim, std::string_view reason)) {
    HARBRIX_TRY(ApiClient client, open_platform_client(context, globals));
    // An unusable reason ends the command before the gate, so a dry run needs one just as a real
    // run does.
    HARBRIX_TRY(std::string reason, require_reason_text(reason_option));
    // One subject serves both operations, so a failed revoke is also reported as "the attestation
    // of" the claim.
    const FailureMessage subject = failure_format("the attestation of {}", claim);
    // The wording function gets the same claim and reason that the callback sends, which keeps the
    // description true to the request.
    return run_gated_write(
        context, globals, describe(claim, reason),
        [&]() -> Result<PlatformDomainClaimData> {
            const api::ReasonRequest body{reason};
            // Op alone decides whether this attests or revokes; the path argument and the body are
            // the same for both.
            auto answer = client::call<Op>(client, {claim}, {}, &body);
            if (!answer) return render_api_error(answer.error(), subject);
            return std::move(*answer);
        },
        [&](const WriteOutcome<PlatformDomainClaimData>& outcome) {
            // This printer takes no kind tag, so the claim's own record is passed as the JSON
            // form, much as the show command prints it. The text form is one line with the
            // hostname, the company slug and the claim status.
            return print_write_outcome(
                context, output_mode(globals.json), outcome, json::to_json_value<PlatformDomainClaimData>,
                [](const PlatformDomainClaimData& answer) {
                    return text::format("  {}  {}  {}", answer.hostname, answer.companySlug, answer.claimStatus);
                });
        });
}

}  // namespace
}  // namespace platform_domain_claims

Status run_platform_domain_show(platform::Context& context, const GlobalOptions& globals,
                                const cli::platform_command::domain::Show& args) {
    using namespace platform_domain_claims;
    HARBRIX_TRY(ApiClient client, open_platform_client(context, globals));
    // The claim goes into the path as typed; nothing here checks its form, so an unknown one comes
    // back as an API error under the subject below.
    auto claim = client::call<operations::PlatformDomainOwnershipShow>(client, {args.claim});
    if (!claim) return render_api_error(claim.error(), failure_format("the domain claim {}", args.claim));
    // The claim is the whole answer: no envelope and no kind.
    return print_read_answer(context, output_mode(globals.json), json::to_json_value(*claim),
                             render_platform_domain_claim(*claim));
}

// The receiving company is the global --company alone: the operator moving a name need not
// belong to the company that receives it, so no stored or environment company may stand in.
// The reason is checked before the company, and both before the gate, so a dry run cannot
// describe a move that could never be sent.
Status run_platform_domain_transfer(platform::Context& context, const GlobalOptions& globals,
                                    const cli::platform_command::domain::Transfer& args) {
    using namespace platform_domain_claims;
    HARBRIX_TRY(ApiClient client, open_platform_client(context, globals));
    HARBRIX_TRY(std::string reason, require_reason_text(args.reason));
    // The option is trimmed here and not taken through require_company_option, which returns it
    // untrimmed and fails with a more general message. The trimmed value is used in both the
    // description and the body.
    std::optional<std::string> company = trim_optional_owned_text(globals.company);
    if (!company) {
        return make_unusable_failure("Moving a name needs the client it moves to: pass --company <slug>.");
    }
    return run_gated_write(
        context, globals,
        text::format("Transfer domain claim {} to client {}, with reason: {}", args.claim, *company, reason),
        [&]() -> Result<DomainTransferData> {
            // The field order matters in this positional initialiser: the receiving company comes
            // first, then the reason.
            const api::TransferPlatformDomainOwnershipRequest body{*company, reason};
            auto moved = client::call<operations::PlatformDomainOwnershipTransfer>(client, {args.claim}, {}, &body);
            if (!moved) return render_api_error(moved.error(), failure_format("the transfer of {}", args.claim));
            return std::move(*moved);
        },
        [&](const WriteOutcome<DomainTransferData>& outcome) {
            // The moved record is printed only in the JSON form; the text form ignores it and says
            // just that the transfer was made.
            return print_write_outcome(
                context, output_mode(globals.json), outcome,
                [](const DomainTransferData& moved) { return json::to_json_value(moved); },
                [](const DomainTransferData&) { return Text("Transferred."); });
        });
}

Status run_platform_domain_attest(platform::Context& context, const GlobalOptions& globals,
                                  const cli::platform_command::domain::Attest& args) {
    using namespace platform_domain_claims;
    // The lambda must stay without captures, because the template takes a plain function pointer;
    // the claim and the reason reach it as parameters.
    return run_domain_attestation_command<operations::PlatformDomainOwnershipAttest>(
        context, globals,
        args.claim, args.reason, [](std::string_view claim, std::string_view reason) {
            return text::format("Attest that domain claim {} is owned, with reason: {}", claim, reason);
        });
}

Status run_platform_domain_revoke(platform::Context& context, const GlobalOptions& globals,
                                  const cli::platform_command::domain::Revoke& args) {
    using namespace platform_domain_claims;
    // Same path as attest with the revoke operation and its own wording, so a change to the
    // checks, the sending or the printing belongs in the shared template and reaches both
    // commands.
    return run_domain_attestation_command<operations::PlatformDomainOwnershipRevoke>(
        context, globals,
        args.claim, args.reason, [](std::string_view claim, std::string_view reason) {
            return text::format("Revoke the ownership attestation of domain claim {}, with reason: {}", claim, reason);
        });
}

}  // namespace harbrix
