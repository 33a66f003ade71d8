/*
 * Sets a declared secret on an environment, or saves a stored one into a new local file. Both
 * commands open the client, settle the company, describe the change and pass the write gate before
 * the step that touches a value. Writing first fetches the configuration page, which supplies the
 * declaration, the stored state and the generation the request carries. Revealing makes its
 * request only after the gate and hands the value straight to the file writer.
 */
#include "commands/environment/secrets.hpp"

#include <algorithm>
#include <optional>

#include <fmt/format.h>

#include "api/client/frame.hpp"
#include "api/operations/hosting.hpp"
#include "api/render_error.hpp"
#include "cli/inputs.hpp"
#include "cli/tree/environment_configuration.hpp"
#include "commands/environment/configuration_calls.hpp"
#include "commands/environment/configuration_text.hpp"
#include "commands/environment/secret_generation.hpp"
#include "core/strings.hpp"
#include "core/utf8.hpp"
#include "output/text.hpp"
#include "scope/company_scope.hpp"
#include "store/access.hpp"
#include "store/profile.hpp"
#include "write/gate.hpp"

namespace harbrix {
namespace environment_secrets {
namespace {

// Limit handed to cli::read_secret_input for values from a file or stdin. A generated value does
// not pass through that reader; its length follows from its SecretGeneration.
constexpr std::uint64_t kSecretValueMaximum = 16384;

enum class ValueSource { File, Stdin, Generate };

// Surrounding white space is dropped but case counts: " stdin " gives Stdin, while "File" gives
// nullopt, which the caller turns into the message listing the three words.
std::optional<ValueSource> read_value_source(std::string_view word) {
    word = utf8::trim_white_space(word);
    if (word == "file") return ValueSource::File;
    if (word == "stdin") return ValueSource::Stdin;
    if (word == "generate") return ValueSource::Generate;
    return std::nullopt;
}

// The result points into `page`, so the page must outlive it and its secrets must not change
// meanwhile. Null covers two cases the caller does not tell apart: no revision at all, and a
// revision that lacks the key. With duplicate keys the first entry wins.
const api::HostingConfigurationSecretData* find_declared_secret(
    const api::HostingConfigurationPageData& page, std::string_view key) {
    if (!page.revision) return nullptr;
    const auto& secrets = page.revision->configuration.secrets;
    auto found = std::find_if(secrets.begin(), secrets.end(),
                              [&](const api::HostingConfigurationSecretData& secret) { return secret.key == key; });
    return found == secrets.end() ? nullptr : &*found;
}

// Reads page.revision without testing it, so call this only once find_declared_secret has returned
// an entry, which proves that a revision exists. A key with no state entry counts as holding
// nothing.
bool holds_value(const api::HostingConfigurationPageData& page, std::string_view key) {
    const auto& states = page.revision->secrets;
    return std::any_of(states.begin(), states.end(), [&](const api::HostingConfigurationSecretStatusData& state) {
        return state.name == key && state.isSet;
    });
}

}  // namespace
}  // namespace environment_secrets

Status run_environment_secret_write(platform::Context& context, const GlobalOptions& globals,
                                    const cli::environment::SecretWriteArgs& args) {
    using namespace environment_secrets;
    HARBRIX_TRY(ApiClient client, make_api_client(context, globals));
    HARBRIX_TRY(std::string company, resolve_company_scope(context, globals, client));
    // This trimmed copy serves the lookup, the messages and the request alike, so a key of blanks
    // alone counts as missing.
    const std::string key(utf8::trim_white_space(args.key));
    if (key.empty()) return make_unusable_failure("--key is required.");
    const std::optional<ValueSource> source = read_value_source(args.value_source);
    if (!source) {
        return make_unusable_failure("write needs --value-source, one of file, stdin, generate.");
    }
    HARBRIX_TRY(api::HostingConfigurationPageData page,
                fetch_environment_configuration(client, company, args.environment));
    const api::HostingConfigurationSecretData* declared = find_declared_secret(page, key);
    if (declared == nullptr) {
        return make_unusable_failure(failure_format(
            "The configuration declares no secret \"{}\". Declare it first, then set its value.", key));
    }
    std::optional<SecretGeneration> generation;
    std::string value_line;
    // The settings are chosen before the gate because the description has to name them, and
    // unsupported ones are then refused before anything is asked of the user. The value itself is
    // not made here.
    if (*source == ValueSource::Generate) {
        HARBRIX_TRY(SecretGeneration chosen,
                    choose_secret_generation(page.revision->configuration, *declared));
        // Only generation stops at a value already held. File and stdin go on either way, and
        // there --replace merely changes the wording of the description.
        if (!args.replace && holds_value(page, key)) {
            return make_unusable_failure(failure_format(
                "{} already holds a value. Generating a new one {}; pass --replace to rotate it.", key,
                chosen.kind == SecretGenerationKind::LaravelAppKey
                    ? "invalidates data encrypted with the old key"
                    : "replaces the value its consumer holds"));
        }
        value_line = describe_secret_generation(chosen);
        generation = chosen;
    } else {
        value_line = fmt::format(
            "  The value is read from {} when the change is sent and is never printed.",
            *source == ValueSource::File ? "--value-file" : "--value-stdin");
    }
    // Built from names, the generation number and the value line, so it can be shown at the gate
    // before a value exists. It is moved into the outcome afterwards, in whichever branch returns.
    Text description =
        text::format("Set secret {} on the environment at generation {}{}.\n{}", key,
                     page.desiredGeneration, args.replace ? " (replacing the stored value)" : "",
                     value_line);
    HARBRIX_TRY(WriteGate gate, gate_write(globals.dry_run, globals.confirm, description));
    const OutputMode mode = output_mode(globals.json);
    using Outcome = WriteOutcome<api::HostingConfigurationPageData>;
    if (gate == WriteGate::DryRun) {
        return print_configuration_write_outcome(context, mode, Outcome::dry_run(std::move(description)),
                                                 nullptr);
    }
    // Only now is the value read or made, so a dry run never opens the file.
    api::WriteHostingConfigurationSecretRequest request;
    // Taken from the same page that the declaration was checked on and the description quotes, so
    // the check, the text and the request all refer to one reading of the configuration.
    request.desiredGeneration = page.desiredGeneration;
    // From here an engaged `generation` stands for the Generate source; the other two sources left
    // it empty.
    if (generation) {
        HARBRIX_TRY(request.value, generate_secret_value(*generation));
    } else {
        HARBRIX_TRY(request.value, cli::read_secret_input(context, "value", args.value_file,
                                                          args.value_stdin, kSecretValueMaximum));
    }
    HARBRIX_TRY(api::HostingConfigurationPageData written,
                write_environment_configuration_secret(client, company, args.environment, key, request));
    return print_configuration_write_outcome(
        context, mode, Outcome::sent(context, std::move(description), std::move(written)), nullptr);
}

Status run_environment_secret_reveal(platform::Context& context, const GlobalOptions& globals,
                                     const cli::environment::secret::Reveal& args) {
    HARBRIX_TRY(ApiClient client, make_api_client(context, globals));
    HARBRIX_TRY(std::string company, resolve_company_scope(context, globals, client));
    Text description = text::format(
        "Reveal declared secret {} into a new private file. The value is never printed.", args.key);
    // The gate comes before the reveal call, so a dry run returns without requesting the secret.
    HARBRIX_TRY(WriteGate gate, gate_write(globals.dry_run, globals.confirm, description));
    const OutputMode mode = output_mode(globals.json);
    // Holds just what the answer shows, the path and the name. As the value is left out, neither
    // renderer below has it to print.
    struct Saved {
        std::string savedTo;
        std::string name;
    };
    auto saved_json = [](const Saved& saved) {
        Json result = Json::object();
        result["savedTo"] = saved.savedTo;
        result["name"] = saved.name;
        return result;
    };
    auto saved_text = [](const Saved& saved) {
        return text::format("Saved {} to {} (mode 600).", saved.name, saved.savedTo);
    };
    if (gate == WriteGate::DryRun) {
        return print_kind_tagged_write_outcome(context, mode, "secret-reveal",
                                               WriteOutcome<Saved>::dry_run(std::move(description)),
                                               saved_json, saved_text);
    }
    // The platform audits the reveal; the path is only looked at once the value has come back,
    // and an existing file is then refused rather than replaced.
    auto answer = client::call<operations::HostingConfigurationRevealSecret>(
        client, {company, args.environment, args.key});
    if (!answer) return render_api_error(answer.error(), "the declared secret");
    // Written whole into a new file that takes the name only then, never over one that
    // appeared meanwhile, so the file is either absent or complete.
    HARBRIX_CHECK(write_private_file(args.out.string(), cli::path_display_text(args.out), answer->value));
    // Reached only after the file was written. The name is the one the platform answered with, not
    // args.key.
    Saved saved{cli::path_display_text(args.out), answer->name};
    return print_kind_tagged_write_outcome(
        context, mode, "secret-reveal",
        WriteOutcome<Saved>::sent(context, std::move(description), std::move(saved)), saved_json,
        saved_text);
}

}  // namespace harbrix
