/*
 * Reads, sets and clears the storage class that each claim type of an environment draws on. All
 * three commands open a company client first, and a failure there ends the command before anything
 * is described or sent. A get reads the choices and prints them at once, while set and clear give
 * run_gated_write a description, a closure that sends and a closure that prints. Both writes hand
 * back the same list of choices that a get reads, so one renderer serves all of them.
 */
#include "commands/environment/storage_choice.hpp"

#include <vector>

#include <fmt/format.h>

#include "api/client/frame.hpp"
#include "api/operations/environment_extras.hpp"
#include "api/render_error.hpp"
#include "cli/inputs.hpp"
#include "cli/tree/environment_runtime.hpp"
#include "commands/common/company_client.hpp"
#include "commands/common/kind_answer.hpp"
#include "commands/environment/storage_choice_read.hpp"
#include "json/write_record.hpp"
#include "output/text.hpp"
#include "write/gated_write.hpp"

namespace harbrix {
namespace environment_storage_choice {
namespace {

using namespace operations;
using Choices = std::vector<api::HostingEnvironmentStorageChoiceData>;

// Set and clear share this printer, so both answers carry the kind "storage-write" and end in the
// same claim lines as a get.
Status print_storage_outcome(platform::Context& context, const GlobalOptions& globals,
                             const WriteOutcome<Choices>& outcome) {
    return print_kind_tagged_write_outcome(
        context, output_mode(globals.json), "storage-write", outcome,
        [](const Choices& choices) { return json::to_json_value(choices); }, render_storage_choice_claims);
}

}  // namespace
}  // namespace environment_storage_choice

Result<environment_storage_choice::Choices> read_environment_storage_choice(
    const ApiClient& client, std::string_view company, std::string_view environment) {
    using namespace environment_storage_choice;
    auto choices = client::call<HostingEnvironmentStorageIndex>(client, {company, environment});
    // A clear also ends in this read, so when its re-read fails the message speaks of reading the
    // storage classes and not of clearing one.
    if (!choices) {
        return render_api_error(choices.error(), failure_format("the storage classes of environment {}", environment));
    }
    return std::move(*choices);
}

Text render_storage_choice_claims(const environment_storage_choice::Choices& choices) {
    using namespace environment_storage_choice;
    // Joining no lines would give an empty text, so an empty list gets a sentence of its own.
    if (choices.empty()) return "This environment holds no claim yet.";
    std::vector<Text> lines;
    for (const auto& choice : choices) {
        // The views borrow names held by `choices`. Both loops therefore take references: views
        // into a loop copy would dangle by the time they are joined.
        std::vector<std::string_view> offered;
        for (const auto& storage_class : choice.classes) offered.push_back(storage_class.name);
        // An effective name "fast" with the classes "fast" and "slow" ends the line in "new claims
        // take fast; offered: fast, slow". Without an effective name it says "nothing".
        lines.push_back(text::format("  {}: new claims take {}; offered: {}", choice.volumeType,
                                     choice.effectiveName.value_or("nothing"), text::join(offered, ", ")));
    }
    return text::join(lines, "\n");
}

Status run_storage_get(platform::Context& context, const GlobalOptions& globals,
                       const cli::environment::storage::Get& args) {
    using namespace environment_storage_choice;
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    HARBRIX_TRY(Choices choices, read_environment_storage_choice(open.client, open.company, args.uuid));
    return print_read_answer(context, output_mode(globals.json),
                             make_kind_answer("storage-choices", "choices", json::to_json_value(choices)),
                             render_storage_choice_claims(choices));
}

Status run_storage_set(platform::Context& context, const GlobalOptions& globals,
                       const cli::environment::storage::Set& args) {
    using namespace environment_storage_choice;
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    return run_gated_write(
        context, globals,
        text::format("Allocate future {} claims in environment {} from class {}", args.volume_type, args.uuid,
                     args.class_),
        [&]() -> Result<Choices> {
            // Checked only on the way to sending: a dry run describes the values as typed.
            auto storage_class = json::Uuid::parse(args.class_);
            // The class and then the claim type are checked before the call, so a bad value in
            // either ends the write without a request.
            if (!storage_class) return make_unusable_failure(failure_format("[{}] is not a UUID.", args.class_));
            HARBRIX_TRY(std::string claim_type, cli::parse_claim_type(args.volume_type));
            api::UpdateHostingEnvironmentStorageRequest body;
            body.storageClassUuid = *storage_class;
            // Two spellings are matched by name and whatever else parse_claim_type lets through
            // becomes application_files, so a further claim type needs a branch of its own here.
            body.volumeType = claim_type == "database-data" ? api::VolumeType::database_data
                              : claim_type == "redis-data"  ? api::VolumeType::redis_data
                                                            : api::VolumeType::application_files;
            auto choices = client::call<HostingEnvironmentStorageUpdate>(open.client, {open.company, args.uuid}, {},
                                                                         &body);
            if (!choices) return render_api_error(choices.error(), "choosing an environment's storage class");
            return std::move(*choices);
        },
        [&](const auto& outcome) { return print_storage_outcome(context, globals, outcome); });
}

Status run_storage_clear(platform::Context& context, const GlobalOptions& globals,
                         const cli::environment::storage::Clear& args) {
    using namespace environment_storage_choice;
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    return run_gated_write(
        context, globals,
        text::format("Return {} claims in environment {} to the cluster default", args.volume_type, args.uuid),
        [&]() -> Result<Choices> {
            // The parsed claim type goes into the call, while the description above keeps the
            // spelling that was typed.
            HARBRIX_TRY(std::string claim_type, cli::parse_claim_type(args.volume_type));
            // The answer to this call is looked at only for failure. The choices to print come
            // from the read that follows, which must stay after it to show the state once the
            // choice is gone.
            auto cleared =
                client::call<HostingEnvironmentStorageDestroy>(open.client, {open.company, args.uuid, claim_type});
            if (!cleared) return render_api_error(cleared.error(), "returning a claim type to the cluster default");
            // The choice is already cleared; a failing re-read is still the command's failure.
            return read_environment_storage_choice(open.client, open.company, args.uuid);
        },
        [&](const auto& outcome) { return print_storage_outcome(context, globals, outcome); });
}

}  // namespace harbrix
