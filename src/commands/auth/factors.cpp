// `auth factors`: the signed-in account's second factors. The listing and removals show no
// secret; the two verbs that issue material (an authenticator's secret, recovery codes) write
// it only into a new private file, made before the API is asked and removed again after any
// later failure, so the material is never printed and a failed run leaves no file behind.

#include <fmt/format.h>

#include <filesystem>
#include <string>
#include <utility>
#include <variant>

#include "api/client/frame.hpp"
#include "api/operations/auth.hpp"
#include "api/render_error.hpp"
#include "api/request_note.hpp"
#include "cli/inputs.hpp"
#include "cli/tree/auth.hpp"
#include "commands/auth/auth.hpp"
#include "commands/auth/common.hpp"
#include "json/write_record.hpp"
#include "output/answer.hpp"
#include "output/json.hpp"
#include "output/text.hpp"
#include "platform/file_steps.hpp"
#include "platform/interrupted_cleanup.hpp"
#include "platform/private_files.hpp"
#include "platform/removal.hpp"
#include "store/access.hpp"
#include "store/profile.hpp"
#include "write/gated_write.hpp"

namespace harbrix {
namespace auth_factors {
namespace {

constexpr Layout kIssueDescription =
    "Issue account factor material into a new private file. No secret value is printed.";

Json saved_to_json(const std::string& path) {
    Json value = Json::object();
    value["savedTo"] = path;
    return value;
}

Json material_json(const api::TotpEnrolmentData& enrolment) {
    Json value = Json::object();
    value["expiresAt"] = enrolment.expiresAt;
    value["provisioningUri"] = enrolment.provisioningUri;
    value["secret"] = enrolment.secret;
    return value;
}

Json material_json(const api::RecoveryCodeSetData& codes) {
    Json value = Json::object();
    value["codes"] = codes.codes;
    return value;
}

// What a failure adds of a file its path no longer names (platform::SavedFileEnd::away), as a
// sentence of its own.
std::string moved_away_sentence(const std::string& away) {
    platform::SaveFailure words;
    words.left = away;
    return words.left_after(true).substr(1);
}

// The new private file at `path`, made empty before the API is asked so that the name is held
// and a taken path (or a file system that keeps no private access) is refused before any
// material is issued, and given the room its material takes then (an authenticator's secret
// and URI, or a set of recovery codes, take a few hundred bytes: one block of the file system),
// so that a full disk or quota refuses the run while nothing has been issued (an empty file
// holds no room at all), and the material finds that room after the request even where the
// disk was filled meanwhile (HeldRoom). The material then goes straight into that very file,
// held open since: no second name is made, so nothing about the name or its folder can refuse
// the save once the material is issued; it is saved once it reads back as the material. Whatever
// fails from the request on, the placeholder goes again, and so it does when a signal ends the
// process before the material is in (it is listed until then); if it cannot, that is the failure
// reported, since an empty file left behind blocks the next run with the same path.
class MaterialFile {
public:
    static Result<MaterialFile> create(std::string path) {
        auto created = platform::create_listed_private_file(path);
        if (auto* problem = std::get_if<platform::SaveFailure>(&created)) {
            return private_path_failure("credential", path, "CreateEmptyFile", creation_reason(*problem));
        }
        MaterialFile file(std::move(path), std::move(std::get<platform::ListedNewFile>(created)));
        auto held = platform::HeldRoom::hold(file.file_.fd(), file.path_, {});
        if (const auto* failure = std::get_if<platform::SaveFailure>(&held)) {
            return file.discard(make_unusable_failure(
                failure_format("credential {} could not be written: {}", file.path_, failure->reason())));
        }
        file.room_ = std::get<platform::HeldRoom>(std::move(held));
        return file;
    }

    // The step's failure, or the clean-up's when the file could not be removed: once the
    // material began to go in, that line is followed by one naming the file, which may hold it.
    // A reserve of room the folder would not let go again (zeros only) is named after either.
    CommandFailure discard(CommandFailure failure) {
        room_.give_back();
        const platform::SaveProblem reserve = room_.reserve_left();
        room_ = platform::HeldRoom();
        const int left = platform::remove_and_close(path_, file_.descriptor(), file_.identity());
        listed_.end();
        if (left != 0) {
            failure = make_unusable_failure("The empty private output file could not be removed.");
            if (written_) {
                failure.append(failure_format(
                    "\n{} could not be removed ({}), so it stays there and may hold the factor "
                    "material written into it.",
                    path_, platform::system_error_text(left)));
            }
        }
        if (reserve) failure.append(failure_format("{}", reserve->left_after(true)));
        return failure;
    }

