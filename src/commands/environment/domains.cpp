/*
 * Runs the domain and redirect commands of an environment. The reads fetch a page and print it at
 * once. The writes describe the change and pass through run_gated_write, which gets one lambda
 * that calls the API and another that prints the outcome. Calls go through the send template,
 * which turns an API error into a worded failure. Arguments are checked before the gate, except
 * that redirect-set builds its request inside the sending lambda, so a malformed domain uuid fails
 * only on a real send.
 */
#include "commands/environment/domains.hpp"

#include <fmt/format.h>

#include "api/client/frame.hpp"
#include "api/operations/environment_domains.hpp"
#include "api/render_error.hpp"
#include "cli/tree/environment_databases.hpp"
#include "cli/tree/environment_domains.hpp"
#include "commands/common/company_client.hpp"
#include "commands/common/kind_answer.hpp"
#include "commands/environment/domain_text.hpp"
#include "commands/environment/write_outcomes.hpp"
#include "core/utf8.hpp"
#include "json/write_record.hpp"
#include "output/text.hpp"
#include "write/gated_write.hpp"

namespace harbrix {
namespace environment_domains {
namespace {

using namespace operations;

// The call of a domain operation, its failure worded with `what`.
template <typename Op>
auto send(const CompanyClient& open, typename Op::PathArgs path, const FailureMessage& what,
          const typename Op::BodyType* body = nullptr) -> Result<typename Op::Answer> {
    // Op fixes the path, body and answer types, so the wrong body for an operation does not
    // compile. The body pointer stays null for operations called without one. The answer is moved
    // out because the local result ends here.
    auto answer = client::call<Op>(open.client, path, {}, body);
    if (!answer) return render_api_error(answer.error(), what);
    return std::move(*answer);
}

// verify, intended and primary: a fixed description, no body, the page answered.
template <typename Op>
Status run_domain_act(platform::Context& context, const GlobalOptions& globals,
                      const cli::environment::DomainAction& args, Text description,
                      FailureMessage what) {
    // The printing lambda uses args.domain to pick the touched domain from the page, and `what` is
    // captured by reference, so both must live until the gate returns. The description is moved,
    // as nothing reads it afterwards.
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    return run_gated_write(
        context, globals, std::move(description),
        [&] { return send<Op>(open, {open.company, args.environment, args.domain}, what); },
        [&](const auto& outcome) {
            return print_domain_write_outcome(context, output_mode(globals.json), outcome, args.domain);
        });
}

}  // namespace
}  // namespace environment_domains

Status run_environment_domains(platform::Context& context, const GlobalOptions& globals,
                               const cli::environment::Domains& args) {
    using namespace environment_domains;
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    HARBRIX_TRY(api::HostingDomainPageData page,
                send<HostingDomainIndex>(open, {open.company, args.environment},
                                         failure_format("environment {} domains", args.environment)));
    Text text = "No domains routed to this environment.";
    // The line about no domains is replaced only when the page has entries. text::join still finds
    // the namespace although a local is named text, since a name before :: is not looked up as a
    // variable.
    if (!page.domains.empty()) {
        std::vector<Text> blocks;
        for (const auto& domain : page.domains) blocks.push_back(render_domain_status(domain));
        text = text::join(blocks, "\n");
    }
    return print_read_answer(context, output_mode(globals.json),
                             make_kind_answer("domains", "page", json::to_json_value(page)), std::move(text));
}

// The caller has no uuid for a domain that is yet to be added, so the new entry is found by
// hostname instead of through print_domain_write_outcome.
Status run_domain_add(platform::Context& context, const GlobalOptions& globals,
                      const cli::environment::DomainAddArgs& args) {
    using namespace environment_domains;
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    const std::string hostname(utf8::trim_white_space(args.hostname));
    const std::string application(utf8::trim_white_space(args.application));
    if (hostname.empty() || application.empty()) {
        return make_unusable_failure("domain-add needs --hostname and --application.");
    }
    // Any value but On means false; domain-remove reads its switch the other way round, where any
    // value but Off means true.
    const bool intended = args.intended == cli::OnOffSwitch::On;
    Text description = text::format("Serve {} from application {}{}.", hostname, application,
                                    intended ? " as an intended name" : "");
    // The request is converted before the gate, so a malformed application uuid fails in a dry run
    // as well. It also has to outlive the sending lambda, which passes a pointer to it.
    auto request = api::convert_value_to_create_hosting_domain_request(
        Json{{"hostname", hostname}, {"intended", intended}, {"workloadUuid", application}});
    if (!request) {
        return make_unusable_failure(failure_format(
            "--application must be the uuid of an application in this environment: {}",
            request.failure().typed_message()));
    }
    const FailureMessage what = failure_format("adding {} to environment {}", hostname, args.environment);
    // Returns a pointer into the page it was given, valid only as long as that page. The match is
    // exact, against the trimmed hostname that was sent. It serves twice: to check the answer and
    // to print it.
    auto find_added = [&](const api::HostingDomainPageData& page) -> const api::HostingDomainData* {
        for (const auto& domain : page.domains) {
            if (domain.hostname == hostname) return &domain;
        }
        return nullptr;
    };
    return run_gated_write(
        context, globals, std::move(description),
        [&]() -> Result<api::HostingDomainPageData> {
            HARBRIX_TRY(api::HostingDomainPageData page,
                        send<HostingDomainStore>(open, {open.company, args.environment}, what, &*request));
            // The printing lambda dereferences find_added without a test, so a page that lacks the
            // hostname must be stopped here. By this time the API has accepted the write, which is
            // why the message points to a read rather than to another attempt.
            if (find_added(page) == nullptr) {
                return make_unusable_failure(failure_format(
                    "The API accepted {} but answered no domain for it; read `environment domains` to "
                    "see the result.",
                    hostname));
            }
            return page;
        },
        [&](const WriteOutcome<api::HostingDomainPageData>& outcome) {
            return print_kind_tagged_write_outcome(
                context, output_mode(globals.json), "domain-write", outcome,
                [](const api::HostingDomainPageData& page) { return json::to_json_value(page); },
                [&](const api::HostingDomainPageData& page) { return render_domain_status(*find_added(page)); });
        });
}

Status run_domain_verify(platform::Context& context, const GlobalOptions& globals,
                         const cli::environment::DomainAction& args) {
    using namespace environment_domains;
    // The result shows in the printed block: while the status is verifying or failed,
    // render_domain_status adds the check's detail, if there is one, and the ownership records to
    // publish.
    return run_domain_act<HostingDomainVerify>(context, globals, args,
                                               "Check this name's ownership TXT record now.",
                                               failure_format("the ownership check of domain {}", args.domain));
}

Status run_domain_intended(platform::Context& context, const GlobalOptions& globals,
                           const cli::environment::DomainAction& args) {
    using namespace environment_domains;
    // The role column reads "intended" afterwards only if the domain is not primary as well,
    // because role_word tests that first.
    return run_domain_act<HostingDomainIntended>(context, globals, args,
                                                 "Mark this name as one the environment intends to serve.",
                                                 failure_format("marking domain {} as intended", args.domain));
}

Status run_domain_primary(platform::Context& context, const GlobalOptions& globals,
                          const cli::environment::DomainAction& args) {
    using namespace environment_domains;
    return run_domain_act<HostingDomainMakePrimary>(
        context, globals, args, "Make this name the environment's canonical address.",
        failure_format("domain {} as the primary address", args.domain));
}

Status run_domain_remove(platform::Context& context, const GlobalOptions& globals,
                         const cli::environment::DomainRemoveArgs& args) {
    using namespace environment_domains;
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    // Any value but Off asks to fall back to the generated name, so the fallback has to be turned
    // off explicitly. The body lives outside the lambda, which passes a pointer to it.
    const api::RemoveHostingDomainRequest body{args.fall_back_to_generated != cli::OnOffSwitch::Off};
    return run_gated_write(
        context, globals,
        "Stop serving this name. Its record stays readable, and the environment keeps its generated "
        "hostname.",
        [&] {
            return send<HostingDomainRemove>(open, {open.company, args.environment, args.domain},
                                             failure_format("the removal of domain {}", args.domain), &body);
        },
        [&](const auto& outcome) {
            // If the answered page no longer lists the removed domain, the text is "Done."
            return print_domain_write_outcome(context, output_mode(globals.json), outcome, args.domain);
        });
}

Status run_domain_check_routing(platform::Context& context, const GlobalOptions& globals,
                                const cli::environment::DomainAction& args) {
    using namespace environment_domains;
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    // run_domain_act does not fit because the answer is a single routing check, not a page of
    // domains. The outcome still carries the kind "domain-write", as the other domain writes do.
    return run_gated_write(
        context, globals, "Check this name's routing now.",
        [&] {
            return send<HostingDomainCheckRouting>(open, {open.company, args.environment, args.domain},
                                                   failure_format("the routing check of domain {}", args.domain));
        },
        [&](const WriteOutcome<api::HostingDomainRoutingCheckData>& outcome) {
            return print_kind_tagged_write_outcome(
                context, output_mode(globals.json), "domain-write", outcome,
                [](const api::HostingDomainRoutingCheckData& check) { return json::to_json_value(check); },
                [](const api::HostingDomainRoutingCheckData& check) {
                    // A name that is not ready is an ordinary answer rather than an API error, so
                    // the detail is printed either way.
                    return text::format("  {}  {}  {}", check.hostname,
                                        check.ready ? Text("routing ok") : Text("not routing"), check.detail);
                });
        });
}

Status run_environment_redirects(platform::Context& context, const GlobalOptions& globals,
                                 const cli::environment::Redirects& args) {
    using namespace environment_domains;
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    HARBRIX_TRY(api::HostingDomainRedirectPageData page,
                send<HostingDomainRedirectIndex>(open, {open.company, args.environment},
                                                 failure_format("environment {} redirects", args.environment)));
    return print_read_answer(context, output_mode(globals.json),
                             make_kind_answer("redirects", "page", json::to_json_value(page)),
                             render_redirect_lines(page));
}

// The options are checked before the gate, in the order target, mode, destination, and the first
// failure ends the command.
Status run_redirect_set(platform::Context& context, const GlobalOptions& globals,
                        const cli::environment::RedirectSetArgs& args) {
    using namespace environment_domains;
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    const std::string target(utf8::trim_white_space(args.target));
    // Compared exactly after trimming, so " fixed " passes and "Fixed" does not.
    if (target != "application" && target != "fixed") {
        return make_unusable_failure("--target must be application or fixed.");
    }
    const std::string mode(utf8::trim_white_space(args.mode));
    if (mode != "temporary" && mode != "permanent") {
        return make_unusable_failure("--mode must be temporary or permanent.");
    }
    // A destination of spaces is left unset: a fixed target then fails the test below, and an
    // application target sends null for it.
    std::optional<std::string> destination;
    if (args.destination) {
        std::string trimmed(utf8::trim_white_space(*args.destination));
        if (!trimmed.empty()) destination = std::move(trimmed);
    }
    if (target == "fixed" && !destination) {
        return make_unusable_failure("--target fixed needs --destination <url>.");
    }
    // *destination is read only for a fixed target, which has one by now.
    Text description = text::format(
        "Redirect this name {} to {}.\n  The redirect activates once the source name's DNS resolves.", mode,
        target == "fixed" ? *destination : std::string("its application"));
    return run_gated_write(
        context, globals, std::move(description),
        [&]() -> Result<api::HostingDomainRedirectPageData> {
            // The domain is read as a UUID only on the way to sending: a dry run describes the
            // change as typed.
            auto request = api::convert_value_to_save_hosting_domain_redirect_request(
                Json{{"target", target},
                     {"mode", mode},
                     {"hostingDomainUuid", args.domain},
                     {"destinationUrl", destination ? Json(*destination) : Json(nullptr)}});
            if (!request) {
                return make_unusable_failure(failure_format("{} must be the uuid of a name in this environment: {}",
                                                         args.domain, request.failure().typed_message()));
            }
            // The request lives inside the lambda, so its address stays good until send returns.
            // The domain goes out twice, in the path and in the body.
            return send<HostingDomainRedirectSave>(open, {open.company, args.environment, args.domain},
                                                   failure_format("the redirect saved on domain {}", args.domain),
                                                   &*request);
        },
        [&](const auto& outcome) { return print_redirect_write_outcome(context, output_mode(globals.json), outcome); });
}

// Takes the redirect's own identifier, where redirect-set takes the domain's. No body is sent.
Status run_redirect_remove(platform::Context& context, const GlobalOptions& globals,
                           const cli::environment::RedirectRemoveArgs& args) {
    using namespace environment_domains;
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    return run_gated_write(
        context, globals, text::format("Remove redirect {}.", args.redirect),
        [&] {
            return send<HostingDomainRedirectDestroy>(open, {open.company, args.environment, args.redirect},
                                                      failure_format("the removal of redirect {}", args.redirect));
        },
        [&](const auto& outcome) { return print_redirect_write_outcome(context, output_mode(globals.json), outcome); });
}

}  // namespace harbrix
