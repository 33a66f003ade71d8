/*
 * Turns the options of the seed write commands into typed API requests and sends each one through
 * the shared gate. Where an option's value needs checking, that happens before the client is
 * opened. A command then builds the request body and a one-sentence description, and hands
 * run_seed_write that description with a callback. The callback calls send_seed_write, which makes
 * the one API call, and an answer function turns the reply into the record and its summary line.
 * The callbacks capture the command's locals by reference, so they must not be kept after the
 * command returns.
 */
#include "commands/platform/seed_writes.hpp"

#include <fmt/format.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>

#include "api/client/frame.hpp"
#include "api/operations/platform_seeds.hpp"
#include "api/render_error.hpp"
#include "cli/tree/platform.hpp"
#include "commands/platform/platform_client.hpp"
#include "commands/platform/seed_write.hpp"
#include "core/utf8.hpp"
#include "json/write_record.hpp"
#include "model/databases/exports.hpp"
#include "output/text.hpp"
#include "platform/files.hpp"

namespace harbrix {
namespace platform_seed_writes {
namespace {

namespace seed = cli::platform_command::seed;

// An option's text read as one of a fixed set of words, matched exactly, case included.
template <class Word, class Convert>
Result<Word> option_word(std::string_view option, const std::string& text, Convert convert) {
    // Wrapping the text in a Json value lets the API type's own converter judge it, so no second
    // list of accepted words has to be kept in step here.
    auto word = convert(Json(text));
    // The option's name goes in front of the converter's reason, so the message reads like
    // "--scope: ..." and the user can tell which of several options was refused.
    if (!word) return make_unusable_failure(failure_format("{}: {}", option, word.failure().typed_message()));
    return *word;
}

// Used by both `add` and `set`, so the two accept the same modes and word a refusal alike.
Result<api::SeedPreparationMode> parse_seed_preparation_mode_option(const std::string& text) {
    return option_word<api::SeedPreparationMode>("--preparation-mode", text, api::convert_value_to_seed_preparation_mode);
}

// Gives an enum value the spelling it has in the JSON, so a description shows the same word that
// the request carries.
std::string_view word_of(auto value) { return json::wire_word(value); }

// Adding a word and switching one both answer with this record. The JSON keeps all of it, while
// the text line shows the slug, position and name.
SeedAnswer word_answer(const api::HostingGeneratedHostnameWordData& word) {
    return {json::to_json_value(word), text::format("  {}  {}  {}", word.slug, word.position, word.name)};
}

// The last placeholder is filled only for a disabled definition, which ends in "not offered"; an
// enabled one ends after its preparation mode.
SeedAnswer definition_answer(const api::HostingSeedDefinitionData& definition) {
    return {json::to_json_value(definition),
            text::format("  seed {}  {}/{}  {}{}", definition.uuid, definition.workloadType, definition.scope,
                         definition.preparationMode, definition.enabled ? Text() : Text("  not offered"))};
}

// Makes the call for one operation. Op fixes the path and body types, so a body meant for another
// operation does not compile. The query is left empty. The body is passed by address, which is why
// each command keeps it in a local that outlives the gate.
template <class Op, class Answer>
Result<SeedAnswer> send_seed_write(const ApiClient& client, const typename Op::PathArgs& path,
                                   const typename Op::BodyType& body, const FailureMessage& what, Answer answer) {
    auto sent = client::call<Op>(client, path, {}, &body);
    // SeedCall promises a failure that is already worded, so the API error is rendered here, with
    // `what` naming the thing that was being done.
    if (!sent) return render_api_error(sent.error(), what);
    return answer(*sent);
}

const char* on_off(bool enabled) { return enabled ? "on" : "off"; }

// In bytes: 64 * 1024 = 65536. The same constant bounds the read and is printed in the refusal, so
// the limit applied and the limit stated stay equal.
constexpr std::uint64_t kContentContractLimit = 65536;

// Shared by a file that cannot be opened or read and by one whose bytes are not UTF-8, so the
// message gives the path but not which of these happened.
CommandFailure make_content_contract_unreadable_failure(std::string_view path) {
    return make_unusable_failure(failure_format("the content contract [{}] could not be read", path));
}

// Read on the open descriptor with a bound, so a FIFO is refused rather than waited on and a
// file that grows after the size check is refused rather than read without end.
Result<api::StoreHostingSeedVersionRequestContentContract> read_seed_content_contract(const std::string& path) {
    // Links::Follow lets the path be a symbolic link; the regular-file and size rules then apply
    // to what it points at.
    auto read = platform::read_regular_file(std::filesystem::path(path), kContentContractLimit, platform::Links::Follow);
    // Read is the one status that leaves the switch. The others return, so the code below works on
    // the bytes of a completed read.
    switch (read.status) {
        case platform::FileReadStatus::Read:
            break;
        case platform::FileReadStatus::NotRegular:
        case platform::FileReadStatus::TooLarge:
            return make_unusable_failure(failure_format("the content contract [{}] is not a regular file of at most {} bytes",
                                                     path, kContentContractLimit));
        case platform::FileReadStatus::OpenFailed:
        case platform::FileReadStatus::ReadFailed:
            return make_content_contract_unreadable_failure(path);
    }
    // Checked before parsing, so that bytes which are not text are reported as unreadable and not
    // as a mistake in the JSON's shape.
    if (!utf8::is_valid(read.bytes)) return make_content_contract_unreadable_failure(path);
    auto contract = api::parse_store_hosting_seed_version_request_content_contract(read.bytes);
    if (!contract) {
        return make_unusable_failure(
            failure_format("the content contract [{}] is not the API's JSON shape: {}", path, contract.failure().typed_message()));
    }
    // The contract is moved out of the local Result, which saves a copy of the parsed document.
    return std::move(*contract);
}

// The first `count` characters of a UTF-8 text, or all of it when shorter.
std::string first_characters(const std::string& text, std::size_t count) {
    // Text that is not valid UTF-8 has no characters to count, so it is cut by bytes. substr
    // accepts a count beyond the end and then returns the whole text.
    if (!utf8::is_valid(text)) return text.substr(0, count);
    // The cut is made at a byte offset worked out from characters, so it cannot split one. For a
    // text starting with a two-byte letter and a count of 1, the offset is 2 and the letter stays
    // whole.
    return text.substr(0, utf8::byte_offset_of(text, count));
}

// The text line gives the number of placements and not their details; those are in the JSON
// record.
SeedAnswer version_answer(const api::HostingSeedVersionData& version) {
    return {json::to_json_value(version),
            text::format("  version {}  {}  {}  {} placement(s)", version.uuid, version.sourceRelease,
                         version.sourceCommit, version.placements.size())};
}

}  // namespace
}  // namespace platform_seed_writes

// The word's length and letters are the API's to judge; its refusal names the member.
Status run_seed_word_add(platform::Context& context, const GlobalOptions& globals,
                         const cli::platform_command::seed::WordAdd& args) {
    using namespace platform_seed_writes;
    // A wrong --position returns from here, before a client is opened.
    HARBRIX_TRY(api::HostnameWordPosition position,
                option_word<api::HostnameWordPosition>("--position", args.position,
                                                       api::convert_value_to_hostname_word_position));
    HARBRIX_TRY(ApiClient client, open_platform_client(context, globals));
    // The members are filled by position, so the order has to match the request type: description,
    // position, word.
    const api::StoreHostingGeneratedHostnameWordRequest body{args.description, position, args.word};
    return run_seed_write(context, globals,
                          text::format("Add \"{}\" as a generated-hostname {}.", args.word, word_of(position)), [&] {
                              // The empty path arguments are right here: the word does not exist
                              // yet, so it travels in the body and not in the address.
                              return send_seed_write<operations::HostingGeneratedHostnameVocabularyStore>(
                                  client, {}, body, "adding a generated-hostname vocabulary word", word_answer);
                          });
}

// The word picks the entry through the path, and the body holds nothing but the new on or off
// state.
Status run_seed_word(platform::Context& context, const GlobalOptions& globals,
                     const cli::platform_command::seed::Word& args) {
    using namespace platform_seed_writes;
    HARBRIX_TRY(ApiClient client, open_platform_client(context, globals));
    // The command tree has already turned the option into an enum, so there is no text left to
    // check; it only has to become the bool that the body takes.
    const bool enabled = args.enabled == cli::OnOffSwitch::On;
    const api::UpdateHostingGeneratedHostnameWordRequest body{enabled};
    return run_seed_write(context, globals,
                          text::format("Turn generated-hostname word \"{}\" {}.", args.word, on_off(enabled)), [&] {
                              return send_seed_write<operations::HostingGeneratedHostnameVocabularyUpdate>(
                                  client, {args.word}, body, failure_format("the generated-hostname word {}", args.word),
                                  word_answer);
                          });
}

// Only platform-scoped definitions can be made here: a company-scoped one needs the company,
// which this group never reads, so that refusal comes before any other value is looked at.
Status run_seed_add(platform::Context& context, const GlobalOptions& globals,
                    const cli::platform_command::seed::Add& args) {
    using namespace platform_seed_writes;
    HARBRIX_TRY(api::SeedScope scope, option_word<api::SeedScope>("--scope", args.scope, api::convert_value_to_seed_scope));
    // "company" is a valid SeedScope word, so the conversion above lets it through and it has to
    // be refused separately.
    if (scope == api::SeedScope::company) {
        return make_unusable_failure(
            "A company-scoped seed needs --company, which this platform group does not accept; create it from the "
            "panel, or as a platform-scoped seed here.");
    }
    HARBRIX_TRY(api::SeedPreparationMode mode, parse_seed_preparation_mode_option(args.preparation_mode));
    // Checked last of the three options. When several are wrong, the first in the order scope,
    // mode, workload type is the one reported.
    HARBRIX_TRY(api::SeedWorkloadType workload,
                option_word<api::SeedWorkloadType>("--workload-type", args.workload_type,
                                                   api::convert_value_to_seed_workload_type));
    HARBRIX_TRY(ApiClient client, open_platform_client(context, globals));
    // The first member goes out as an explicit null, which Tristate keeps apart from a member that
    // is left out.
    const api::StoreHostingSeedRequest body{json::Tristate<std::string>::null(), mode, scope, workload};
    return run_seed_write(
        context, globals,
        text::format("Create a {} seed for {} in {} mode.", word_of(scope), word_of(workload), word_of(mode)), [&] {
            return send_seed_write<operations::HostingSeedStore>(client, {}, body, "creating the seed definition",
                                                                 definition_answer);
        });
}

// The preparation mode is the single member of the body, so this request names no other setting of
// the definition. The seed goes into the path as typed.
Status run_seed_set(platform::Context& context, const GlobalOptions& globals,
                    const cli::platform_command::seed::Update& args) {
    using namespace platform_seed_writes;
    HARBRIX_TRY(api::SeedPreparationMode mode, parse_seed_preparation_mode_option(args.preparation_mode));
    HARBRIX_TRY(ApiClient client, open_platform_client(context, globals));
    const api::UpdateHostingSeedRequest body{mode};
    return run_seed_write(context, globals, text::format("Set seed {} to {} mode.", args.seed, word_of(mode)), [&] {
        return send_seed_write<operations::HostingSeedUpdate>(
            client, {args.seed}, body, failure_format("the policy of seed {}", args.seed), definition_answer);
    });
}

// Needs no value check of its own: the switch arrives as an enum and the seed goes into the path
// as typed. The reply is a whole definition, so the summary line also shows the resulting offered
// state.
Status run_seed_consumption(platform::Context& context, const GlobalOptions& globals,
                            const cli::platform_command::seed::Consumption& args) {
    using namespace platform_seed_writes;
    HARBRIX_TRY(ApiClient client, open_platform_client(context, globals));
    const bool enabled = args.enabled == cli::OnOffSwitch::On;
    const api::UpdateHostingSeedConsumptionRequest body{enabled};
    return run_seed_write(
        context, globals, text::format("Turn seed {} {} for new environments.", args.seed, on_off(enabled)), [&] {
            return send_seed_write<operations::HostingSeedUpdateConsumption>(
                client, {args.seed}, body, failure_format("the consumption of seed {}", args.seed), definition_answer);
        });
}

// The version is read through the request's own reader, so any form of UUID it accepts goes
// out lower-case and hyphenated.
Status run_seed_promote(platform::Context& context, const GlobalOptions& globals,
                        const cli::platform_command::seed::Promote& args) {
    using namespace platform_seed_writes;
    auto body = api::convert_value_to_promote_hosting_seed_version_request(Json{{"versionUuid", args.version}});
    if (!body) {
        return make_unusable_failure(
            failure_format("{} must be a value the API accepts: {}", "--version", body.failure().typed_message()));
    }
    HARBRIX_TRY(ApiClient client, open_platform_client(context, globals));
    // The description shows the version as the user typed it, while the body holds the converted
    // form. A UUID typed in capitals is therefore shown in capitals but sent in lower case.
    return run_seed_write(
        context, globals, text::format("Promote version {} as seed {}'s selected version.", args.version, args.seed),
        [&] {
            return send_seed_write<operations::HostingSeedPromote>(
                client, {args.seed}, *body, failure_format("promoting version {} of seed {}", args.version, args.seed),
                definition_answer);
        });
}

// The contract file is checked first, then --release; the other texts travel as typed.
Status run_seed_version_add(platform::Context& context, const GlobalOptions& globals,
                            const cli::platform_command::seed::VersionAdd& args) {
    using namespace platform_seed_writes;
    HARBRIX_TRY(api::StoreHostingSeedVersionRequestContentContract contract,
                read_seed_content_contract(args.content_contract));
    // The body is assembled as JSON and not as a struct, so that the request's converter checks
    // all the members together. The contract, already parsed, is turned back into JSON to take its
    // place in it. Without --release the member is present with a null value.
    Json value = {{"contentContract", json::to_json_value(contract)},
                  {"recipeRevision", args.recipe_revision},
                  {"releaseUuid", args.release ? Json(*args.release) : Json(nullptr)},
                  {"runtimeImageDigest", args.runtime_image_digest},
                  {"sourceChecksum", args.source_checksum},
                  {"sourceCommit", args.source_commit},
                  {"sourceRelease", args.source_release}};
    auto body = api::convert_value_to_store_hosting_seed_version_request(value);
    if (!body) {
        // One conversion covers the whole body, so the message lists each option that could be at
        // fault and leaves the exact reason to the converter's text.
        return make_unusable_failure(failure_format(
            "{} must be a value the API accepts: {}",
            "--source-release, --source-commit, --source-checksum, --recipe-revision, --runtime-image-digest and "
            "--release",
            body.failure().typed_message()));
    }
    HARBRIX_TRY(ApiClient client, open_platform_client(context, globals));
    // The commit is shortened for reading only: a 40-character one is shown as its first 12
    // characters, while the body carries it in full.
    return run_seed_write(context, globals,
                          text::format("Record version {} ({}) on seed {}.", args.source_release,
                                       first_characters(args.source_commit, 12), args.seed),
                          [&] {
                              return send_seed_write<operations::HostingSeedStoreVersion>(
                                  client, {args.seed}, *body, failure_format("a version of seed {}", args.seed),
                                  version_answer);
                          });
}

}  // namespace harbrix
