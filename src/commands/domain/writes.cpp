// The four writes on a company's names. Each sends one request and reads nothing first; release
// and reserve pick the changed name out of the page the API answers, and when it is not there the
// change still stands, so the failure says where to look.

#include <fmt/format.h>

#include <string>
#include <utility>

#include "api/client/frame.hpp"
#include "api/operations/domains.hpp"
#include "api/render_error.hpp"
#include "cli/tree/domain.hpp"
#include "commands/common/company_client.hpp"
#include "commands/domain/domain.hpp"
#include "commands/domain/domain_text.hpp"
#include "core/utf8.hpp"
#include "json/write_record.hpp"
#include "output/unicode_case.hpp"
#include "write/gated_write.hpp"

namespace harbrix {

// The request sits inside the first lambda, so it is sent only when run_gated_write calls it. Both
// lambdas capture by reference and must not outlive this function, which owns the open client.
Status run_domain_challenge(platform::Context& context, const GlobalOptions& globals,
                            const cli::domain::Challenge& args) {
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    return run_gated_write(
        context, globals, "Re-issue this name's ownership proof.",
        [&]() -> Result<api::DomainData> {
            auto domain =
                client::call<operations::DomainsChallenge>(open.client, {open.company, args.uuid});
            // The call's result carries a typed API error, so it cannot be returned as it is.
            // render_api_error turns that error into the program's own failure, and the record is
            // moved out on success.
            if (!domain) {
                return render_api_error(domain.error(),
                                        failure_format("the ownership proof of domain {}", args.uuid));
            }
            return std::move(*domain);
        },
        [&](const WriteOutcome<api::DomainData>& outcome) {
            return print_domain_write_outcome(context, output_mode(globals.json), outcome);
        });
}

// Works like the challenge, but the API answers a page of domains here, so the lambda has to find
// the released one before there is a record to print.
Status run_domain_release(platform::Context& context, const GlobalOptions& globals,
                          const cli::domain::Release& args) {
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    return run_gated_write(
        context, globals,
        "Release this name back to its owner.\n"
        "  What the platform holds for it stops being published; the name itself stays registered "
        "wherever it is.",
        [&]() -> Result<api::DomainData> {
            auto page =
                client::call<operations::DomainsRelease>(open.client, {open.company, args.uuid});
            if (!page)
                return render_api_error(page.error(),
                                        failure_format("the release of domain {}", args.uuid));
            // The loop variable is a non-const reference so that the match can be moved out; the
            // rest of the page is then dropped. The uuid is compared as exact text, and an empty
            // page or one without a match falls through to the failure below.
            for (auto& domain : page->domains) {
                if (domain.uuid == args.uuid)
                    return std::move(domain);
            }
            return make_unusable_failure("The name was released; read `domain list` to confirm.");
        },
        [&](const WriteOutcome<api::DomainData>& outcome) {
            return print_domain_write_outcome(context, output_mode(globals.json), outcome);
        });
}

// The domain does not exist yet, so there is no uuid to look for. The normalised hostname takes
// that role: it is shown in the description, sent in the body and used to find the new record in
// the answer.
Status run_domain_reserve(platform::Context& context, const GlobalOptions& globals,
                          const cli::domain::Reserve& args) {
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    // Trimming and lowercasing come first because the search below compares exact text. "
    // Shop.Example " becomes "shop.example", and an answer holding "shop.example" then matches;
    // the text as typed would not.
    const std::string hostname = lowercase_unicode(utf8::trim_white_space(args.hostname));
    // Tested after trimming, so a hostname of nothing but white space is refused as well. This
    // returns before the gated write, so no reservation is described or requested.
    if (hostname.empty())
        return make_unusable_failure("Reserving a name needs --hostname.");
    return run_gated_write(
        context, globals,
        text::format("Reserve {} for {}.\n"
                     "  The API answers the ownership record to publish; nothing is delegated until "
                     "it verifies.",
                     hostname, open.company),
        [&]() -> Result<api::DomainData> {
            // The body lives in the lambda and is passed by address, so it has to stay in scope
            // until the call returns. The empty braces before it fill the argument that the list
            // read uses for its page values.
            const api::StoreDomainRequest body{hostname};
            auto page =
                client::call<operations::DomainsStore>(open.client, {open.company}, {}, &body);
            if (!page)
                return render_api_error(page.error(),
                                        failure_format("the reservation of {}", hostname));
            // The page can hold other domains besides the new one, so the first entry with the
            // requested hostname is taken rather than the first entry of the page.
            for (auto& domain : page->domains) {
                if (domain.hostname == hostname)
                    return std::move(domain);
            }
            // The request has succeeded by now, so the wording says the name was accepted and
            // sends the user to the list instead of suggesting another attempt.
            return make_unusable_failure(
                failure_format("The API accepted {} but answered no domain for it; read `domain list` "
                            "to see the result.",
                            hostname));
        },
        [&](const WriteOutcome<api::DomainData>& outcome) {
            return print_domain_write_outcome(context, output_mode(globals.json), outcome);
        });
}

// The lambda fails only when the call fails. A check that ran and did not match is a successful
// answer with matched false, and it is printed as "not verified".
Status run_domain_verify(platform::Context& context, const GlobalOptions& globals,
                         const cli::domain::Verify& args) {
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    return run_gated_write(
        context, globals, "Check this name's ownership proof now.",
        [&]() -> Result<api::DomainOwnershipCheckData> {
            auto check =
                client::call<operations::DomainsVerify>(open.client, {open.company, args.uuid});
            if (!check) {
                return render_api_error(check.error(),
                                        failure_format("the ownership check of domain {}", args.uuid));
            }
            return std::move(*check);
        },
        [&](const WriteOutcome<api::DomainOwnershipCheckData>& outcome) {
            // The answer is a check and not a domain, so print_domain_write_outcome does not fit,
            // and the two renderers for a check are passed directly. The template argument picks
            // the instance of to_json_value to hand over.
            return print_write_outcome(context, output_mode(globals.json), outcome,
                                       json::to_json_value<api::DomainOwnershipCheckData>,
                                       render_domain_ownership_check);
        });
}

}  // namespace harbrix
