#pragma once
// The stored credential of one profile: a small private JSON document, replaced atomically.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "json/record.hpp"
#include "core/result.hpp"
#include "platform/io.hpp"

namespace harbrix {

inline constexpr std::size_t kCredentialFileLimit = 65536;

struct Credentials {
    static constexpr bool json_quiet = true;
    std::string apiUrl;
    std::string clientId;
    // Empty for a one-time session that cannot be renewed.
    std::string refreshToken;
    std::string accessToken;
    // When the access token expires, in Unix seconds.
    std::uint64_t expiresAt = 0;
    std::optional<std::string> company;
};
BOOST_DESCRIBE_STRUCT(Credentials, (), (apiUrl, clientId, refreshToken, accessToken, expiresAt, company))

// Nothing when the file does not exist.
Result<std::optional<Credentials>> read_credential_file(const std::string& path);

// Writes a private temporary sibling and moves it into place; the temporary file never
// outlives a failure (one the folder will not let go is named, as PreparedCredential::write()
// names it, on `notes` where the credential is stored whole).
Status write_credential_file(const std::string& path, const Credentials& credentials,
                             platform::OutputStream& notes);

// A file that does not exist counts as removed.
Status remove_credential_file(const std::string& path);

// A copy of the credential that a dead run left beside it (one of its temporaries,
// `<profile>.tmp.<pid>.<n>`, a regular file of this user of one link that no live run holds): a
// renewal killed in its move, or by a power loss before it, leaves there the pair the API gave
// it, the stored refresh token spent by then, and a first sign-in so killed the only credential
// of the profile. Open for reading on `fd`, at `path`, with what it holds: nothing for one cut
// short, which holds no token whole.
struct CredentialCopy {
    int fd = -1;
    std::string path;
    std::optional<Credentials> held;
    // The bytes it holds, as read.
    std::string bytes;
    // Whether it is a copy a sign-out set aside (set_credential_copy_aside()), not a dead run's
    // temporary.
    bool set_aside = false;
    // For a dead run's copy: whether a set-aside file of its name stands beside it
    // (platform::set_aside_beside()), which keeps it from every take-up and every sweep.
    bool beside_set_aside = false;
    // Whether a running program holds it (its maker's lock held): it is left as it is, to a
    // later sign-out.
    bool held_by_a_run = false;
};
// What becomes of a copy: true when it goes now, false when it stays as it is (its token not
// revoked yet, or the copy moved into place).
using CredentialCopyChoice = std::function<bool(const CredentialCopy& copy)>;

// What became of one file of the credential's that a settling showed (or of a set-aside file cut
// short, once the dead run's copy of its name was settled): one state.
enum class CopyFate {
    // As it was, at its name.
    Stays,
    // No file is left at its name.
    Removed,
    // Moved to its set-aside name, where the very file is kept.
    MovedAside,
    // Written anew at its set-aside name (a folder that renames nothing), and gone from its own.
    WrittenAside,
    // Its session was whole at its set-aside name already (a sign-out ended between writing it
    // anew there and removing it): nothing written, and gone from its own name.
    AsideAlready,
    // Stays as it is, kept from every take-up by the file cut short at its set-aside name, which
    // a folder that renames nothing lets no copy be written over.
    KeptByCutFile,
    // A set-aside file cut short whose name holds now the copy set aside over it.
    Replaced,
};

// Whether the file shown is gone from its name, for such a fate.
bool copy_fate_goes(CopyFate fate);

// A file a sign-out set aside that holds no session whole (cut short or empty: a sign-out ended
// while it wrote it anew, on a share that renames nothing), named after the dead run's copy it
// stood for. Its name alone keeps that copy from every take-up and every sweep, so it stays while
// that copy does, and goes only once the copy is gone (revoked and removed, or set aside over it).
struct CutSetAsideFile {
    std::string path;
    // The dead run's copy of its name.
    std::string copy;
    // Stays while the copy does, Removed once it is gone, Replaced by the copy set aside over it.
    CopyFate fate = CopyFate::Stays;
};

struct CredentialCopies {
    // The failure of the first removal refused (that copy stays).
    Status removed;
    // The path of each file shown and let go whose removal was refused: it stays at its name,
    // as the removal itself found, while the file was open.
    std::vector<std::string> not_removed;
    // The copies a running program holds (held_by_a_run), which `choose` never sees, in the order
    // of their names: each stays as it is.
    std::vector<CredentialCopy> held;
    // With CopiesShown::AlsoSetAside, the set-aside files cut short, which `choose` never sees:
    // what became of each once the copies were settled.
    std::vector<CutSetAsideFile> cut_set_aside;
    // Whether a copy that `choose` never saw still stays beside the credential: one a live run
    // holds, or one whose maker's state the file system cannot tell (it keeps no locks). What
    // becomes of those it saw and kept is the caller's to know.
    bool left = false;
};

// Which copies a settling shows: the temporaries dead runs left alone, which every command that
// takes up or ends a credential looks at, or those and the copies a sign-out set aside, which
// only a sign-out reads.
enum class CopiesShown { LeftByRuns, AlsoSetAside };

// Shows each copy that dead runs left of the credential at `path` to `choose`, and removes the
// very file shown where it lets it go: a copy goes only once what it holds has been acted on.
// With CopiesShown::AlsoSetAside the copies a sign-out set aside come first, but for one cut short
// (CutSetAsideFile), which goes by itself once the dead run's copy of its name is gone. A dead
// run's copy beside a set-aside file of its name, which no save's sweep takes, is shown too, so
// marked. Each kind in the order of the names.
CredentialCopies settle_credential_copies(const std::string& path,
                                          const CredentialCopyChoice& choose,
                                          CopiesShown shown = CopiesShown::LeftByRuns);

// Shows each copy a sign-out would settle (those dead runs left and those a sign-out set aside)
// to `look`, and each a running program holds (held_by_a_run), changing nothing.
void look_at_credential_copies(const std::string& path,
                               const std::function<void(const CredentialCopy& copy)>& look);

// Where a copy whose token a sign-out could not have revoked is kept for the next sign-out: a
// name of its own beside the credential (`<profile>.unrevoked.<pid>.<n>`) that no take-up reads
// and no save's sweep removes, so that the profile reads as signed out until a sign-in, and only
// a sign-out acts on it again.
struct SetAsideCopy {
    // Where it is kept now.
    std::string at;
    // MovedAside, WrittenAside, AsideAlready, or KeptByCutFile (the copy shown then stays as it
    // is, kept from every take-up by that name).
    CopyFate fate = CopyFate::MovedAside;
};
// Sets the dead run's copy shown aside: moved to its name of its own, or, where the folder will
// not rename it, written anew there (a private file, flushed), the copy shown then going; where
// that name holds its session already, the copy shown just goes, and where it holds a file cut
// short that cannot be renamed over, the copy shown stays, kept by that name. The failure where
// none could be done: the copy then stays as it is.
Result<SetAsideCopy> set_credential_copy_aside(const CredentialCopy& copy);

// The name a dead run's copy at `copy_path` is set aside under, in its folder; empty for a path
// that names no dead run's copy.
std::string credential_copy_aside_path(const std::string& copy_path);

// Whether something stands at the set-aside name of the dead run's copy at `copy_path`
// (platform::set_aside_beside()), which keeps that copy from every take-up and every sweep.
bool credential_copy_kept_by_its_name(const std::string& copy_path);

// The dead run's copy that the set-aside file at `aside_path` is named after, in its folder;
// empty for a path that names no set-aside file.
std::string credential_copy_set_aside_as(const std::string& aside_path);

// Under the profile's lock, with `stored` just read from `path`: the newest whole credential a
// dead run of the profile left beside it, where it is newer than what is stored (it expires
// later), is put in place as that run would have put it: renamed over the stored one, or, where
// the share refuses the move, written at its name as a renewal writes it then, the copy going
// only once the credential holds it whole (where even that is refused, the copy stays and its
// pair is the one returned); the copies then older than what is in place, or cut short, go. No
// stored credential is older than any whole copy: a first sign-in killed before its move (or a
// power loss) leaves only its copy, which is the profile's credential. The credential now in
// place, if any.
std::optional<Credentials> take_up_credential_copies(const std::string& path,
                                                     std::optional<Credentials> stored);

// Under the profile's lock, for a credential at `path` that reads as none: where it begins with
// the whole bytes of a dead run's copy beside it and holds more after them (that copy written at
// its name, as on a share that refuses its move, by a run killed before it cut off what the old
// credential held beyond them), that copy is taken up as take_up_credential_copies() takes one
// up. The credential then in place; nothing where there is none.
std::optional<Credentials> take_up_copy_over_cut_credential(const std::string& path);

// Whether a file named as a copy of the credential at `path` stays beside it, whoever made it:
// a look that changes nothing, for a command that finds no credential and takes the profile's
// lock only where a dead run may have left one.
bool credential_copies_left(const std::string& path);

// The command's clock in the seconds `expiresAt` counts (Unix seconds, none before 1970).
std::uint64_t credential_seconds_now(platform::Context& context);

// Whether the credential's access token is still within its lifetime, by the command's clock.
bool access_token_live(const Credentials& credentials, platform::Context& context);

// As take_up_credential_copies(), for a command about to make the credential anew before it
// takes the profile's lock (a sign-in, an impersonation start), whose making sweeps away what
// dead runs left there: under the profile's lock, only while no other command holds it (one that
// does takes the copies up itself, or signs them out).
void take_up_credential_copies_while_free(const std::string& path);

// The failure remove_credential_file() is sure to meet, asked before a request that must not be
// sent for nothing (a revocation): a file or folder marked immutable or append-only, or a file
// that is a mount point, with the removal's own words.
Status check_credential_removable(const std::string& path);

// The document as it is stored: two-space indent, members in declared order, `company` left
// out when there is none. Nothing when it cannot be written as JSON text.
std::optional<std::string> serialize_credentials(const Credentials& credentials);

Result<std::optional<Credentials>> load_profile_credentials(std::string_view profile,
                                                            const platform::Environment& env);

}  // namespace harbrix
