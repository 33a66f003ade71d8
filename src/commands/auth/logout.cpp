// `auth logout`: signs one profile out of this machine. It needs no usable token (an expired
// or refused one is the usual reason to sign out), so it works from the stored credential
// alone; it acts without --confirm, and --dry-run only describes what it would do.

#include <fmt/format.h>

#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "api/client/call_error.hpp"
#include "api/client/frame.hpp"
#include "api/operations/auth.hpp"
#include "api/render_error.hpp"
#include "cli/tree/auth.hpp"
#include "commands/auth/auth.hpp"
#include "output/answer.hpp"
#include "store/credentials.hpp"
#include "store/profile.hpp"

namespace harbrix {
namespace auth_logout {
namespace {

// What became of one token the sign-out held (the stored credential's, or a copy's).
enum class Ending {
    // --local: the API was not asked.
    NotAsked,
    Revoked,
    // Refused with 401 while the access token was within its lifetime: the API takes that token
    // no more (revoked before, by a sign-out cut short or a password change, or a clock here
    // behind the API's), which no later sign-out changes; of the refresh token the answer says
    // nothing. An expired access token is refused so too: that is a revocation that failed.
    NoLongerTaken,
    NotRevoked,
};

struct Revocation {
    Ending ending = Ending::NotAsked;
    // The revocation's failure, in full: the answer's remoteError.
    std::optional<std::string> failure;
    // Whether asking again could end otherwise: a token refused with 401 never will be taken.
    bool may_be_asked_again = false;
    // Whether the credential holds a refresh token (a one-time session holds none).
    bool renewable = true;
};

// What a file the sign-out settled is: a dead run's copy or one a sign-out set aside, each
// holding a session of its own, the stored one (which goes with the stored credential, revoked
// with it or not), or none whole (cut short, so that nothing was asked of the API); or a copy a
// running program holds (its maker's lock held), whole or cut short, which the sign-out leaves
// as it is to a later one.
enum class Settled {
    Copy,
    SetAside,
    StoredCopy,
    StoredSetAside,
    CutCopy,
    CutSetAside,
    HeldCopy,
    HeldCutCopy
};

// A session that cannot be renewed holds no refresh token: its access token tells it apart.
const std::string& token_of(const Credentials& one) {
    return one.refreshToken.empty() ? one.accessToken : one.refreshToken;
}

// What the file `copy` is, beside the `stored` credential.
Settled settled_as(const CredentialCopy& copy, const std::optional<Credentials>& stored) {
    if (copy.held_by_a_run) return copy.held ? Settled::HeldCopy : Settled::HeldCutCopy;
    if (!copy.held) return copy.set_aside ? Settled::CutSetAside : Settled::CutCopy;
    if (stored && token_of(*copy.held) == token_of(*stored)) {
        return copy.set_aside ? Settled::StoredSetAside : Settled::StoredCopy;
    }
    return copy.set_aside ? Settled::SetAside : Settled::Copy;
}

// Whether such a file holds a token of its own, which the API is asked to revoke (but with
// --local): a copy of the stored session holds none but the stored one.
bool holds_its_own_token(Settled settled) {
    return settled == Settled::Copy || settled == Settled::SetAside;
}

// Whether such a file held a session whole (its own, or the stored one).
bool held_a_session(Settled settled) {
    return settled != Settled::CutCopy && settled != Settled::CutSetAside &&
           settled != Settled::HeldCutCopy;
}

// Whether a running program holds it: nothing is done to it.
bool held_by_a_run(Settled settled) {
    return settled == Settled::HeldCopy || settled == Settled::HeldCutCopy;
}

// One file the sign-out settles and what became of it, or, in a dry run, what the run would make
// of it: one state, from which its line, its JSON entry, its dry-run line and its lost-answer
// words are each written.
struct SettledFile {
    std::string file;
    Settled settled = Settled::Copy;
    // What became of it; in a dry run, nothing where the API's answer decides it.
    std::optional<CopyFate> fate;
    // The file its fate names: where it is set aside (MovedAside, WrittenAside, AsideAlready),
    // the file cut short that keeps it (KeptByCutFile); for a set-aside file cut short, the dead
    // run's copy of its name, whose fate was its (and which Replaced it).
    std::string other;
    // What the API made of its token: the stored one's for a copy of the stored session, that
    // the API was not asked for a file of none.
    Revocation revocation;
    // In a dry run, for a set-aside file cut short: what the dead run's copy of its name is,
    // where it is there.
    std::optional<Settled> copy_there;
};

// The order in which a sign-out settles the files, which its answer and its dry run both
// follow: the copies a sign-out set aside, the dead run's copies, then the set-aside files cut
// short (which wait for the copies of their names); each kind in the order of the names.
int settling_rank(Settled settled) {
    switch (settled) {
        case Settled::SetAside:
        case Settled::StoredSetAside:
            return 0;
        case Settled::Copy:
        case Settled::StoredCopy:
        case Settled::CutCopy:
        case Settled::HeldCopy:
        case Settled::HeldCutCopy:
            return 1;
        case Settled::CutSetAside:
            break;
    }
    return 2;
}

// Each kind in the order of the names, as the settling meets them.
void put_in_settling_order(std::vector<SettledFile>& files) {
    std::stable_sort(files.begin(), files.end(), [](const SettledFile& a, const SettledFile& b) {
        const int first = settling_rank(a.settled);
        const int second = settling_rank(b.settled);
        return first != second ? first < second : a.file < b.file;
    });
}

// Whether no file is left at its name.
bool removed(const SettledFile& file) { return file.fate && copy_fate_goes(*file.fate); }

// Whether its entry says it was removed: a copy set aside, moved there or written anew, is one
// file kept at its set-aside name, whose entry says so (`setAsideAt`), not removed.
bool said_removed(const SettledFile& file) {
    return removed(file) && file.fate != CopyFate::WrittenAside;
}

// Whether its session is kept under its set-aside name for the next sign-out.
bool set_aside(const SettledFile& file) {
    return file.fate == CopyFate::MovedAside || file.fate == CopyFate::WrittenAside ||
           file.fate == CopyFate::AsideAlready;
}

struct LogoutOutcome {
    std::string profile;
    std::string file;
    bool had_session = false;
    Revocation revocation;
    // A copy of the credential stays beside it that the sign-out could not judge (a live run's,
    // or one whose maker's state the file system cannot tell): what it holds was not revoked.
    bool copy_left = false;
    std::vector<SettledFile> copies;
};

Json revocation_json(Json value, const Revocation& revocation) {
    value["revokedRemotely"] = revocation.ending == Ending::Revoked;
    value["remoteError"] = revocation.failure ? Json(*revocation.failure) : Json(nullptr);
    return value;
}

// A file's entry: whether it held a session whole, `removed` only where no file is left at its
// name, `setAsideAt` where its session is kept for the next sign-out, and `replacedBy` where a
// set-aside file cut short gave its name to the copy set aside over it; with none of the three,
// the file stays as it was.
Json copy_json(const SettledFile& copy) {
    Json one = Json::object();
    one["file"] = copy.file;
    one["hadSession"] = held_a_session(copy.settled);
    one["removed"] = said_removed(copy);
    if (set_aside(copy)) one["setAsideAt"] = copy.other;
    if (copy.fate == CopyFate::Replaced) one["replacedBy"] = copy.other;
    return revocation_json(std::move(one), copy.revocation);
}

Json logout_json(const LogoutOutcome& outcome) {
    Json value = Json::object();
    value["profile"] = outcome.profile;
    value["file"] = outcome.file;
    value["hadSession"] = outcome.had_session;
    value = revocation_json(std::move(value), outcome.revocation);
    if (!outcome.copies.empty()) {
        Json copies = Json::array();
        for (const SettledFile& copy : outcome.copies) copies.push_back(copy_json(copy));
        value["copies"] = std::move(copies);
    }
    return value;
}

Text explanation_of(const Revocation& revocation) {
    switch (revocation.ending) {
        case Ending::NotAsked:
            return "  The API was not asked (--local); the token expires on its own.";
        case Ending::Revoked:
            return "  The API revoked it, so the refresh token cannot be used anywhere.";
        case Ending::NoLongerTaken:
            if (!revocation.renewable) return "  The API no longer takes its access token (401).";
            return "  The API no longer takes its access token (401); the answer does not say "
                   "whether its refresh token was revoked.";
        case Ending::NotRevoked:
            break;
    }
    return text::format("  The API did not revoke it: {}", revocation.failure.value_or(""));
}

// What a copy's line says of its token: as the stored one's, but that a copy removed unrevoked
// (the API not asked, or refusing an expired access token) may leave its refresh token live,
// which no later sign-out can revoke, and that a revoked session that cannot be renewed held
// an access token alone.
Text copy_explanation_of(const SettledFile& copy) {
    const Revocation& revocation = copy.revocation;
    const bool gone_unrevoked = copy.fate == CopyFate::Removed && revocation.renewable;
    if (gone_unrevoked && revocation.ending == Ending::NotAsked) {
        return "  The API was not asked (--local); its refresh token may still be live.";
    }
    if (gone_unrevoked && revocation.ending == Ending::NotRevoked) {
        return text::format("{}\n  Its refresh token may still be live.", explanation_of(revocation));
    }
    if (revocation.ending == Ending::Revoked && !revocation.renewable) {
        return "  The API revoked it, so its access token cannot be used anywhere.";
    }
    return explanation_of(revocation);
}

// Where a sign-out keeps a copy it could not have revoked, what that does and no more.
Text kept_for_the_next_sign_out() {
    return "no command signs in with it, and the next sign-out asks the API again to revoke it";
}

// The line that says what became of a set-aside file cut short, which holds no token.
Text cut_file_line(const std::string& profile, const SettledFile& file) {
    if (file.fate == CopyFate::Removed) {
        return text::format("Removed the file cut short for profile {} that a sign-out set aside "
                            "at {}: it held no session whole, and the copy at {} is gone.",
                            profile, file.file, file.other);
    }
    if (file.fate == CopyFate::Replaced) {
        return text::format("The file cut short for profile {} that a sign-out set aside at {} is "
                            "replaced there by the copy set aside.",
                            profile, file.file);
    }
    return text::format("The file cut short for profile {} that a sign-out set aside at {} "
                        "stays there while the copy at {} does: under its name no command signs "
                        "in with that copy.",
                        profile, file.file, file.other);
}

// The line that says what became of a dead run's copy of a session of its own.
Text dead_run_copy_line(const std::string& profile, const SettledFile& copy) {
    switch (copy.fate.value_or(CopyFate::Stays)) {
        case CopyFate::KeptByCutFile:
            return text::format("The copy of a session for profile {} that an interrupted run "
                                "left at {} stays there, kept by the file cut short at {}: {}.",
                                profile, copy.file, copy.other, kept_for_the_next_sign_out());
        case CopyFate::AsideAlready:
            return text::format("Removed the copy of a session for profile {} that an interrupted "
                                "run left at {}: its session is set aside at {}.",
                                profile, copy.file, copy.other);
        case CopyFate::MovedAside:
        case CopyFate::WrittenAside:
            return text::format("The copy of a session for profile {} that an interrupted run "
                                "left at {} is set aside at {}: {}.",
                                profile, copy.file, copy.other, kept_for_the_next_sign_out());
        case CopyFate::Removed:
            return text::format("Removed the copy of a session for profile {} that an "
                                "interrupted run left at {}.",
                                profile, copy.file);
        case CopyFate::Stays:
        case CopyFate::Replaced:
            break;
    }
    return text::format("The copy of a session for profile {} that an interrupted run left at {} "
                        "stays there.",
                        profile, copy.file);
}

// The line of a file of no token of its own (a copy of the stored session, or one cut short):
// `what` names it.
Text unasked_file_line(const Text& what, const SettledFile& file, const char* why) {
    if (file.fate == CopyFate::Removed) return text::format("Removed {}{}.", what, why);
    return text::format("{} stays there.", what);
}

// What a copy a running program holds is, for its lines.
Text held_copy_kind(Settled settled) {
    return settled == Settled::HeldCutCopy ? Text("copy cut short") : Text("copy of a session");
}

// The line of a copy a running program holds, which the sign-out leaves as it is.
Text held_copy_line(const std::string& profile, const SettledFile& copy) {
    return text::format("The {} for profile {} at {} is held by a running program: the sign-out "
                        "leaves it to a later one.",
                        held_copy_kind(copy.settled), profile, copy.file);
}

// The lines that say what became of one file: what it is and what became of it, then, for one
// that held a token of its own, what the API made of it.
Text copy_lines(const std::string& profile, const SettledFile& copy) {
    switch (copy.settled) {
        case Settled::HeldCopy:
        case Settled::HeldCutCopy:
            return held_copy_line(profile, copy);
        case Settled::CutSetAside:
            return cut_file_line(profile, copy);
        case Settled::CutCopy:
            return unasked_file_line(
                text::format("the copy cut short for profile {} that an interrupted run left at {}",
                             profile, copy.file),
                copy, ": it held no session whole");
        // Its token is the stored one, whose line says what the API made of it.
        case Settled::StoredCopy:
            return unasked_file_line(text::format("the copy of the stored session for profile {} "
                                                  "that an interrupted run left at {}",
                                                  profile, copy.file),
                                     copy, "");
        case Settled::StoredSetAside:
            return unasked_file_line(text::format("the copy of the stored session for profile {} "
                                                  "that a sign-out set aside at {}",
                                                  profile, copy.file),
                                     copy, "");
        case Settled::SetAside:
            if (removed(copy)) {
                return text::format("Removed the copy of a session for profile {} that a sign-out "
                                    "set aside at {}.\n{}",
                                    profile, copy.file, copy_explanation_of(copy));
            }
            return text::format("The copy of a session for profile {} that a sign-out set aside "
                                "at {} stays there: {}.\n{}",
                                profile, copy.file, kept_for_the_next_sign_out(),
                                copy_explanation_of(copy));
        case Settled::Copy:
            break;
    }
    return text::format("{}\n{}", dead_run_copy_line(profile, copy), copy_explanation_of(copy));
}

Text logout_text(const LogoutOutcome& outcome) {
    std::vector<Text> lines;
    if (outcome.had_session) {
        lines.push_back(text::format("Removed the session for profile {} from {}.", outcome.profile,
                                     outcome.file));
        // A copy left holds a token nothing revoked: that no token can be used is not so.
        const bool unusable = outcome.revocation.ending == Ending::Revoked;
        if (!(unusable && outcome.copy_left)) lines.push_back(explanation_of(outcome.revocation));
    } else if (outcome.copies.empty()) {
        return text::format("No session for profile {}; nothing to remove.", outcome.profile);
    }
    for (const SettledFile& copy : outcome.copies) {
        lines.push_back(copy_lines(outcome.profile, copy));
    }
    return text::join(lines, "\n");
}

// What the API made of a token, for the words that say what a sign-out did.
FailureMessage lost_revocation_words(Ending ending) {
    switch (ending) {
        case Ending::NotAsked:
            return "the API was not asked to revoke it (--local)";
        case Ending::Revoked:
            return "the API revoked it";
        case Ending::NoLongerTaken:
            return "the API no longer takes its access token (401)";
        case Ending::NotRevoked:
            break;
    }
    return "the API did not revoke it";
}

// What became of one file, for the words that say what a sign-out did where its answer is
// lost or it failed after it acted: where it is now, and for one of a token of its own, what
// the API made of it.
FailureMessage lost_copy_words(const SettledFile& copy) {
    FailureMessage what;
    switch (copy.settled) {
        case Settled::Copy:
            what = failure_format("the copy at {}", copy.file);
            break;
        case Settled::SetAside:
            what = failure_format("the copy set aside at {}", copy.file);
            break;
        case Settled::StoredCopy:
            what = failure_format("the copy of the stored session at {}", copy.file);
            break;
        case Settled::StoredSetAside:
            what = failure_format("the copy of the stored session set aside at {}", copy.file);
            break;
        case Settled::CutCopy:
            what = failure_format("the copy cut short at {}", copy.file);
            break;
        case Settled::CutSetAside:
            what = failure_format("the file cut short set aside at {}", copy.file);
            break;
        case Settled::HeldCopy:
        case Settled::HeldCutCopy:
            return failure_format("the copy a running program holds at {} is left to a later "
                                  "sign-out",
                                  copy.file);
    }
    const bool own = holds_its_own_token(copy.settled);
    switch (copy.fate.value_or(CopyFate::Stays)) {
        case CopyFate::MovedAside:
        case CopyFate::WrittenAside:
        case CopyFate::AsideAlready:
            what += failure_format(" is set aside at {} for the next sign-out", copy.other);
            break;
        case CopyFate::KeptByCutFile:
            what += failure_format(" stays there for the next sign-out, kept by the file cut "
                                   "short at {}",
                                   copy.other);
            break;
        case CopyFate::Removed:
            what += " was removed";
            break;
        case CopyFate::Replaced:
            what += failure_format(" is replaced there by the copy set aside from {}", copy.other);
            break;
        case CopyFate::Stays:
            what += own ? FailureMessage(" stays there for the next sign-out")
                        : FailureMessage(" stays there");
            break;
    }
    return own ? what + ": " + lost_revocation_words(copy.revocation.ending) : what;
}

// Whether the sign-out settled a file: removed it or set it aside, or had its token revoked.
bool settled_a_file(const SettledFile& copy) {
    return (copy.fate != CopyFate::Stays && copy.fate != CopyFate::KeptByCutFile) ||
           copy.revocation.ending == Ending::Revoked;
}

// What the sign-out did with its stored credential, where one was stored.
FailureMessage stored_words(const LogoutOutcome& outcome, bool removed) {
    const FailureMessage what = removed ? FailureMessage("the stored credential was removed: ")
                                        : FailureMessage("the stored credential stays: ");
    return what + lost_revocation_words(outcome.revocation.ending);
}

// What the sign-out did, for the line that says its answer was lost (whose status tells a
// script that nothing was done). One that signed a session out says whether the API revoked
// it, and where each copy it did not revoke is kept, every one: one that revoked every token it
// removed, and kept none, signed the profile out. One that removed only files of no session
// whole names each.
FailureMessage lost_answer_words(const LogoutOutcome& outcome, bool signed_out) {
    std::vector<FailureMessage> done;
    if (outcome.had_session && outcome.revocation.ending != Ending::Revoked) {
        done.push_back(stored_words(outcome, true));
    }
    for (const SettledFile& copy : outcome.copies) {
        const bool gone_revoked =
            copy.revocation.ending == Ending::Revoked && copy.fate == CopyFate::Removed;
        // A copy a running program holds keeps its token whatever this sign-out revoked.
        if (!signed_out || held_by_a_run(copy.settled) ||
            (holds_its_own_token(copy.settled) && !gone_revoked)) {
            done.push_back(lost_copy_words(copy));
        }
    }
    if (done.empty()) return "; the session was signed out.";
    FailureMessage words = outcome.had_session && outcome.revocation.ending == Ending::Revoked
                               ? FailureMessage("; the API revoked the stored session")
                               : FailureMessage();
    for (const FailureMessage& one : done) words += "; " + one;
    return words + ".";
}

// Whether the sign-out did anything: removed its stored credential, asked the API of a token,
// or removed a file or set one aside.
bool acted(const LogoutOutcome& outcome, bool stored_removed) {
    const auto asked = [](const Revocation& revocation) {
        return revocation.ending != Ending::NotAsked;
    };
    return stored_removed || (outcome.had_session && asked(outcome.revocation)) ||
           std::any_of(outcome.copies.begin(), outcome.copies.end(), [&](const SettledFile& copy) {
               return settled_a_file(copy) || asked(copy.revocation);
           });
}

// A failure once the sign-out acted: the failure first, then what the sign-out did before it, of
// the stored credential (`stored_removed`: whether it went) and of each file but the one the
// failure is about (`about`), whose words say what became of it. One that did nothing says its
// failure alone.
CommandFailure failed_after_acting(const CommandFailure& failure, const LogoutOutcome& outcome,
                                   bool stored_removed, const std::string& about = {}) {
    if (!acted(outcome, stored_removed)) return failure;
    std::vector<FailureMessage> done;
    if (outcome.had_session) done.push_back(stored_words(outcome, stored_removed));
    for (const SettledFile& copy : outcome.copies) {
        if (copy.file != about) done.push_back(lost_copy_words(copy));
    }
    if (done.empty()) return failure;
    FailureMessage words = failure.typed_message() + "\nBefore that, ";
    for (std::size_t at = 0; at < done.size(); ++at) {
        if (at != 0) words += "; ";
        words += done[at];
    }
    return make_unusable_failure(words + ".");
}

// What the dry run says the run would do with a file of no token of its own, for which the API
// is asked nothing: a copy of the stored session, which goes with the stored credential, or a
// file cut short.
Text would_settle_unasked(const std::string& profile, const SettledFile& file, bool local) {
    switch (file.settled) {
        case Settled::StoredCopy:
            return text::format("Would delete the copy of the stored session for profile {} that "
                                "an interrupted run left at {}.",
                                profile, file.file);
        case Settled::StoredSetAside:
            return text::format("Would delete the copy of the stored session for profile {} that "
                                "a sign-out set aside at {}.",
                                profile, file.file);
        case Settled::CutCopy:
            return text::format("Would delete the copy cut short for profile {} that an "
                                "interrupted run left at {}: it holds no session whole.",
                                profile, file.file);
        case Settled::HeldCopy:
        case Settled::HeldCutCopy:
            return text::format("Would leave the {} for profile {} at {}, which a running program "
                                "holds, to a later sign-out.",
                                held_copy_kind(file.settled), profile, file.file);
        case Settled::CutSetAside:
        case Settled::Copy:
        case Settled::SetAside:
            break;
    }
    if (!file.copy_there) {
        return text::format("Would delete the file cut short for profile {} that a sign-out set "
                            "aside at {}: it holds no session whole, and the copy at {} is gone.",
                            profile, file.file, file.other);
    }
    // A copy with no token of its own to revoke goes whatever the API says.
    if (local || !holds_its_own_token(*file.copy_there)) {
        return text::format("Would delete the file cut short for profile {} that a sign-out set "
                            "aside at {} once the copy at {} is gone.",
                            profile, file.file, file.other);
    }
    return text::format("Would delete the file cut short for profile {} that a sign-out set aside "
                        "at {} once the copy at {} is gone, else set that copy aside over it, or "
                        "keep it while that copy stays.",
                        profile, file.file, file.other);
}

// What the dry run says the run would do with one file.
Text would_settle(const std::string& profile, const SettledFile& copy, bool local) {
    const bool kept_aside = copy.settled == Settled::SetAside;
    if (!holds_its_own_token(copy.settled)) return would_settle_unasked(profile, copy, local);
    if (local && kept_aside) {
        return text::format("Would delete the copy of a session for profile {} that a sign-out "
                            "set aside at {}, without asking the API.",
                            profile, copy.file);
    }
    if (local) {
        return text::format("Would delete the copy of a session for profile {} that an "
                            "interrupted run left at {}, without asking the API.",
                            profile, copy.file);
    }
    if (copy.fate == CopyFate::AsideAlready) {
        return text::format("Would delete the copy of a session for profile {} that an "
                            "interrupted run left at {}: its session is the one set aside at {}.",
                            profile, copy.file, copy.other);
    }
    if (kept_aside) {
        return text::format("Would revoke the copy of a session for profile {} that a sign-out "
                            "set aside at {}, and delete it where the API revokes it or refuses "
                            "its token (401), else keep it for the next sign-out.",
                            profile, copy.file);
    }
    return text::format("Would revoke the copy of a session for profile {} that an interrupted "
                        "run left at {}, and delete it where the API revokes it or refuses its "
                        "token (401), else set it aside for the next sign-out.",
                        profile, copy.file);
}

// A file's dry-run entry: whether it holds a session whole, and whether the run would ask the
// API to revoke that session, as the run's entry says whether the API revoked it: a twin's by
// the one request of the copy set aside, a copy of the stored session's by the stored one's.
Json would_json(const SettledFile& copy, bool local) {
    Json one = Json::object();
    one["file"] = copy.file;
    one["hadSession"] = held_a_session(copy.settled);
    one["wouldRevoke"] = !local && held_a_session(copy.settled) && !held_by_a_run(copy.settled);
    return one;
}

// The files a sign-out would settle, as they are now, in the run's order: each whole copy
// holding a token other than the stored one, which the run would revoke (unless --local) before
// it deletes it, once for each token; each copy of the stored session, which goes with the
// stored credential; and each file cut short. What the API's answer decides is left open.
std::vector<SettledFile> files_to_settle(const std::string& path,
                                         const std::optional<Credentials>& stored, bool local) {
    std::vector<SettledFile> files;
    std::vector<std::optional<Credentials>> held;
    look_at_credential_copies(path, [&](const CredentialCopy& copy) {
        SettledFile file{copy.path, settled_as(copy, stored)};
        if (!holds_its_own_token(file.settled) || local) file.fate = CopyFate::Removed;
        if (held_by_a_run(file.settled)) file.fate = CopyFate::Stays;
        if (file.settled == Settled::CutSetAside) {
            file.other = credential_copy_set_aside_as(copy.path);
            file.fate.reset();
        }
        files.push_back(std::move(file));
        held.push_back(copy.held);
    });
    const auto same_session = [](const std::optional<Credentials>& a,
                                 const std::optional<Credentials>& b) {
        return a && b && a->refreshToken == b->refreshToken && a->accessToken == b->accessToken;
    };
    for (std::size_t at = 0; at < files.size(); ++at) {
        SettledFile& file = files[at];
        if (file.settled == Settled::CutSetAside) {
            for (const SettledFile& other : files) {
                if (other.file == file.other) file.copy_there = other.settled;
            }
        }
        if (file.settled != Settled::Copy || local) continue;
        const std::string twin = credential_copy_aside_path(file.file);
        for (std::size_t other = 0; other < files.size(); ++other) {
            if (files[other].settled == Settled::SetAside && files[other].file == twin &&
                same_session(held[other], held[at])) {
                file.fate = CopyFate::AsideAlready;
                file.other = twin;
            }
        }
    }
    put_in_settling_order(files);
    return files;
}

Status print_dry_run(platform::Context& context, const GlobalOptions& globals, const LogoutOutcome& base,
                     const std::optional<Credentials>& stored, bool local) {
    const bool would_revoke = base.had_session && !local;
    Json value = logout_json(base);
    value["wouldRevoke"] = would_revoke;
    value["wouldDelete"] = base.had_session;
    const std::vector<SettledFile> copies = files_to_settle(base.file, stored, local);
    std::vector<Text> lines;
    if (base.had_session || copies.empty()) {
        lines.push_back(text::format(
            "Would {} and {}.",
            would_revoke ? Text("revoke the stored session") : Text("skip the API revocation"),
            base.had_session ? Text("delete the stored credential")
                             : Text("delete nothing, because no credential is stored")));
    } else {
        lines.push_back(text::format(
            "No credential is stored for profile {}, so none would be revoked or deleted.",
            base.profile));
    }
    // What the run would do with each copy beside it, so that the dry run says no less than
    // the run does.
    Json listed = Json::array();
    for (const SettledFile& copy : copies) {
        lines.push_back(would_settle(base.profile, copy, local));
        listed.push_back(would_json(copy, local));
    }
    if (!copies.empty()) value["copies"] = std::move(listed);
    lines.push_back("Nothing was sent or deleted (--dry-run).");
    return print_read_answer(context, output_mode(globals.json), value, text::join(lines, "\n"));
}

// The revocation goes to the API the credential was issued by, with its own token, whatever
// --api-url says. Any failure on the way is the answer's remoteError, never the command's:
// the local sign-out goes ahead. A plain-http address off this machine is refused before the
// token leaves, and that refusal is reported the same way.
Revocation revoke(platform::Context& context, const Credentials& credentials) {
    const bool renewable = !credentials.refreshToken.empty();
    const ApiAccess access{credentials.apiUrl, credentials.accessToken, std::nullopt};
    auto client = build_api_client(access);
    if (!client) return {Ending::NotRevoked, client.failure().display(), true, renewable};
    auto revoked = client::call<operations::AuthLogout>(*client, {});
    if (revoked) return {Ending::Revoked, std::nullopt, false, renewable};
    const Answered* answer = revoked.error().answered();
    std::string failure = render_api_error(revoked.error(), "the session").display();
    if (answer == nullptr || answer->status != 401) {
        return {Ending::NotRevoked, std::move(failure), true, renewable};
    }
    const bool taken_no_more = access_token_live(credentials, context);
    return {taken_no_more ? Ending::NoLongerTaken : Ending::NotRevoked, std::move(failure), false,
            renewable};
}

// What becomes of a dead run's copy whose token the API did not revoke and that could not be set
// aside: where something stands at its set-aside name (what refused the set-aside), no command
// takes it up, and it waits for the next sign-out; else the take-up finds it.
FailureMessage unset_aside_copy_words(const std::string& copy) {
    if (credential_copy_kept_by_its_name(copy)) {
        return failure_format("It stays there for the next sign-out: while {} stands beside it, no "
                              "command signs in with it.",
                              credential_copy_aside_path(copy));
    }
    return "Until a sign-out revokes it, the profile's commands sign in with it.";
}

// The copies dead runs left of the credential (a renewal killed before its move holds the
// rotated refresh token, the only one that still works; a first sign-in killed before its move,
// the only credential of the profile): each token other than the stored one is revoked once,
// and a copy goes only once no later sign-out could do more for its token, so that an end in
// the middle (Ctrl-C during a revocation) or a revocation that failed leaves it where the next
// sign-out finds it (set aside, once it failed), with or without a stored credential beside it.
// One holding the stored token goes with the stored credential, and one cut short holds no
// token to revoke. Each is said in the outcome's copies, as the dry run says it.
CredentialCopies settle_copies(platform::Context& context, const std::optional<Credentials>& stored,
                               bool local, LogoutOutcome& outcome, Status& aside_failure,
                               std::string& aside_failed) {
    std::vector<SettledFile>& files = outcome.copies;
    // By token, but the stored one's.
    std::map<std::string, Revocation, std::less<>> tried;
    CredentialCopies settled = settle_credential_copies(
        outcome.file,
        [&](const CredentialCopy& copy) {
            SettledFile file{copy.path, settled_as(copy, stored), CopyFate::Removed};
            // Nothing to ask the API of: the stored session's copy shares its revocation. Such
            // a file goes now whatever the API said.
            if (!holds_its_own_token(file.settled)) {
                if (held_a_session(file.settled)) file.revocation = outcome.revocation;
                files.push_back(std::move(file));
                return true;
            }
            auto [at, first] = tried.try_emplace(token_of(*copy.held));
            if (first) {
                at->second = local ? Revocation{Ending::NotAsked, std::nullopt, false, !copy.held->refreshToken.empty()}
                                   : revoke(context, *copy.held);
            }
            file.revocation = at->second;
            if (file.revocation.may_be_asked_again) file.fate = CopyFate::Stays;
            // A dead run's copy whose token the API did not revoke is set aside for the next
            // sign-out: under its own name no command takes it up, and the profile reads as
            // signed out. One set aside before stays where it is, and so does a copy of it,
            // which goes.
            if (file.fate == CopyFate::Stays && !copy.set_aside) {
                auto aside = set_credential_copy_aside(copy);
                if (aside) {
                    file.fate = aside->fate;
                    file.other = aside->at;
                } else if (aside_failure) {
                    aside_failure = make_unusable_failure(
                        failure_format("the API did not revoke the copy of a session that an "
                                       "interrupted run left at {} ({}), and it could not be set "
                                       "aside for the next sign-out: {}\n",
                                       copy.path, file.revocation.failure.value_or(""),
                                       aside.failure().typed_message()) +
                        unset_aside_copy_words(copy.path));
                    aside_failed = copy.path;
                }
            }
            // Every copy gets a line of its own, as the dry run gives it, with or without a
            // stored credential beside it.
            const bool goes = removed(file);
            files.push_back(std::move(file));
            return goes;
        },
        CopiesShown::AlsoSetAside);
    // A file cut short holds no token: it is said once its copy is settled, whose fate was its.
    for (const CutSetAsideFile& file : settled.cut_set_aside) {
        files.push_back({file.path, Settled::CutSetAside, file.fate, file.copy});
    }
    for (const CredentialCopy& copy : settled.held) {
        files.push_back({copy.path, settled_as(copy, stored), CopyFate::Stays});
    }
    // A file let go whose removal was refused stays at its name.
    for (SettledFile& file : files) {
        if (std::find(settled.not_removed.begin(), settled.not_removed.end(), file.file) !=
            settled.not_removed.end()) {
            file.fate = CopyFate::Stays;
        }
    }
    put_in_settling_order(files);
    return settled;
}

}  // namespace
}  // namespace auth_logout

Status run_auth_logout(platform::Context& context, const GlobalOptions& globals, const cli::auth::Logout& args) {
    using namespace auth_logout;
    HARBRIX_TRY(std::string profile, resolve_profile_name(globals.profile));
    HARBRIX_TRY(std::string path, resolve_credentials_path(profile, context.env));
    HARBRIX_TRY(std::optional<Credentials> first, read_credential_file(path));
    LogoutOutcome outcome{profile, path, first.has_value(), {}, false, {}};
    if (globals.dry_run) return print_dry_run(context, globals, outcome, first, args.local);

    HARBRIX_TRY(platform::FileLock lock, acquire_profile_lock(path, context));
    // Under the lock the file is read again: another command may have replaced or removed it.
    HARBRIX_TRY(std::optional<Credentials> stored, read_credential_file(path));
    outcome.had_session = stored.has_value();
    if (stored) {
        // A removal sure to be refused is found before the revocation, which would otherwise
        // leave the profile holding a token the API no longer takes.
        HARBRIX_CHECK(check_credential_removable(path));
        if (!args.local) outcome.revocation = revoke(context, *stored);
    }
    // The copies dead runs left beside it go with it, each once its token is revoked: signed
    // out, the profile keeps no token the API still takes. No stored credential is older than
    // any whole copy: the copies are settled all the same.
    Status aside_failure = ok_status();
    std::string aside_failed;
    const CredentialCopies copies =
        settle_copies(context, stored, args.local, outcome, aside_failure, aside_failed);
    outcome.copy_left = copies.left;
    // A removal refused once something was done says, after its own words, what was done.
    if (stored) {
        if (Status removal = remove_credential_file(path); !removal) {
            return failed_after_acting(removal.failure(), outcome, false);
        }
    }
    // Past its removal, the stored credential, if any, is gone.
    const bool stored_removed = stored.has_value();
    if (!copies.removed) {
        return failed_after_acting(copies.removed.failure(), outcome, stored_removed);
    }
    if (!aside_failure) {
        return failed_after_acting(aside_failure.failure(), outcome, stored_removed, aside_failed);
    }
    const Json value = logout_json(outcome);
    Text text = logout_text(outcome);
    const OutputMode mode = output_mode(globals.json);
    // Signed out whatever the API said (a session or a copy settled, or set aside where no
    // command signs in with it): a lost answer says so. One that removed only files of no
    // session whole names them.
    const bool signed_out =
        outcome.had_session ||
        std::any_of(outcome.copies.begin(), outcome.copies.end(), [](const SettledFile& copy) {
            return holds_its_own_token(copy.settled) && settled_a_file(copy);
        });
    if (signed_out) {
        return print_answer(context, mode, value, std::move(text), CarriedOut::SessionSignedOut,
                            lost_answer_words(outcome, true));
    }
    if (std::any_of(outcome.copies.begin(), outcome.copies.end(), settled_a_file)) {
        return print_answer(context, mode, value, std::move(text), CarriedOut::Change,
                            lost_answer_words(outcome, false));
    }
    return print_answer(context, mode, value, std::move(text), CarriedOut::Nothing);
}

}  // namespace harbrix
