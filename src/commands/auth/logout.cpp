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
// with it or not), or none whole (cut short, so that nothing was asked of the API).
enum class Settled { Copy, SetAside, StoredCopy, StoredSetAside, CutCopy, CutSetAside };

// What the file `copy` is, where `stored_session` says whether it holds the stored session.
Settled settled_as(const CredentialCopy& copy, bool stored_session) {
    if (!copy.held) return copy.set_aside ? Settled::CutSetAside : Settled::CutCopy;
    if (stored_session) return copy.set_aside ? Settled::StoredSetAside : Settled::StoredCopy;
    return copy.set_aside ? Settled::SetAside : Settled::Copy;
}

// Whether such a file holds a token of its own, which the API is asked to revoke (but with
// --local): a copy of the stored session holds none but the stored one.
bool holds_its_own_token(Settled settled) {
    return settled == Settled::Copy || settled == Settled::SetAside;
}

// What became of the file at a settled file's name, which its line and its JSON entry both say.
enum class Became {
    // No file is left at its name.
    Removed,
    // Moved to where it is kept for the next sign-out.
    SetAside,
    // A set-aside file cut short whose name holds now the copy set aside over it.
    Replaced,
    Stays,
};

// A file of the credential's beside it that a dead run left (or that a sign-out set aside),
// holding a token other than the stored one, the stored one, or none whole, whose ending the
// answer says, every one: revoked and gone, set aside for the next sign-out, gone unrevoked,
// gone with the stored credential, or kept.
struct CopyReport {
    std::string file;
    Settled settled = Settled::Copy;
    Became became = Became::Stays;
    Revocation revocation;
    // Where the copy is kept for the next sign-out, when this one set it aside (moved, or
    // written anew there), or found it set aside there already.
    std::optional<std::string> set_aside_at;
    // Whether its session was set aside already at `set_aside_at`, so that it went as it was.
    bool twin = false;
    // For a dead run's copy that stays as it is: the set-aside file cut short of its name, which
    // keeps it from every take-up.
    std::optional<std::string> kept_by;
    // For a set-aside file cut short: the dead run's copy of its name, whose fate was its.
    std::string copy;
};

struct LogoutOutcome {
    std::string profile;
    std::string file;
    bool had_session = false;
    Revocation revocation;
    // A copy of the credential stays beside it that the sign-out could not judge (a live run's,
    // or one whose maker's state the file system cannot tell): what it holds was not revoked.
    bool copy_left = false;
    std::vector<CopyReport> copies;
};

Json revocation_json(Json value, const Revocation& revocation) {
    value["revokedRemotely"] = revocation.ending == Ending::Revoked;
    value["remoteError"] = revocation.failure ? Json(*revocation.failure) : Json(nullptr);
    return value;
}