    // A placeholder that was removed, or had a file put in its place, while the API answered
    // or the material went in holds the name no more: material written into it would be lost,
    // so the save fails. The name is asked while the file is open, since after the close its
    // inode number may go to the next file made.
    // A reserve of room the folder would not let go again stays beside the saved file: it is
    // said on `notes`, since the material is whole and issued once.
    Status save(std::string_view document, platform::OutputStream& notes) {
        // The material goes through its room, which gives itself back.
        if (!platform::still_names(path_, file_.identity())) {
            return discard(make_unusable_failure("The factor material could not be saved."));
        }
        written_ = true;
        // Its last close heard, the path still naming it, and the file read back as the
        // material: a share that kept only part of it, or changed it, would leave codes issued
        // in place of the old ones that none can use, and one that moved it away at its close
        // leaves them under a name nothing names.
        if (room_.write(document) || room_.finish() ||
            !platform::still_names(path_, file_.identity())) {
            return discard(make_unusable_failure("The factor material could not be saved."));
        }
        if (const platform::SavedFileEnd end = file_.close_and_read_back(document); !end.saved()) {
            CommandFailure failure = make_unusable_failure("The factor material could not be saved.");
            if (!end.away.empty()) failure.append(failure_format("\n{}", moved_away_sentence(end.away)));
            return discard(std::move(failure));
        }
        file_.descriptor().reset();
        listed_.end();
        if (const auto& stays = room_.reserve_left()) {
            show_text(notes, text::format("harbrix: note: the factor material is saved at {}{}\n",
                                          path_, stays->left));
        }
        return ok_status();
    }

private:
    MaterialFile(std::string path, platform::ListedNewFile placeholder)
        : path_(std::move(path)),
          file_(std::move(placeholder.fd), path_, platform::PathRule::NoLink),
          listed_(std::move(placeholder.listed)) {}
    std::string path_;
    // The placeholder, kept open to the end: while it is, no file put in its place can be given
    // its identity.
    platform::SavedFile file_;
    // Its place in the list of files an interrupting signal removes, until the material is in.
    platform::ListedTemporary listed_;
    // The material's room, held from before the request until the material goes in.
    platform::HeldRoom room_;
    // Whether the material began to go into the file, which then may hold some of it.
    bool written_ = false;
};

// What an end says of material that is given once and was not saved: while its request is out,
// that it may have been issued, and once the answer is in, that it was; each with the command,
// as it was run, that asks for it again (its file was removed, so the same path takes it).
struct MaterialWords {
    Text may_have;
    Text did;
};

Text profile_option(const GlobalOptions& globals) {
    return globals.profile ? text::format(" --profile {}", *globals.profile) : Text();
}

MaterialWords recovery_code_words(const GlobalOptions& globals) {
    const Text again = text::format(
        "issue new ones with `harbrix auth factors recovery-codes --out <file>{} --confirm`.",
        profile_option(globals));
    return {"New recovery codes may have been issued in place of the old ones and were not "
            "saved; " + again,
            "New recovery codes were issued in place of the old ones and were not saved; " + again};
}

MaterialWords enrolment_words(const GlobalOptions& globals) {
    const Text again = text::format(
        "begin it again with `harbrix auth factors begin-totp --out <file>{} --confirm`.",
        profile_option(globals));
    return {"An authenticator enrolment may have been begun and its secret was not saved; " + again,
            "An authenticator enrolment was begun and its secret was not saved; " + again};
}

template <typename Operation>
Status issue_material(platform::Context& context, const GlobalOptions& globals,
                      const std::filesystem::path& out, const FailureMessage& what,
                      const MaterialWords& words) {
    HARBRIX_TRY(ApiClient client, make_api_client(context, globals));
    const std::string path = out.string();
    return run_gated_write(
        context, globals, kIssueDescription,
        [&]() -> Result<std::string> {
            // The material is given once, as a session's token is: from the request on, an end
            // says what may have been issued (once the API issued it, a success status even with
            // an answer that cannot be read, that it was), and from its answer on, a signal
            // waits until the material is in its file. The note outlasts the file, so that a
            // failure's clean-up is done before a signal held meanwhile ends the process.
            return through_request_note(
                context, globals.json, [&](RequestNote& note) -> Result<std::string> {
                    HARBRIX_TRY(MaterialFile file, MaterialFile::create(path));
                    auto issued = note.send(
                        words.may_have, [&] { return client::call<Operation>(client, {}); },
                        [&](const auto&) { return std::optional(words.did); });
                    if (!issued) return file.discard(render_api_error(issued.error(), what));
                    auto document = render_pretty_json(material_json(*issued));
                    if (!document) {
                        return file.discard(make_unusable_failure(
                            "The private factor material could not be serialized."));
                    }
                    note.parsed();
                    HARBRIX_CHECK(file.save(*document, context.err));
                    note.kept();
                    return path;
                });
        },
        [&](const WriteOutcome<std::string>& outcome) {
            Text text;
            if (outcome.is_sent()) {
                auto rendered = render_pretty_json(saved_to_json(outcome.result()));
                if (!rendered)
                    return Status(make_unusable_failure("The write answer could not be rendered."));
                text = Text::block(*rendered);
            }
            return print_write_outcome(context, output_mode(globals.json), outcome, saved_to_json,
                                       [&](const std::string&) { return text; });
        });
}

}  // namespace
}  // namespace auth_factors

Status run_auth_factors(platform::Context& context, const GlobalOptions& globals, const cli::auth::Factors&) {
    using namespace auth_factors;
    HARBRIX_TRY(ApiClient client, make_api_client(context, globals));
    auto inventory = client::call<operations::StrongAuthFactorShow>(client, {});
    if (!inventory) return render_api_error(inventory.error(), "this account's strong-auth factors");
    Json document = Json::object();
    document["kind"] = "factors";
    document["factors"] = json::to_json_value(*inventory);
    return print_read_api_document(context, output_mode(globals.json), document);
}

Status run_auth_factors_begin_totp(platform::Context& context, const GlobalOptions& globals,
                                   const cli::auth::factors::BeginTotp& args) {
    using namespace auth_factors;
    return issue_material<operations::StrongAuthFactorBeginTotp>(
        context, globals, args.out, "authenticator enrolment", enrolment_words(globals));
}

Status run_auth_factors_recovery_codes(platform::Context& context, const GlobalOptions& globals,
                                       const cli::auth::factors::RecoveryCodes& args) {
    using namespace auth_factors;
    return issue_material<operations::StrongAuthFactorIssueRecoveryCodes>(
        context, globals, args.out, "recovery code issuance", recovery_code_words(globals));
}

Status run_auth_factors_confirm_totp(platform::Context& context, const GlobalOptions& globals,
                                     const cli::auth::factors::ConfirmTotp& args) {
    using namespace auth_factors;
    HARBRIX_TRY(ApiClient client, make_api_client(context, globals));
    return run_gated_write(
        context, globals, "Confirm this account's authenticator-app enrolment.",
        [&]() -> Result<api::StrongAuthFactorInventoryData> {
            HARBRIX_TRY(std::string code, cli::read_secret_input(context, "code", args.code_file, args.code_stdin,
                                                                 auth::kPasswordLimit));
            const api::ConfirmTotpRequest body{code};
            auto confirmed = client::call<operations::StrongAuthFactorConfirmTotp>(client, {}, {}, &body);
            if (!confirmed)
                return render_api_error(confirmed.error(), "authenticator confirmation");
            return std::move(*confirmed);
        },
        [&](const WriteOutcome<api::StrongAuthFactorInventoryData>& outcome) {
            Text text;
            if (outcome.is_sent()) {
                auto rendered = render_pretty_json(json::to_json_value(outcome.result()));
                if (!rendered)
                    return Status(make_unusable_failure("The write answer could not be rendered."));
                text = Text::block(*rendered);
            }
            return print_write_outcome(context, output_mode(globals.json), outcome,
                                       json::to_json_value<api::StrongAuthFactorInventoryData>,
                                       [&](const api::StrongAuthFactorInventoryData&) { return text; });
        });
}

Status run_auth_factors_remove_totp(platform::Context& context, const GlobalOptions& globals,
                                    const cli::auth::factors::RemoveTotp&) {
    HARBRIX_TRY(ApiClient client, make_api_client(context, globals));
    return run_gated_write(
        context, globals, "Remove this account's authenticator app.",
        [&]() -> Result<api::MessageData> {
            auto removed = client::call<operations::StrongAuthFactorDestroyTotp>(client, {});
            if (!removed) return render_api_error(removed.error(), "authenticator removal");
            return std::move(*removed);
        },
        [&](const WriteOutcome<api::MessageData>& outcome) {
            return auth::print_message_json_outcome(context, globals, outcome);
        });
}

Status run_auth_factors_remove_passkey(platform::Context& context, const GlobalOptions& globals,
                                       const cli::auth::factors::RemovePasskey& args) {
    HARBRIX_TRY(ApiClient client, make_api_client(context, globals));
    return run_gated_write(
        context, globals, text::format("Remove passkey {} from this account.", args.passkey),
        [&]() -> Result<api::MessageData> {
            auto removed = client::call<operations::StrongAuthPasskeyDestroy>(client, {args.passkey});
            if (!removed) return render_api_error(removed.error(), "passkey removal");
            return std::move(*removed);
        },
        [&](const WriteOutcome<api::MessageData>& outcome) {
            return auth::print_message_json_outcome(context, globals, outcome);
        });
}

}  // namespace harbrix
