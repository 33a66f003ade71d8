/*
 * Turns the parsed database commands into API calls and prints what comes back. The retirement
 * review is a plain read; create, bind and retire build a description and hand it to
 * run_gated_write with two lambdas, one that makes the call and one that prints the outcome.
 * Create and bind check their arguments and then read the environment, because the description and
 * the request both carry its desiredGeneration. Retire takes digest and generation from its
 * options instead, so a review has to be run first.
 */
#include "commands/environment/database_writes.hpp"

#include <charconv>
#include <vector>

#include <fmt/format.h>

#include "api/client/frame.hpp"
#include "api/operations/environment_databases.hpp"
#include "api/render_error.hpp"
#include "cli/inputs.hpp"
#include "cli/tree/environment_databases.hpp"
#include "commands/common/company_client.hpp"
#include "commands/environment/database_text.hpp"
#include "commands/environment/environment_calls.hpp"
#include "core/utf8.hpp"
#include "json/write_record.hpp"
#include "output/text.hpp"
#include "write/gated_write.hpp"

namespace harbrix {
namespace environment_database_writes {
namespace {

using namespace operations;

// The position in the wire word list is cast straight to the enumerator, so the list must keep the
// enum's order and the enum must count up from zero without gaps. The comparison is exact:
// "postgres" matches, "Postgres" gives nullopt.
std::optional<api::DatabaseEngine> database_engine_from_word(std::string_view word) {
    constexpr auto table = wire_words(api::DatabaseEngine{});
    for (std::size_t i = 0; i < table.list.size(); ++i) {
        if (table.list[i] == word) return static_cast<api::DatabaseEngine>(i);
    }
    return std::nullopt;
}

// Create and bind answer with the database itself, in the plain envelope. The description is
// laid out of its own lines; the outcome carries what a pipe gets of it.
Status print_database_outcome(platform::Context& context, const GlobalOptions& globals,
                              const WriteOutcome<api::HostingDatabaseData>& outcome, const Text& description) {
    const Json value = write_outcome_json(outcome, json::to_json_value<api::HostingDatabaseData>);
    // An unsent outcome has no database lines to show, hence the null pointer; result() is read
    // only past this return.
    if (!outcome.is_sent()) {
        return print_read_answer(context, output_mode(globals.json), value, detail::write_text(description, nullptr));
    }
    const Text lines = render_database_lines(outcome.result());
    return print_answer(context, output_mode(globals.json), value,
                        detail::write_text(description, &lines), outcome.carried_out());
}

constexpr Layout kBindConsequences =
    "  Detaching stops future credential delivery to that application only; a password it already holds is not\n"
    "  revoked. The platform refuses to detach an application until it is stopped and the environment has\n"
    "  observed that stop. Nothing is deleted and the database itself is not destroyed.";

constexpr Layout kRetireConsequences =
    "  New SQL logins for the identity stop working once the environment has applied it; anything already\n"
    "  connected keeps its session, so this is not an immediate cut-off, and it neither stops nor unbinds the\n"
    "  applications that consume the database.\n"
    "  The data, the backup track, the database name, the SQL user name and the credential version are retained.\n"
    "  This is not a delete.\n"
    "  Recording the request is accepted work, not a completed retirement: it becomes applied only once the SQL\n"
    "  server is observed refusing new logins.";

// The review's pair, read only once the gate said send: a dry run needs neither.
Result<api::StoreHostingDatabaseRetirementRequest> retirement_request(const cli::environment::database::Retire& args) {
    const auto needs = [] {
        return make_unusable_failure("Retirement needs --digest and --generation from a prior database review.");
    };
    // Both views point into args, which outlives them. An absent option becomes an empty view, so
    // the test below covers absent and blank alike.
    const std::string_view digest = args.digest ? utf8::trim_white_space(*args.digest) : std::string_view();
    const std::string_view generation =
        args.generation ? utf8::trim_white_space(*args.generation) : std::string_view();
    if (digest.empty() || generation.empty()) return needs();
    // Checked by hand because from_chars takes a leading minus for signed types and stops quietly
    // at the first other character. "-5" and "12a" are refused here, while "007" passes and parses
    // as 7.
    for (char c : generation) {
        if (c < '0' || c > '9') return needs();
    }
    api::StoreHostingDatabaseRetirementRequest request;
    request.confirmation = std::string(digest);
    // The text is non-empty and all digits by now, so parsing can fail only when the number does
    // not fit desiredGeneration's type. from_chars needs no terminating zero, which a trimmed view
    // does not promise.
    auto [end, error] = std::from_chars(generation.data(), generation.data() + generation.size(),
                                        request.desiredGeneration);
    if (error != std::errc() || end != generation.data() + generation.size()) {
        return make_unusable_failure("--generation must be a non-negative integer from the retirement review.");
    }
    return request;
}

}  // namespace
}  // namespace environment_database_writes

// A read, so no gate is involved. Its answer is where the digest and generation for a later retire
// come from.
Status run_database_review(platform::Context& context, const GlobalOptions& globals,
                           const cli::environment::database::Review& args) {
    using namespace environment_database_writes;
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    auto review =
        client::call<HostingDatabaseRetirementShow>(open.client, {open.company, args.environment, args.database});
    if (!review) {
        return render_api_error(review.error(), failure_format("the retirement review for database {}", args.database));
    }
    return print_read_answer(context, output_mode(globals.json), json::to_json_value(*review),
                             render_database_retirement_review(*review));
}

// Key, engine and extensions are settled from the arguments before the environment is fetched. The
// client is opened ahead of them, so a failure to open it is reported even when an argument is
// wrong too.
Status run_database_create(platform::Context& context, const GlobalOptions& globals,
                           const cli::environment::database::Create& args) {
    using namespace environment_database_writes;
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    const std::string key(utf8::trim_white_space(args.key));
    if (key.empty()) return make_unusable_failure("database create needs --key.");
    const std::string_view engine_word = utf8::trim_white_space(args.engine);
    // Past the check on this result the engine word equals a wire word exactly, so the description
    // can print it as it is and *engine can be dereferenced.
    const auto engine = database_engine_from_word(engine_word);
    if (!engine) {
        return make_unusable_failure(
            failure_format("--engine must be one of mariadb, postgres, mysql (got {}).", engine_word));
    }
    const std::vector<std::string> bindings = cli::read_comma_list(args.bind);
    const std::vector<std::string> extension_names = cli::read_comma_list(args.extensions);
    HARBRIX_TRY(std::vector<api::PostgresExtension> extensions, parse_postgres_extensions(extension_names));
    // Names are parsed before the engine is compared: with --engine mysql an unknown extension is
    // reported as unknown, and only known ones get this failure.
    if (!extensions.empty() && *engine != api::DatabaseEngine::postgres) {
        return make_unusable_failure(
            failure_format("--extensions applies only to a postgres database (got --engine {}).", args.engine));
    }
    // The generation read here goes into both the description and the body. If it is 7, the text
    // says generation 7 and the request carries 7.
    HARBRIX_TRY(api::HostingEnvironmentData environment,
                fetch_environment(open.client, open.company, args.environment));

    const Text description = text::format(
        "Create an independent {} database \"{}\" in {} ({}), generation {}.\n{}\n{}", engine_word, key,
        environment.name, environment.slug, environment.desiredGeneration,
        bindings.empty() ? Text("  It is granted to no application yet.")
                         : text::format("  Granted to: {}", text::join(bindings, ", ")),
        extension_names.empty()
            ? Text("  No optional extensions selected.")
            : text::format("  Extensions: {} (the platform preloads what each one needs).",
                           text::join(extension_names, ", ")));

    // Bindings and extensions stay unset when none were given, instead of being set to an empty
    // list. Bind differs: there an empty list has a meaning.
    api::StoreHostingDatabaseRequest body;
    if (!bindings.empty()) body.bindings = bindings;
    body.desiredGeneration = environment.desiredGeneration;
    body.engine = *engine;
    if (!extensions.empty()) body.extensions = extensions;
    body.key = key;
    // The description is passed without std::move because the printing lambda reads it again. The
    // lambdas capture by reference, so body, key and the open client have to live until
    // run_gated_write returns.
    return run_gated_write(
        context, globals, description,
        [&]() -> Result<api::HostingDatabaseData> {
            auto database = client::call<HostingDatabaseStore>(open.client, {open.company, args.environment}, {}, &body);
            if (!database) {
                return render_api_error(database.error(),
                                        failure_format("database {} in environment {}", key, args.environment));
            }
            return std::move(*database);
        },
        [&](const WriteOutcome<api::HostingDatabaseData>& outcome) {
            return print_database_outcome(context, globals, outcome, description);
        });
}

// Replaces the whole consumer set rather than adding to it: if A and B consume the database and
// --bind names only B, A is detached. Emptying the set must therefore be asked for explicitly.
Status run_database_bind(platform::Context& context, const GlobalOptions& globals,
                         const cli::environment::database::Bind& args) {
    using namespace environment_database_writes;
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    const std::vector<std::string> consumers = cli::read_comma_list(args.bind);
    // Together the two checks demand exactly one of the options. What counts is the parsed list: a
    // --bind that yields no names passes beside --clear-bindings and fails alone.
    if (args.clear_bindings && !consumers.empty()) {
        return make_unusable_failure("--clear-bindings and --bind cannot be given together.");
    }
    if (!args.clear_bindings && consumers.empty()) {
        return make_unusable_failure(
            "bind needs --bind <uuid>[,<uuid>\u2026] to name the consumers, or --clear-bindings to detach every one.");
    }
    HARBRIX_TRY(api::HostingEnvironmentData environment,
                fetch_environment(open.client, open.company, args.environment));

    const Text description = text::format(
        "Replace which applications may consume database {} in {} ({}), generation {}:\n  consumers after: {}\n{}",
        args.database, environment.name, environment.slug, environment.desiredGeneration,
        consumers.empty() ? Text("none \u2014 every application is detached from it") : text::join(consumers, ", "),
        kBindConsequences);

    // Bindings are assigned even when empty, since that is how --clear-bindings reaches the API.
    api::BindHostingDatabaseRequest body;
    body.bindings = consumers;
    body.desiredGeneration = environment.desiredGeneration;
    return run_gated_write(
        context, globals, description,
        [&]() -> Result<api::HostingDatabaseData> {
            auto database = client::call<HostingDatabaseBind>(
                open.client, {open.company, args.environment, args.database}, {}, &body);
            if (!database) {
                return render_api_error(database.error(), failure_format("the consumers of database {}", args.database));
            }
            return std::move(*database);
        },
        [&](const WriteOutcome<api::HostingDatabaseData>& outcome) {
            return print_database_outcome(context, globals, outcome, description);
        });
}

// Nothing is fetched about the environment before the gate, so the description names database and
// environment exactly as typed.
Status run_database_retire(platform::Context& context, const GlobalOptions& globals,
                           const cli::environment::database::Retire& args) {
    using namespace environment_database_writes;
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    Text description =
        text::format("Retire database identity {} in environment {}: review it, then record the withdrawal.\n{}",
                     args.database, args.environment, kRetireConsequences);
    return run_gated_write(
        context, globals, std::move(description),
        [&]() -> Result<api::HostingDatabaseRetirementData> {
            // Digest and generation are checked inside the lambda: a dry run without them still
            // prints its description, and a send without them returns the failure before the
            // retirement call is made.
            HARBRIX_TRY(api::StoreHostingDatabaseRetirementRequest body, retirement_request(args));
            auto retirement = client::call<HostingDatabaseRetirementStore>(
                open.client, {open.company, args.environment, args.database}, {}, &body);
            if (!retirement) {
                return render_api_error(retirement.error(), failure_format("the retirement of database {} in environment {}",
                                                                        args.database, args.environment));
            }
            return std::move(*retirement);
        },
        [&](const WriteOutcome<api::HostingDatabaseRetirementData>& outcome) {
            // The answer is a retirement record rather than a database, so print_database_outcome
            // does not fit. The text puts the state on one line and the notice on the next.
            return print_write_outcome(context, output_mode(globals.json), outcome,
                                       json::to_json_value<api::HostingDatabaseRetirementData>,
                                       [](const api::HostingDatabaseRetirementData& retirement) {
                                           return text::format("  state  {}\n  {}", render_retirement_state(retirement),
                                                               retirement.notice);
                                       });
        });
}

}  // namespace harbrix
