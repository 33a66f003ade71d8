#include "store/credentials.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <functional>
#include <set>
#include <utility>
#include <string_view>
#include <variant>

#ifdef HARBRIX_CREDENTIAL_COMMIT_TEST_SEAM
#include <charconv>
#endif

#include "json/read_record.hpp"
#include "json/write_record.hpp"
#include "output/json.hpp"
#include "output/text.hpp"
#include "platform/atomic_file.hpp"
#include "platform/clock.hpp"
#include "platform/file_lock.hpp"
#include "platform/file_steps.hpp"
#include "platform/folder_checks.hpp"
#include "platform/interrupted_cleanup.hpp"
#include "platform/left_copies.hpp"
#include "platform/named_path_save.hpp"
#include "platform/private_files.hpp"
#include "platform/process.hpp"
#include "platform/removal.hpp"
#include "platform/signals.hpp"
#include "store/prepared_credential.hpp"
#include "store/profile.hpp"

namespace harbrix {
namespace store_credentials {
namespace {

std::string parent_folder(const std::string& path) {
    auto slash = path.find_last_of('/');
    if (slash == std::string::npos) return "";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// The temporary a credential is written to before it is moved into place: the credential path
// with its extension replaced by "tmp.<pid>.<nanoseconds since 1970>", so that two writers never
// pick one name and a failure can name the file that could not be written.
std::string temporary_path_for(const std::string& path) {
    // The machine's time, not the command's clock: it only keeps two writers apart.
    const auto since_epoch = platform::SystemClock().system_now().time_since_epoch();
    const auto nanoseconds = std::max<std::int64_t>(
        0, std::chrono::duration_cast<std::chrono::nanoseconds>(since_epoch).count());
    return path_with_extension(path, fmt::format("tmp.{}.{}", platform::current_process_id(), nanoseconds));
}

// A failed flush or write, as against a move that could not be made.
bool failed_writing(int error) { return error == EIO || error == ENOSPC || error == EDQUOT || error == EFBIG; }

// The test build lets a test send a signal in the middle of a commit, once the signals are
// held for the write and the move, where nothing else could time one; the signal is held like
// any other.
void signal_in_commit_for_tests() {
#ifdef HARBRIX_CREDENTIAL_COMMIT_TEST_SEAM
    auto seam = platform::ProcessEnvironment{}.get("HARBRIX_TEST_SIGNAL_IN_CREDENTIAL_COMMIT");
    int number = 0;
    if (seam && std::from_chars(seam->data(), seam->data() + seam->size(), number).ec == std::errc{}) {
        platform::raise_signal(number);
    }
#endif
}

}  // namespace
}  // namespace store_credentials

std::optional<std::string> serialize_credentials(const Credentials& credentials) {
    Json document = json::to_json_value(credentials);
    // A profile without a company stores no member for it rather than a null.
    if (!credentials.company) document.erase("company");
    return render_pretty_json(document);
}

Result<std::optional<Credentials>> read_credential_file(const std::string& path) {
    HARBRIX_CHECK(validate_credential_location(path));
    auto opened = platform::open_private_file(path);
    if (auto* problem = std::get_if<std::string>(&opened)) {
        return make_unusable_failure(failure_format("credential at {} could not be read: {}", path, *problem));
    }
    const auto& fd = std::get<platform::Fd>(opened);
    if (!fd.valid()) return std::optional<Credentials>();
    std::string error;
    auto bytes = platform::read_up_to(fd.get(), kCredentialFileLimit + 1, &error);
    if (!bytes) {
        return make_unusable_failure(failure_format("credential at {} could not be read: {}", path, error));
    }
    if (bytes->size() > kCredentialFileLimit) {
        return make_unusable_failure(failure_format(
            "credential at {} is larger than {} bytes, so it was not written by this CLI", path,
            kCredentialFileLimit));
    }
    auto credentials = json::parse_json_body<Credentials>(*bytes);
    if (!credentials) {
        return make_unusable_failure(failure_format("credential at {} is not a credential this CLI wrote: {}",
                                                 path, credentials.failure().typed_message()));
    }
    return std::optional<Credentials>(std::move(*credentials));
}

namespace store_credentials {
namespace {

// The temporary's failure: its name, and the system's reason.
CommandFailure write_failed(const std::string& temporary, const platform::SaveFailure& failure) {
    return make_unusable_failure(failure_format("credential {} could not be written: {}", temporary, failure.reason()));
}

// The move's failure: the credential's path, and the system's words, with what the credential
// written at its name in its place left where it was not put back as it was.
CommandFailure move_failed(const std::string& path, const platform::SaveFailure& failure) {
    return make_unusable_failure(failure_format("credential could not be moved into place at {}: {}{}", path,
                                                platform::system_error_text(failure.error), failure.left));
}

// A removal of the credential, or of a copy of it, refused: the system's words.
CommandFailure not_removed(const std::string& system) {
    return make_unusable_failure(failure_format("credential could not be removed: {}", system));
}

// The system's words for what the folder or the file is sure to refuse, and, where the folder
// was asked by a probe it would not let go again, that the probe stays (it holds no secret).
FailureMessage refusal_words(const platform::FolderRefusal& refused) {
    const std::string system = platform::system_error_text(refused.error);
    if (refused.probe_left.empty()) return failure_format("{}", system);
    return failure_format("{}; the folder lets no name go, so the file {} made to ask it stays there (it holds no secret)", system,
                          refused.probe_left);
}

// The note of a credential stored whole at `path` by `file` where what the save made stays
// beside it (its temporary, which may hold a copy, or its reserve of room), named; nothing
// where nothing stays.
void note_left_behind(platform::OutputStream& notes, const std::string& path,
                      const platform::AtomicFile& file) {
    std::string words;
    if (const auto& stays = file.temporary_left()) {
        words += stays->left + " (it may hold a copy of the credential)";
    }
    if (const auto& stays = file.reserve_left()) words += stays->left;
    if (words.empty()) return;
    show_text(notes,
              text::format("harbrix: note: the credential is stored at {}{}\n", path, words));
}

}  // namespace
}  // namespace store_credentials

Result<PreparedCredential> PreparedCredential::prepare(const std::string& path, std::uint64_t needed) {
    using namespace store_credentials;
    std::string folder = parent_folder(path);
    if (folder.empty()) return make_unusable_failure("credential path has no parent directory");
    HARBRIX_CHECK(ensure_private_directory(folder));
    HARBRIX_CHECK(validate_credential_location(path));
    // A move the folder or the credential in place is sure to refuse is refused before anything
    // is made: in a folder that keeps every name it is given, a temporary made there would stay,
    // holding the new token.
    if (const auto refused = platform::refused_replace(folder, path); refused.error != 0) {
        return make_unusable_failure(
            failure_format("credential could not be moved into place at {}: {}", path, refusal_words(refused)));
    }
    // The file holds a refresh token: it is private from the start (a file system that keeps
    // no private access is refused here) and goes whatever happens before the move.
    std::string temporary = temporary_path_for(path);
    auto created = platform::AtomicFile::create_named_at_commit(path, temporary, 0600);
    if (auto* problem = std::get_if<platform::SaveFailure>(&created)) {
        return make_unusable_failure(
            failure_format("credential {} could not be written: {}", temporary, creation_reason(*problem)));
    }
    auto& file = std::get<platform::AtomicFile>(created);
    // Room for any credential the store takes, whatever the answer brings, where the disk has
    // it; a disk with less free is refused only when the credential would not fit it now.
    if (auto problem = file.hold_room({.wanted = kCredentialFileLimit, .needed = needed})) {
        return write_failed(temporary, *problem);
    }
    return PreparedCredential(path, std::move(temporary), std::move(file));
}

Status PreparedCredential::write(const Credentials& credentials, platform::OutputStream& notes) {
    using namespace store_credentials;
    auto document = serialize_credentials(credentials);
    if (!document) return make_unusable_failure("credential could not be written: it cannot be written as JSON");
    if (document->size() > kCredentialFileLimit) {
        return make_unusable_failure(failure_format(
            "credential exceeds {} bytes; the existing profile was not changed", kCredentialFileLimit));
    }
    // From the write to the move an interrupting signal waits: the server may have rotated the
    // refresh token already, so the new one must reach the profile, not be lost with an orphan
    // file.
    const platform::InterruptHold hold;
    signal_in_commit_for_tests();
    // A temporary without room for it now (a disk filled during the request, a credential
    // grown past the room held) or a move refused (a share that refuses renames, or one over a
    // taken name) does not lose the credential: it is then written at its name as `>` would
    // write it, over the old credential's own blocks.
    if (auto problem = file_.commit_or_write_at_target(*document)) {
        if (problem->error == 0 || failed_writing(problem->error)) return write_failed(temporary_, *problem);
        return move_failed(path_, *problem);
    }
    // The credential is whole at its name, and the command goes on with it: a failure now would
    // say the request's gain was lost when it is kept, and have it asked again. The temporary
    // or reserve the folder would not let go is said, for the user to remove.
    note_left_behind(notes, path_, file_);
    return ok_status();
}

Status write_credential_file(const std::string& path, const Credentials& credentials,
                             platform::OutputStream& notes) {
    HARBRIX_TRY(PreparedCredential prepared, PreparedCredential::prepare(path));
    return prepared.write(credentials, notes);
}

Status check_credential_removable(const std::string& path) {
    const auto refused = platform::refused_removal(store_credentials::parent_folder(path), path);
    if (refused.error == 0) return ok_status();
    return make_unusable_failure(
        failure_format("credential could not be removed: {}", store_credentials::refusal_words(refused)));
}

Status remove_credential_file(const std::string& path) {
    if (auto problem = platform::remove_file(path)) return store_credentials::not_removed(*problem);
    return ok_status();
}

namespace store_credentials {
namespace {

// The start of the name every temporary of the credential at `path` has, whatever its process id
// and time: "<profile>.tmp.".
std::string copy_name_start(const std::string& path) {
    const std::string temporary = temporary_path_for(path);
    const auto slash = temporary.find_last_of('/');
    std::string name = slash == std::string::npos ? temporary : temporary.substr(slash + 1);
    const auto at = name.rfind(".tmp.");
    return at == std::string::npos ? name : name.substr(0, at + 5);
}

bool all_of_digits(std::string_view text, std::size_t longest, bool hex) {
    if (text.empty() || text.size() > longest) return false;
    return std::all_of(text.begin(), text.end(), [hex](char c) {
        return (c >= '0' && c <= '9') || (hex && c >= 'a' && c <= 'f');
    });
}

// Whether `name` is that of a temporary of the credential: the start, a process id and a time.
bool names_a_copy(std::string_view name, std::string_view start) {
    if (!name.starts_with(start)) return false;
    const std::string_view rest = name.substr(start.size());
    const auto dot = rest.find('.');
    return dot != std::string_view::npos && all_of_digits(rest.substr(0, dot), 10, false) &&
           all_of_digits(rest.substr(dot + 1), 32, true);
}

// The start of the name of a copy a sign-out set aside: "<profile>.unrevoked.", beside the dead
// run's "<profile>.tmp.<pid>.<n>" it was set aside from.
std::string aside_name_start(const std::string& path) {
    return platform::set_aside_name_of(copy_name_start(path));
}

// The copy open on `fd`, at `at`, with what it holds: nothing when it is cut short or is no
// credential.
CredentialCopy copy_at(int fd, std::string at, bool set_aside, bool beside_set_aside = false) {
    CredentialCopy copy{fd, std::move(at), std::nullopt, {}, set_aside, beside_set_aside};
    auto bytes = platform::read_up_to(fd, kCredentialFileLimit + 1, nullptr);
    if (!bytes || bytes->size() > kCredentialFileLimit) return copy;
    copy.bytes = std::move(*bytes);
    auto credentials = json::parse_json_body<Credentials>(copy.bytes);
    if (credentials) copy.held = std::move(*credentials);
    return copy;
}

// The last name of `path`.
std::string_view last_name_of(std::string_view path) {
    const auto slash = path.find_last_of('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

std::string in_folder(const std::string& folder, const std::string& name) {
    return folder.empty() ? name : folder + "/" + name;
}

// What the private file at `at` holds: nothing where there is none.
std::optional<CredentialCopy> private_file_at(const std::string& at) {
    auto opened = platform::open_private_file(at);
    const auto* fd = std::get_if<platform::Fd>(&opened);
    if (fd == nullptr || !fd->valid()) return std::nullopt;
    return copy_at(fd->get(), at, true);
}

// Whether the private file at `at` holds whole the session `held` holds: both its tokens.
bool holds_session(const std::string& at, const Credentials& held) {
    const auto there = private_file_at(at);
    return there && there->held && there->held->refreshToken == held.refreshToken &&
           there->held->accessToken == held.accessToken;
}

// Whether the private file at `at` holds no session whole: cut short or empty.
bool holds_a_cut_file(const std::string& at) {
    const auto there = private_file_at(at);
    return there && !there->held;
}

// Whether a file the take-up would see (platform::left_by_a_run()) stays at `name` in the folder.
bool copy_stays(const std::string& listed, const std::string& name) {
    return platform::holds_a_copy(listed, [&](std::string_view other) { return other == name; });
}

// Once the copies are settled, each cut-short set-aside file whose copy is gone goes too: the
// very file, still holding no session whole (one that does now is the copy set aside over it).
// The errno value of the first removal refused, else 0.
int settle_cut_set_aside_files(const std::string& listed, std::vector<CutSetAsideFile>& files) {
    if (files.empty()) return 0;
    const auto file_named = [&](std::string_view name) {
        return std::find_if(files.begin(), files.end(), [&](const CutSetAsideFile& file) {
            return last_name_of(file.path) == name;
        });
    };
    // One whose removal was refused stays (and the settling fails with that refusal).
    platform::LeftFileReports reports;
    reports.gone = [&](const std::string& name, int error) {
        file_named(name)->fate = error == 0 ? CopyFate::Removed : CopyFate::Stays;
    };
    return platform::remove_left_named(
        listed,
        [&](std::string_view name) {
            return file_named(name) != files.end() ? platform::NameTaken::WhateverItsLinks
                                                   : platform::NameTaken::No;
        },
        [&](int fd, const std::string& name) {
            const auto file = file_named(name);
            if (copy_at(fd, file->path, true).held) {
                file->fate = CopyFate::Replaced;
                return false;
            }
            return !copy_stays(listed, std::string(last_name_of(file->copy)));
        },
        reports);
}

}  // namespace
}  // namespace store_credentials

CredentialCopies settle_credential_copies(const std::string& path,
                                          const CredentialCopyChoice& choose, CopiesShown shown) {
    using namespace store_credentials;
    const std::string folder = parent_folder(path);
    const std::string listed = folder.empty() ? "." : folder;
    const std::string start = copy_name_start(path);
    CredentialCopies copies;
    int refused = 0;
    // A file let go whose removal was refused stays at its name: the removal says so of the
    // very file, while it is open.
    platform::LeftFileReports reports;
    reports.gone = [&](const std::string& name, int error) {
        if (error != 0) copies.not_removed.push_back(in_folder(folder, name));
    };
    // The copies set aside first: one this settling sets aside is not shown twice. One cut short
    // waits for the dead run's copy of its name to be settled: removed before it, an end in the
    // middle of that copy's revocation would leave the copy to be taken up.
    if (shown == CopiesShown::AlsoSetAside) {
        const std::string aside = aside_name_start(path);
        refused = platform::remove_left_named(
            listed,
            [&](std::string_view name) {
                return names_a_copy(name, aside) ? platform::NameTaken::WhateverItsLinks
                                                 : platform::NameTaken::No;
            },
            [&](int fd, const std::string& name) {
                CredentialCopy copy = copy_at(fd, in_folder(folder, name), true);
                if (!copy.held) {
                    copies.cut_set_aside.push_back(
                        {std::move(copy.path),
                         in_folder(folder, platform::temporary_set_aside_as(name)), {}});
                    return false;
                }
                return choose(copy);
            },
            reports);
    }
    std::set<std::string, std::less<>> seen;
    reports.held = [&](int fd, const std::string& name) {
        if (!names_a_copy(name, start)) return;
        const std::string at = in_folder(folder, name);
        CredentialCopy copy = copy_at(fd, at, false, platform::set_aside_beside(at));
        copy.fd = -1;
        copy.held_by_a_run = true;
        copies.held.push_back(std::move(copy));
    };
    // Every temporary of the credential, whatever its process id and time, is of one kind with a
    // name this run would give it now; what else the sweep finds a dead run's (a reserve of room,
    // a probe) goes as any save's sweep takes it. A copy beside a set-aside file of its name,
    // which no sweep takes, is shown all the same, marked so.
    const int left_refused = platform::remove_left_and_spared(
        temporary_path_for(path), [&](int fd, const std::string& name) {
            const std::string at = in_folder(folder, name);
            const bool beside = platform::set_aside_beside(at);
            if (!names_a_copy(name, start)) return !beside;
            seen.insert(name);
            return choose(copy_at(fd, at, false, beside));
        },
        reports);
    if (refused == 0) refused = left_refused;
    const int cut_refused = settle_cut_set_aside_files(listed, copies.cut_set_aside);
    if (refused == 0) refused = cut_refused;
    if (refused != 0) copies.removed = not_removed(platform::system_error_text(refused));
    const auto unseen_copy = [&](std::string_view name) {
        return names_a_copy(name, start) && !seen.contains(name);
    };
    copies.left = platform::holds_a_copy(listed, unseen_copy);
    return copies;
}

namespace store_credentials {
namespace {

// Shows each copy of the credential at `path` under the names asked for to `look`, changing
// nothing.
void look_at_copies(const std::string& path, bool left_by_runs,
                    const std::function<void(const CredentialCopy& copy)>& look) {
    const std::string folder = parent_folder(path);
    const std::string aside = aside_name_start(path);
    const std::string start = copy_name_start(path);
    const auto looked = [&](int fd, const std::string& name, bool held) {
        const std::string at = in_folder(folder, name);
        const bool set_aside = names_a_copy(name, aside);
        CredentialCopy copy = copy_at(fd, at, set_aside, !set_aside && platform::set_aside_beside(at));
        copy.held_by_a_run = held;
        look(copy);
    };
    platform::LeftFileReports reports;
    reports.held = [&](int fd, const std::string& name) {
        if (!names_a_copy(name, aside)) looked(fd, name, true);
    };
    // Nothing is let go, so nothing is removed.
    (void)platform::remove_left_named(
        folder.empty() ? "." : folder,
        [&](std::string_view name) {
            if (names_a_copy(name, aside)) return platform::NameTaken::WhateverItsLinks;
            return left_by_runs && names_a_copy(name, start) ? platform::NameTaken::LeftByARun
                                                             : platform::NameTaken::No;
        },
        [&](int fd, const std::string& name) {
            looked(fd, name, false);
            return false;
        },
        reports);
}

}  // namespace
}  // namespace store_credentials

void look_at_credential_copies(const std::string& path,
                               const std::function<void(const CredentialCopy& copy)>& look) {
    store_credentials::look_at_copies(path, true, look);
}

bool copy_fate_goes(CopyFate fate) {
    return fate == CopyFate::Removed || fate == CopyFate::WrittenAside ||
           fate == CopyFate::AsideAlready;
}

std::string credential_copy_aside_path(const std::string& copy_path) {
    using namespace store_credentials;
    const std::string named = platform::set_aside_name_of(last_name_of(copy_path));
    return named.empty() ? named : in_folder(parent_folder(copy_path), named);
}

bool credential_copy_kept_by_its_name(const std::string& copy_path) {
    return platform::set_aside_beside(copy_path);
}

std::string credential_copy_set_aside_as(const std::string& aside_path) {
    using namespace store_credentials;
    const std::string named = platform::temporary_set_aside_as(last_name_of(aside_path));
    return named.empty() ? named : in_folder(parent_folder(aside_path), named);
}

Result<SetAsideCopy> set_credential_copy_aside(const CredentialCopy& copy) {
    using namespace store_credentials;
    const std::string folder = parent_folder(copy.path);
    const std::string aside = credential_copy_aside_path(copy.path);
    if (aside.empty()) {
        return make_unusable_failure(failure_format("{} is not a copy of a credential", copy.path));
    }
    // Its session set aside already (whole at its name, which a sign-out writes only from the
    // copy): the copy is a second file of a session signed out, and goes as it is.
    if (copy.held && holds_session(aside, *copy.held)) {
        return SetAsideCopy{aside, CopyFate::AsideAlready};
    }
    if (platform::move_open_file_over(copy.fd, copy.path, aside)) {
        return SetAsideCopy{aside, CopyFate::MovedAside};
    }
    // A folder that renames nothing still takes a new file: the copy is written anew at its
    // name, whole and flushed with its folder, before the one shown goes. Where that name holds
    // a file cut short, which only a rename could replace at no moment without it, the copy
    // stays as it is: that name keeps it from every take-up.
    if (holds_a_cut_file(aside)) return SetAsideCopy{aside, CopyFate::KeptByCutFile};
    if (auto problem = platform::write_new_private_file(aside, copy.bytes)) {
        return make_unusable_failure(failure_format("{} could not be written: {}", aside, *problem));
    }
    (void)platform::sync_folder(folder.empty() ? "." : folder);
    return SetAsideCopy{aside, CopyFate::WrittenAside};
}

bool credential_copies_left(const std::string& path) {
    using namespace store_credentials;
    const std::string folder = parent_folder(path);
    const std::string start = copy_name_start(path);
    return platform::holds_a_copy(folder.empty() ? "." : folder, [&](std::string_view name) {
        return names_a_copy(name, start);
    });
}

namespace store_credentials {
namespace {

// How a whole copy newer than the stored credential was taken up.
enum class TakenUp {
    // Moved over the credential: nothing is left at its own name.
    Moved,
    // Written at the credential's name: the copy goes now.
    Written,
    // Its move refused and its bytes refused at the credential's name too: it stays, the pair
    // it holds used all the same.
    Unwritten,
    // No private file of this user, which no move takes up: it stays, unused.
    NotTaken,
};

// The copy put in place as the run that made it would have put it: moved over the credential
// at `path`, or, where the share refuses the move, written at the credential's name as that
// run's renewal writes it then, the copy kept until the credential holds it whole.
TakenUp taken_up(const CredentialCopy& copy, const std::string& path) {
    if (platform::move_open_file_over(copy.fd, copy.path, path)) return TakenUp::Moved;
    // Private to this user, as the move asks of the file it takes up.
    if (platform::kept_private(copy.fd)) return TakenUp::NotTaken;
    return platform::write_private_at(path, copy.bytes) ? TakenUp::Unwritten : TakenUp::Written;
}

// As take_up_credential_copies(), from `in_place`; with `written_over`, the bytes of a credential
// that reads as none, only the copy whose whole bytes it begins with, and holds more after, is
// taken up: that copy written at its name by a run killed before it cut off what the old
// credential held beyond them. The rest then wait for a take-up that reads the credential whole.
std::optional<Credentials> take_up(const std::string& path, std::optional<Credentials> in_place,
                                   const std::string* written_over = nullptr) {
    // A session a sign-out set aside is signed out: a dead run's copy of it (one the sign-out
    // wrote anew elsewhere and had not removed yet when it ended, or could not remove) is never
    // taken up, and waits for the next sign-out with it. A set-aside file of the copy's name
    // marks it so whatever it holds (a sign-out ended while it wrote the file anew leaves it
    // cut short or empty beside the copy it had not revoked), known by the one look every sweep
    // takes.
    std::set<std::pair<std::string, std::string>> signed_out;
    look_at_copies(path, false, [&](const CredentialCopy& copy) {
        if (copy.held) signed_out.emplace(copy.held->refreshToken, copy.held->accessToken);
    });
    // Each copy newer than what is in place by then takes its place, so that the newest ends
    // there whatever order they are met in; the others are older than it, or hold no token whole.
    (void)settle_credential_copies(path, [&](const CredentialCopy& copy) {
        if (copy.beside_set_aside ||
            (copy.held &&
             signed_out.contains({copy.held->refreshToken, copy.held->accessToken}))) {
            return false;
        }
        // A credential that held the copy's bytes alone would read whole: the one that reads as
        // none and begins with them holds more after them.
        if (written_over != nullptr) {
            if (!copy.held || !written_over->starts_with(copy.bytes)) return false;
        } else if (!copy.held || (in_place && copy.held->expiresAt <= in_place->expiresAt)) {
            return true;
        }
        const TakenUp taken = taken_up(copy, path);
        if (taken == TakenUp::NotTaken) return false;
        in_place = *copy.held;
        return taken == TakenUp::Written;
    });
    return in_place;
}

}  // namespace
}  // namespace store_credentials

std::optional<Credentials> take_up_credential_copies(const std::string& path,
                                                     std::optional<Credentials> stored) {
    return store_credentials::take_up(path, std::move(stored));
}

std::optional<Credentials> take_up_copy_over_cut_credential(const std::string& path) {
    using namespace store_credentials;
    const auto there = private_file_at(path);
    if (!there) return std::nullopt;
    return take_up(path, std::nullopt, &there->bytes);
}

void take_up_credential_copies_while_free(const std::string& path) {
    auto locked = platform::acquire_file_lock(lock_path_for(path),
                                              {.deadline = std::chrono::milliseconds(0)});
    if (!std::holds_alternative<platform::FileLock>(locked)) return;
    // A credential that cannot be read is left for the command's own read to report, but where a
    // dead run's copy was being written over it.
    auto stored = read_credential_file(path);
    if (stored) {
        (void)take_up_credential_copies(path, std::move(*stored));
    } else {
        (void)take_up_copy_over_cut_credential(path);
    }
}

std::uint64_t credential_seconds_now(platform::Context& context) {
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(
                             context.clock.system_now().time_since_epoch())
                             .count();
    return seconds < 0 ? 0 : static_cast<std::uint64_t>(seconds);
}

bool access_token_live(const Credentials& credentials, platform::Context& context) {
    return credentials.expiresAt > credential_seconds_now(context);
}

Result<std::optional<Credentials>> load_profile_credentials(std::string_view profile,
                                                            const platform::Environment& env) {
    HARBRIX_TRY(std::string path, resolve_credentials_path(profile, env));
    return read_credential_file(path);
}

}  // namespace harbrix