// A file's entry: `removed` only where no file is left at its name, `setAsideAt` where its copy
// is kept for the next sign-out, and `replacedBy` where a set-aside file cut short gave its name
// to the copy set aside over it; with none of the three, the file stays as it was.
Json copy_json(const CopyReport& copy) {
    Json one = Json::object();
    one["file"] = copy.file;
    one["removed"] = copy.became == Became::Removed;
    if (copy.set_aside_at) one["setAsideAt"] = *copy.set_aside_at;
    if (copy.became == Became::Replaced) one["replacedBy"] = copy.copy;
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
        for (const CopyReport& copy : outcome.copies) copies.push_back(copy_json(copy));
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
// which no later sign-out can revoke.
Text copy_explanation_of(const CopyReport& copy) {
    const Revocation& revocation = copy.revocation;
    const bool gone_unrevoked =
        copy.became == Became::Removed && !copy.set_aside_at && revocation.renewable;
    if (gone_unrevoked && revocation.ending == Ending::NotAsked) {
        return "  The API was not asked (--local); its refresh token may still be live.";
    }
    if (gone_unrevoked && revocation.ending == Ending::NotRevoked) {
        return text::format("{}\n  Its refresh token may still be live.", explanation_of(revocation));
    }
    return explanation_of(revocation);
}

// Where a sign-out keeps a copy it could not have revoked, what that does and no more.
Text kept_for_the_next_sign_out() {
    return "no command signs in with it, and the next sign-out asks the API again to revoke it";
}

// The line that says what became of a set-aside file cut short, which holds no token.
Text cut_file_line(const std::string& profile, const CopyReport& file) {
    switch (file.became) {
        case Became::Removed:
            return text::format("Removed the file cut short for profile {} that a sign-out set "
                                "aside at {}: it held no session whole, and the copy at {} is "
                                "gone.",
                                profile, file.file, file.copy);
        case Became::Replaced:
            return text::format("The file cut short for profile {} that a sign-out set aside at "
                                "{} is replaced there by the copy set aside.",
                                profile, file.file);
        case Became::SetAside:
        case Became::Stays:
            break;
    }
    return text::format("The file cut short for profile {} that a sign-out set aside at {} "
                        "stays there while the copy at {} does: under its name no command signs "
                        "in with that copy.",
                        profile, file.file, file.copy);
}

// The line that says what became of a dead run's copy.
Text dead_run_copy_line(const std::string& profile, const CopyReport& copy) {
    if (copy.kept_by) {
        return text::format("The copy of a session for profile {} that an interrupted run left at "
                            "{} stays there, kept by the file cut short at {}: {}.",
                            profile, copy.file, *copy.kept_by, kept_for_the_next_sign_out());
    }
    if (copy.set_aside_at && copy.twin) {
        return text::format("Removed the copy of a session for profile {} that an interrupted run "
                            "left at {}: its session is set aside at {}.",
                            profile, copy.file, *copy.set_aside_at);
    }
    if (copy.set_aside_at) {
        return text::format("The copy of a session for profile {} that an interrupted run left at "
                            "{} is set aside at {}: {}.",
                            profile, copy.file, *copy.set_aside_at, kept_for_the_next_sign_out());
    }
    if (copy.became == Became::Removed) {
        return text::format("Removed the copy of a session for profile {} that an interrupted run "
                            "left at {}.",
                            profile, copy.file);
    }
    return text::format("The copy of a session for profile {} that an interrupted run left at {} "
                        "stays there.",
                        profile, copy.file);
}

// The lines that say what became of one file: what it is and what became of it, then, for one
// that held a token, what the API made of it.
Text copy_lines(const std::string& profile, const CopyReport& copy) {
    switch (copy.settled) {
        case Settled::CutSetAside:
            return cut_file_line(profile, copy);
        case Settled::CutCopy:
            return text::format("Removed the copy cut short for profile {} that an interrupted run "
                                "left at {}: it held no session whole.",
                                profile, copy.file);
        // Its token is the stored one, whose line says what the API made of it.
        case Settled::StoredCopy:
            return text::format("Removed the copy of the stored session for profile {} that an "
                                "interrupted run left at {}.",
                                profile, copy.file);
        case Settled::StoredSetAside:
            return text::format("Removed the copy of the stored session for profile {} that a "
                                "sign-out set aside at {}.",
                                profile, copy.file);
        case Settled::SetAside:
            if (copy.became == Became::Removed) {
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
    for (const CopyReport& copy : outcome.copies) {
        lines.push_back(copy_lines(outcome.profile, copy));
    }
    return text::join(lines, "\n");
}

// What the API made of a token, for the line that says an answer was lost.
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

// Where a copy that is not revoked and gone is now, for the line that says an answer was lost.
FailureMessage lost_copy_words(const CopyReport& copy) {
    const FailureMessage what = copy.settled == Settled::SetAside
                                    ? failure_format("the copy set aside at {}", copy.file)
                                    : failure_format("the copy at {}", copy.file);
    if (copy.set_aside_at) {
        return what +
               failure_format(" is set aside at {} for the next sign-out", *copy.set_aside_at);
    }
    if (copy.kept_by) {
        return what + failure_format(" stays there for the next sign-out, kept by the file cut "
                                     "short at {}",
                                     *copy.kept_by);
    }
    if (copy.became == Became::Removed) return what + " was removed";
    return what + " stays there for the next sign-out";
}

// What the sign-out did, for the line that says its answer was lost (whose status tells a
// script that nothing was done): whether the API revoked each session, and where each copy it
// did not revoke is kept, every one. A sign-out that revoked every token it removed, and kept
// none, signed the profile out.
FailureMessage lost_answer_words(const LogoutOutcome& outcome) {
    std::vector<FailureMessage> done;
    if (outcome.had_session && outcome.revocation.ending != Ending::Revoked) {
        done.push_back("the stored credential was removed: " +
                       lost_revocation_words(outcome.revocation.ending));
    }
    for (const CopyReport& copy : outcome.copies) {
        if (!holds_its_own_token(copy.settled)) continue;
        if (copy.revocation.ending == Ending::Revoked && copy.became == Became::Removed) continue;
        done.push_back(lost_copy_words(copy) + ": " +
                       lost_revocation_words(copy.revocation.ending));
    }
    if (done.empty()) return "; the session was signed out.";
    FailureMessage words = outcome.had_session && outcome.revocation.ending == Ending::Revoked
                               ? FailureMessage("; the API revoked the stored session")
                               : FailureMessage();
    for (const FailureMessage& one : done) words += "; " + one;
    return words + ".";
}

// A session that cannot be renewed holds no refresh token: its access token tells it apart.
const std::string& token_of(const Credentials& one) {
    return one.refreshToken.empty() ? one.accessToken : one.refreshToken;
}

// A file a sign-out would settle, as it is now.
struct CopyToSettle {
    std::string file;
    Settled settled = Settled::Copy;
    // Both its tokens; none for a file cut short.
    std::pair<std::string, std::string> session;
    // Where a dead run's copy of a session set aside already is set aside (its twin, which the
    // run revokes in its place); empty for any other.
    std::string twin_of;
    // For a set-aside file cut short: the dead run's copy of its name, and what that copy is,
    // where it is there.
    std::string copy;
    std::optional<Settled> copy_there;
};

// The files a sign-out would settle, as they are now: each whole copy holding a token other
// than the stored one, which the run would revoke (unless --local) before it deletes it, once
// for each token; each copy of the stored session, which goes with the stored credential; and
// each file cut short.
std::vector<CopyToSettle> copies_to_settle(const std::string& path,
                                           const std::optional<Credentials>& stored) {
    std::vector<CopyToSettle> copies;
    look_at_credential_copies(path, [&](const CredentialCopy& copy) {
        const bool stored_session =
            stored && copy.held && token_of(*copy.held) == token_of(*stored);
        CopyToSettle file{copy.path, settled_as(copy, stored_session)};
        if (copy.held) file.session = {copy.held->refreshToken, copy.held->accessToken};
        if (file.settled == Settled::CutSetAside) {
            file.copy = credential_copy_set_aside_as(copy.path);
        }
        copies.push_back(std::move(file));
    });
    for (CopyToSettle& copy : copies) {
        if (copy.settled == Settled::CutSetAside) {
            const auto there =
                std::find_if(copies.begin(), copies.end(),
                             [&](const CopyToSettle& other) { return other.file == copy.copy; });
            if (there != copies.end()) copy.copy_there = there->settled;
        }
        if (copy.settled != Settled::Copy) continue;
        const std::string twin = credential_copy_aside_path(copy.file);
        const bool set_aside_already =
            std::any_of(copies.begin(), copies.end(), [&](const CopyToSettle& other) {
                return other.settled == Settled::SetAside && other.file == twin &&
                       other.session == copy.session;
            });
        if (set_aside_already) copy.twin_of = twin;
    }
    std::sort(copies.begin(), copies.end(),
              [](const CopyToSettle& a, const CopyToSettle& b) { return a.file < b.file; });
    return copies;
}

// What the dry run says the run would do with a file of no token of its own, for which the API
// is asked nothing: a copy of the stored session, which goes with the stored credential, or a
// file cut short.
Text would_settle_unasked(const std::string& profile, const CopyToSettle& file, bool local) {
    if (file.settled == Settled::StoredCopy) {
        return text::format("Would delete the copy of the stored session for profile {} that an "
                            "interrupted run left at {}.",
                            profile, file.file);
    }
    if (file.settled == Settled::StoredSetAside) {
        return text::format("Would delete the copy of the stored session for profile {} that a "
                            "sign-out set aside at {}.",
                            profile, file.file);
    }
    if (file.settled == Settled::CutCopy) {
        return text::format("Would delete the copy cut short for profile {} that an interrupted "
                            "run left at {}: it holds no session whole.",
                            profile, file.file);
    }
    if (!file.copy_there) {
        return text::format("Would delete the file cut short for profile {} that a sign-out set "
                            "aside at {}: it holds no session whole, and the copy at {} is gone.",
                            profile, file.file, file.copy);
    }
    // A copy with no token of its own to revoke goes whatever the API says.
    if (local || !holds_its_own_token(*file.copy_there)) {
        return text::format("Would delete the file cut short for profile {} that a sign-out set "
                            "aside at {} once the copy at {} is gone.",
                            profile, file.file, file.copy);
    }
    return text::format("Would delete the file cut short for profile {} that a sign-out set aside "
                        "at {} once the copy at {} is gone, else set that copy aside over it, or "
                        "keep it while that copy stays.",
                        profile, file.file, file.copy);
}

// What the dry run says the run would do with one file.
Text would_settle(const std::string& profile, const CopyToSettle& copy, bool local) {
    const bool set_aside = copy.settled == Settled::SetAside;
    if (!holds_its_own_token(copy.settled)) return would_settle_unasked(profile, copy, local);
    if (local && set_aside) {
        return text::format("Would delete the copy of a session for profile {} that a sign-out "
                            "set aside at {}, without asking the API.",
                            profile, copy.file);
    }
    if (local) {
        return text::format("Would delete the copy of a session for profile {} that an "
                            "interrupted run left at {}, without asking the API.",
                            profile, copy.file);
    }
    if (!copy.twin_of.empty()) {
        return text::format("Would delete the copy of a session for profile {} that an "
                            "interrupted run left at {}: its session is the one set aside at {}.",
                            profile, copy.file, copy.twin_of);
    }
    if (set_aside) {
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

Status print_dry_run(platform::Context& context, const GlobalOptions& globals, const LogoutOutcome& base,
                     const std::optional<Credentials>& stored, bool local) {
    const bool would_revoke = base.had_session && !local;
    Json value = logout_json(base);
    value["wouldRevoke"] = would_revoke;
    value["wouldDelete"] = base.had_session;
    const std::vector<CopyToSettle> copies = copies_to_settle(base.file, stored);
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
    for (const CopyToSettle& copy : copies) {
        lines.push_back(would_settle(base.profile, copy, local));
        Json one = Json::object();
        one["file"] = copy.file;
        // A twin's session is revoked once, with the copy set aside, and a copy of the stored
        // session with the stored credential; a file cut short holds none.
        one["wouldRevoke"] = !local && copy.twin_of.empty() && holds_its_own_token(copy.settled);
        listed.push_back(std::move(one));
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

// The copies dead runs left of the credential (a renewal killed before its move holds the
// rotated refresh token, the only one that still works; a first sign-in killed before its move,
// the only credential of the profile): each token other than the stored one is revoked once,
// and a copy goes only once no later sign-out could do more for its token, so that an end in
// the middle (Ctrl-C during a revocation) or a revocation that failed leaves it where the next
// sign-out finds it (set aside, once it failed), with or without a stored credential beside it.
// One holding the stored token goes with the stored credential, and one cut short holds no
// token to revoke. Each is said in the outcome's copies, as the dry run says it.
CredentialCopies settle_copies(platform::Context& context, const std::optional<Credentials>& stored,
                               bool local, LogoutOutcome& outcome, Status& set_aside) {
    std::vector<CopyReport>& reports = outcome.copies;
    // By token, but the stored one's.
    std::map<std::string, Revocation, std::less<>> tried;
    CredentialCopies settled = settle_credential_copies(
        outcome.file,
        [&](const CredentialCopy& copy) {
            // Nothing to ask the API of: the stored session's copy shares its revocation. Such
            // a file goes now whatever the API said (a removal refused fails the sign-out, which
            // then answers nothing).
            const bool stored_session =
                stored && copy.held && token_of(*copy.held) == token_of(*stored);
            if (!copy.held || stored_session) {
                reports.push_back({copy.path, settled_as(copy, stored_session), Became::Removed,
                                   stored_session ? outcome.revocation : Revocation{}});
                return true;
            }
            auto [at, first] = tried.try_emplace(token_of(*copy.held));
            if (first) {
                at->second = local ? Revocation{Ending::NotAsked, std::nullopt, false, !copy.held->refreshToken.empty()}
                                   : revoke(context, *copy.held);
            }
            const Revocation& revocation = at->second;
            bool goes = !revocation.may_be_asked_again;
            CopyReport report{copy.path, settled_as(copy, false),
                              goes ? Became::Removed : Became::Stays, revocation};
            // A dead run's copy whose token the API did not revoke is set aside for the next
            // sign-out: under its own name no command takes it up, and the profile reads as
            // signed out. One set aside before stays where it is, and so does a copy of it,
            // which goes.
            if (!goes && !copy.set_aside) {
                auto aside = set_credential_copy_aside(copy);
                if (aside && aside->kept_by_a_cut_file) {
                    report.kept_by = aside->at;
                } else if (aside) {
                    report.set_aside_at = aside->at;
                    report.twin = aside->before;
                    goes = aside->shown_copy_goes;
                    // Written anew there, the copy shown goes from its name; moved, it is there.
                    report.became = goes ? Became::Removed : Became::SetAside;
                } else if (set_aside) {
                    set_aside = make_unusable_failure(failure_format(
                        "the API did not revoke the copy of a session that an interrupted run "
                        "left at {} ({}), and it could not be set aside for the next sign-out: "
                        "{}\nUntil a sign-out revokes it, the profile's commands sign in with it.",
                        copy.path, revocation.failure.value_or(""),
                        aside.failure().typed_message()));
                }
            }
            // Every copy gets a line of its own, as the dry run gives it, with or without a
            // stored credential beside it.
            reports.push_back(std::move(report));
            return goes;
        },
        CopiesShown::AlsoSetAside);
    // A file cut short holds no token: it is said once its copy is settled, whose fate was its.
    for (const CutSetAsideFile& file : settled.cut_set_aside) {
        using Was = CutSetAsideFile::Became;
        const Became became = file.became == Was::Removed    ? Became::Removed
                              : file.became == Was::Replaced ? Became::Replaced
                                                             : Became::Stays;
        CopyReport report{file.path, Settled::CutSetAside, became};
        report.copy = file.copy;
        reports.push_back(std::move(report));
    }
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
    Status set_aside = ok_status();
    const CredentialCopies copies = settle_copies(context, stored, args.local, outcome, set_aside);
    outcome.copy_left = copies.left;
    if (stored) HARBRIX_CHECK(remove_credential_file(path));
    HARBRIX_CHECK(copies.removed);
    HARBRIX_CHECK(set_aside);
    // Signed out whatever the API said (a session or a copy settled, or set aside where no
    // command signs in with it): a lost answer says so.
    const auto settled = [](const CopyReport& copy, bool a_token) {
        return holds_its_own_token(copy.settled) == a_token &&
               (copy.became != Became::Stays || copy.set_aside_at ||
                copy.revocation.ending == Ending::Revoked);
    };
    const auto settled_any = [&](bool a_token) {
        return std::any_of(outcome.copies.begin(), outcome.copies.end(),
                           [&](const CopyReport& copy) { return settled(copy, a_token); });
    };
    const Json value = logout_json(outcome);
    Text text = logout_text(outcome);
    const OutputMode mode = output_mode(globals.json);
    if (outcome.had_session || settled_any(true)) {
        return print_answer(context, mode, value, std::move(text), CarriedOut::SessionSignedOut,
                            lost_answer_words(outcome));
    }
    // Only files that held no session whole went.
    const CarriedOut done = settled_any(false) ? CarriedOut::Change : CarriedOut::Nothing;
    return print_answer(context, mode, value, std::move(text), done);
}

}  // namespace harbrix
