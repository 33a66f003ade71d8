/*
 * Adds, starts, stops, locks, unlocks and requests the retirement of services in an environment.
 * Each command checks its arguments, describes the change and gives run_service_write three
 * things: the operation's path, a function that builds the body from a generation, and a function
 * that renders the answer. That shared template passes the gate, and when sending it reads the
 * environment for its current generation and makes the call. Output takes one shape for all of
 * them, with only the closing text differing.
 */
#include "commands/environment/service_writes.hpp"

#include <fmt/format.h>

#include "api/client/frame.hpp"
#include "api/operations/environment_databases.hpp"
#include "api/render_error.hpp"
#include "cli/inputs.hpp"
#include "cli/tree/environment_services.hpp"
#include "commands/common/company_client.hpp"
#include "commands/environment/database_text.hpp"
#include "commands/environment/environment_calls.hpp"
#include "core/utf8.hpp"
#include "json/write_record.hpp"
#include "output/text.hpp"
#include "write/gated_write.hpp"

namespace harbrix {
namespace environment_service_writes {
namespace {

using namespace operations;

// Matches the exact wire word and returns the enumerator at the same index. This holds only while
// the word table lists the words in enumerator order, starting from zero with no gaps; a word
// placed out of order would send a different type than the one typed.
std::optional<api::ServiceType> service_type_from_word(std::string_view word) {
    constexpr auto table = wire_words(api::ServiceType{});
    for (std::size_t i = 0; i < table.list.size(); ++i) {
        if (table.list[i] == word) return static_cast<api::ServiceType>(i);
    }
    return std::nullopt;
}

// The road every service write shares once its arguments are checked and it is described: the
// gate, then (only when sending) the environment's generation, the POST, and the answer of kind
// "service-write". `make_body` takes the generation; `render` gives the line after the description.
template <class Op, class MakeBody, class Render>
Status run_service_write(platform::Context& context, const GlobalOptions& globals, const CompanyClient& open,
                         std::string_view environment, typename Op::PathArgs path, Text description,
                         MakeBody&& make_body, FailureMessage what, Render&& render) {
    using Answer = typename Op::Answer;
    // Both lambdas borrow this call's parameters by reference, so they have to run before
    // run_gated_write returns. `description` is moved in, and neither lambda may use it.
    return run_gated_write(
        context, globals, std::move(description),
        [&]() -> Result<Answer> {
            // Reading here, inside the sending step, gives the body the generation as it stands
            // after the gate rather than one fetched before the user confirmed. A failed read
            // returns before the POST.
            HARBRIX_TRY(api::HostingEnvironmentData read, fetch_environment(open.client, open.company, environment));
            // Kept in a named local because the call below takes its address.
            const auto body = make_body(read.desiredGeneration);
            auto answer = client::call<Op>(open.client, path, {}, &body);
            if (!answer) return render_api_error(answer.error(), what);
            return std::move(*answer);
        },
        [&](const WriteOutcome<Answer>& outcome) {
            // A dry run comes through here too, with an outcome that holds no answer, so its
            // record carries the same kind as a sent write.
            return print_kind_tagged_write_outcome(
                context, output_mode(globals.json), "service-write", outcome,
                [](const Answer& answer) { return json::to_json_value(answer); }, render);
        });
}

// Ignores the inventory it is given; the parameter is there to fit the `render` signature for the
// add and runtime operations, which both answer with that type.
Text done(const api::HostingServiceInventoryData&) { return "Done."; }

}  // namespace
}  // namespace environment_service_writes

Status run_service_add(platform::Context& context, const GlobalOptions& globals,
                       const cli::environment::ServiceAdd& args) {
    using namespace environment_service_writes;
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    const std::string name(utf8::trim_white_space(args.name));
    if (name.empty()) return make_unusable_failure("service-add needs --name.");
    const std::string_view type_word = utf8::trim_white_space(args.service_type);
    // The check uses the wire table, while the message below spells its words out by hand, so a
    // new service type has to be added to both.
    const auto type = service_type_from_word(type_word);
    if (!type) {
        return make_unusable_failure(failure_format(
            "--type must be one of redis, redis-durable, mariadb, postgres, mysql (got \"{}\").", type_word));
    }
    // One replica is assumed only when the flag is absent; a number that was given is passed on
    // unchanged, and the description shows the figure that will be sent.
    const std::int64_t replicas = args.replicas.value_or(1);
    // The request is filled by position: generation, name, replicas, type. Reordering the fields
    // of StoreHostingServiceRequest would therefore need the same change here.
    return run_service_write<HostingServiceStore>(
        context, globals, open, args.environment, {open.company, args.environment},
        text::format("Add the {} service \"{}\" with {} replica(s).", type_word, name, replicas),
        [&](std::int64_t generation) { return api::StoreHostingServiceRequest{generation, name, replicas, *type}; },
        failure_format("the service {} in environment {}", name, args.environment), done);
}

Status run_service_runtime(platform::Context& context, const GlobalOptions& globals,
                           const cli::environment::ServiceRuntime& args) {
    using namespace environment_service_writes;
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    // Anything other than On means stop.
    const bool running = args.running == cli::OnOffSwitch::On;
    // Here the service type is part of the path and goes in as typed. It is not looked up in the
    // word table as service-add does, so the platform's answer decides whether it exists.
    return run_service_write<HostingServiceRuntimeStore>(
        context, globals,
        open, args.environment, {open.company, args.environment, args.service_type},
        text::format("{} the {} service. Its data is kept either way.", running ? "Start" : "Stop", args.service_type),
        [&](std::int64_t generation) {
            api::StoreHostingServiceRuntimeRequest body;
            body.desiredGeneration = generation;
            body.running = running;
            return body;
        },
        failure_format("the runtime of the {} service in {}", args.service_type, args.environment), done);
}

Status run_service_protect(platform::Context& context, const GlobalOptions& globals,
                           const cli::environment::ServiceProtect& args) {
    using namespace environment_service_writes;
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    // The one flag picks both the wording of the description and the value in the body, so the two
    // cannot disagree.
    const bool locked = args.locked == cli::OnOffSwitch::On;
    return run_service_write<HostingServiceDeletionProtectionStore>(
        context, globals,
        open, args.environment, {open.company, args.environment, args.service_type},
        locked ? text::format("Lock the {} service, so no removal path may delete it.", args.service_type)
               : text::format("Unlock the {} service.", args.service_type),
        [&](std::int64_t generation) {
            api::HostingDeletionProtectionRequest body;
            body.desiredGeneration = generation;
            body.locked = locked;
            return body;
        },
        failure_format("the deletion lock on the {} service in {}", args.service_type, args.environment),
        [](const api::HostingServiceDeletionProtectionData& protection) { return Text::value(protection.notice); });
}

Status run_service_retire(platform::Context& context, const GlobalOptions& globals,
                          const cli::environment::ServiceRetire& args) {
    using namespace environment_service_writes;
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    const std::string digest(utf8::trim_white_space(args.digest));
    // Refused before the gate, so a blank digest never reaches a description or a request.
    if (digest.empty()) return make_unusable_failure("service-retire needs --digest.");
    // Stays empty when the flag is not given, and the body then carries an empty optional rather
    // than a default chosen here.
    std::optional<std::string> disposition;
    if (args.data_disposition) disposition = std::string(cli::data_disposition_word(*args.data_disposition));

    Text description = text::format(
        "Request the retirement of the {} service.\n  The digest binds this request to the review it was made against.",
        args.service_type);
    // Optional lines are added only for what was given, so the user confirms the same confirmation
    // and disposition that the body below carries.
    if (args.confirmation) description += text::format("\n  Service confirmation: {}.", *args.confirmation);
    if (disposition) description += text::format("\n  Data disposition: {}.", *disposition);
    return run_service_write<HostingServiceRetirementStore>(
        context, globals,
        open, args.environment, {open.company, args.environment, args.service_type},
        std::move(description),
        [&](std::int64_t generation) {
            // `disposition` and `digest` were only formatted or captured by reference until now,
            // so they still hold their values when the body is built after the gate.
            api::StoreHostingServiceRetirementRequest body;
            body.confirmation = args.confirmation;
            body.dataDisposition = disposition;
            body.desiredGeneration = generation;
            body.digest = digest;
            return body;
        },
        failure_format("the retirement of the {} service in {}", args.service_type, args.environment),
        [](const api::HostingServiceRetirementData& retirement) { return Text::value(retirement.notice); });
}

}  // namespace harbrix
