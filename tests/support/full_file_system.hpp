#pragma once
// A run of harbrix whose folder is a full file system: a small tmpfs, filled to its last byte,
// mounted on a folder of the test's in a private mount namespace of the run's own (as
// `unshare --mount` gives), so that neither the mount nor a fault reaches the machine. The
// tmpfs and what it holds go with the namespace when the run ends.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <future>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "support/fake_api.hpp"
#include "support/run_harbrix.hpp"
#include "support/save_targets.hpp"

namespace harbrix::testing {

struct FullFolderRun {
    RunResult run;
    // What the full folder held once the run ended (the filler that fills it included), sorted.
    std::vector<std::string> names;
};

// The name of the file that fills the folder.
inline constexpr const char* kFullFolderFiller = "filler";

// Runs harbrix with `args` (as run_program runs it, with `options`, and with `harbrix_env` for
// harbrix alone, such as save_seam_environment()) while `folder` is a full file system holding
// a copy of what the folder held (its mode, owners and modes kept); or why the machine cannot give one (no right to make a mount namespace or to
// mount there), for the test to skip with. With `left_free` (a multiple of 4096) the file
// system is full but for that many bytes.
std::variant<FullFolderRun, std::string> run_harbrix_with_full_folder(
    const std::filesystem::path& folder, const std::vector<std::string>& args, const RunOptions& options = {},
    const std::vector<std::pair<std::string, std::string>>& harbrix_env = {}, std::uintmax_t left_free = 0);

// A small file system of a test's own: a tmpfs of `size` bytes mounted on `folder`, holding a
// copy of what the folder held (its mode, owners and modes kept), in a private mount namespace
// that a process of its own keeps while the object lives, so that runs of harbrix entered into
// it share it, and the test can fill it while a run waits for an answer. Neither the mount nor
// a fault reaches the machine: the tmpfs goes with the namespace.
class SmallFileSystem {
public:
    SmallFileSystem(std::filesystem::path folder, std::uintmax_t size);
    ~SmallFileSystem();
    SmallFileSystem(const SmallFileSystem&) = delete;
    SmallFileSystem& operator=(const SmallFileSystem&) = delete;

    // Why the machine cannot give one (no right to make a mount namespace or to mount there),
    // for the test to skip with; nothing when it is there.
    [[nodiscard]] const std::optional<std::string>& refused() const { return refused_; }
    // `options` for a run of harbrix (as run_harbrix runs it) in the namespace, with
    // `harbrix_env` for harbrix alone (such as save_seams_environment()).
    [[nodiscard]] RunOptions inside(RunOptions options,
                                    const std::vector<std::pair<std::string, std::string>>& harbrix_env = {}) const;
    // The path of `name` in the mounted folder, as the test reaches it from outside.
    [[nodiscard]] std::filesystem::path path_of(const std::string& name) const;
    // Fills the file system with zeros in a new file `name`, but for `left_free` bytes (a
    // multiple of 4096): why not, when it could not.
    [[nodiscard]] std::optional<std::string> fill(const std::string& name, std::uintmax_t left_free = 0) const;
    // What the mounted folder holds now, sorted.
    [[nodiscard]] std::vector<std::string> names() const;

private:
    std::filesystem::path folder_;
    TempDir scratch_;
    std::future<RunResult> holder_;
    int pid_ = -1;
    std::optional<std::string> refused_;
};

// How little room a save that holds room before its request may find: a few KiB free when it
// starts, on a file system that reserves room ahead or on one that does not, or plenty then
// and none left once another process filled the disk while the request waited for its answer.
struct LittleRoom {
    const char* name;
    std::vector<SaveSeam> seams;
    // The bytes free when the run starts (a multiple of 4096).
    std::uintmax_t left_free;
    // Whether the disk is filled to its last byte while the request waits for its answer.
    bool filled_during_request = false;
};

// Every row, each once: 4, 32 and 60 KiB free, with room reserved ahead and without; a share
// with 16 KiB of quota that it tells only at the close; and a disk filled during the request
// on each of file_systems_without_room_ahead() that takes writes or cuts in its own way (8 KiB
// free and a disk filled during the request on the others are the save table's ways). Each
// must save the whole file.
const std::vector<LittleRoom>& little_room_rows();

struct LittleRoomRun {
    RunResult run;
    // What the folder held once the run ended, sorted (the filler included).
    std::vector<std::string> names;
    // The bytes and the mode of the file the run saves, as they were then; empty and 0 when
    // it is not there.
    std::string saved;
    unsigned mode = 0;
};

// Runs `run` (a run of harbrix with the options it is given, which it adds its own to) while
// `folder` is a SmallFileSystem holding what the folder held, left as `row` says: filled with
// kFullFolderFiller but for row.left_free before the run, or, for a row filled during the
// request, once `api` has received a request for `held_path` (a stub the test holds), filled to
// its last byte before the held answers go (a run that ends without asking for it fails the
// test). `saved` names the file in the folder that the run saves; or why the machine cannot
// give such a file system, for the test to skip with.
std::variant<LittleRoomRun, std::string> run_with_little_room(const LittleRoom& row, const std::filesystem::path& folder,
                                                              FakeApi& api, const std::string& held_path,
                                                              const std::string& saved,
                                                              const std::function<RunResult(RunOptions)>& run);

// Marks the file or folder with the inode flag (FS_IMMUTABLE_FL, FS_APPEND_FL: chattr's +i and
// +a), or takes the mark away; why not, when this machine cannot.
std::optional<std::string> set_inode_flag(const std::filesystem::path& path, int flag, bool on);

// The inode flag `flag` set on the file or folder for the life of the object and taken away
// again however the scope is left (a failed assertion, an exception), so that no marked file
// outlives its test, nor keeps its scratch folder from being removed.
class InodeMark {
public:
    InodeMark(std::filesystem::path path, int flag);
    ~InodeMark();
    InodeMark(const InodeMark&) = delete;
    InodeMark& operator=(const InodeMark&) = delete;

    // Why the mark could not be set, when it could not (nothing is then taken away).
    [[nodiscard]] const std::optional<std::string>& refused() const { return refused_; }

private:
    std::filesystem::path path_;
    int flag_;
    std::optional<std::string> refused_;
};

// The ways a configuration folder may be unable to take the credential that a token request
// brings, each of which must be found before the request.
enum class CredentialFolder {
    Full,                  // a full file system
    FullWithNoRoomAhead,   // a full file system that reserves no room ahead (fallocate refused)
    QuotaAtClose,          // a share that reserves no room ahead and tells a full quota only at
                           // a file's close (a FUSE share that uploads on close)
    TakesNoNewFiles,       // a folder that takes no new file (marked immutable, as root can)
    KeepsNoPrivateAccess,  // a file system that keeps every file open to everyone
    NotMakeable,           // missing, below a file, so that it cannot be made
};

// Every kind, each once, with a name for the test's trace.
const std::vector<std::pair<CredentialFolder, const char*>>& credential_folder_kinds();

struct CredentialFolderRun {
    RunResult run;
    // What the folder held once the run ended, sorted (a full folder's filler included).
    std::vector<std::string> names;
};

// Runs harbrix with `args` and `options`, its configuration folder `config` (with whatever it
// holds, or made private and empty when missing) made unable to take a credential as `kind` says; or why the machine cannot make it so,
// for the test to skip with. A NotMakeable folder is a path below a file beside `config`.
std::variant<CredentialFolderRun, std::string> run_harbrix_with_credential_folder(
    CredentialFolder kind, const std::filesystem::path& config, const std::vector<std::string>& args,
    RunOptions options = {});

}  // namespace harbrix::testing
