// Every kind of save against every way a file system may take it: one table, each cell's
// outcome written once. A way is what the save seam plays (support/save_seam_preload.cpp) alone
// or in the pairs that real shares combine, or a real small tmpfs that is nearly full, or that
// another process fills while the request waits for its answer. A kind is a command that saves,
// run black-box against the fake API. A cell is saved whole (its bytes, the mode read back,
// nothing else left in the folder), refused before the request with nothing left, or, where
// the share is full after the answer and nothing could have told it before (a file written
// into after a read), left with the old bytes put back whole, or as `>` leaves it where even
// that was refused: the new bytes alone, or the old ones whole where the share lost what a
// refused flush held. A mend is proven on every cell, the ways that worked before beside the
// new one.

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <signal.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <optional>
#include <regex>
#include <string>
#include <variant>
#include <vector>

#include "commands/command_fixtures.hpp"
#include "core/base64.hpp"
#include "support/callback_port_turn.hpp"
#include "support/command_args.hpp"
#include "support/fake_api.hpp"
#include "support/full_file_system.hpp"
#include "support/run_harbrix.hpp"
#include "support/save_targets.hpp"
#include "support/signed_in_profile.hpp"
#include "support/test_files.hpp"

namespace harbrix::testing {
namespace save_ways_test {
namespace {

namespace fs = std::filesystem;

// What the disk under the folder is, beyond what the seams make of it.
enum class Disk {
    AsItIs,
    // A tmpfs of its own, full but for 8 KiB.
    FewKiBFree,
    // A tmpfs of its own with room, filled to its last byte by another process once the
    // request has gone out and before its answer comes.
    FilledDuringRequest,
    // As FilledDuringRequest, with 32 KiB free from the start: less than the largest
    // credential, more than a few of their needs.
    LittleFreeFilledDuringRequest,
    // A FUSE pass-through share (bindfs) of the folder, mounted over it in a mount namespace of
    // the run's own: it hides the inode flags of what it passes through (their ioctl answers
    // ENOTTY), while the file system under it still keeps to them.
    FusePassThrough,
    // A tmpfs of its own, with room.
    Tmpfs,
    // A FUSE share of our own of the folder (support/refusing_share.cpp), mounted over it as
    // FusePassThrough is, that refuses what the way's `refusals` name as a real share refuses it
    // (the bytes of a file whose close it refuses kept), and shows no inode flags either.
    RefusingShare,
};

// A mark (chattr's) that the kernel keeps the file or the folder to, set for the run and taken
// off again whatever the cell's end.
enum class Mark {
    None,
    // The file the save goes over (none for a new file) marked immutable.
    ImmutableFile,
    // The folder marked append-only: it takes new names and lets none go.
    AppendOnlyFolder,
};

enum class Outcome {
    // Exit 0 and the saved file in the folder, whole, with its mode; nothing else left.
    Whole,
    // As Whole, but for the save's own temporary (a line break, none of the new bytes), which
    // asked a folder hiding its marks whether it lets a name go before the bytes went in: the
    // folder did not, so it stays, named in a note, and the file was written into.
    WholeLeavingTheTemporary,
    // Exit 2 before the request is sent; the folder as it was.
    RefusedBeforeRequest,
    // As RefusedBeforeRequest, but for the probe (a line break) that asked a folder hiding its
    // marks whether it lets a name go, which it did not: the refusal names it.
    RefusedLeavingTheProbe,
    // As RefusedBeforeRequest, but for what the save made (the empty file made at the path, or
    // a reserve of room), which the share would not remove again: the refusal names it.
    RefusedNamingTheFileMade,
    // Exit 2 after the read, the file holding its old bytes whole, with the save's own temporary
    // beside it, which the share would not remove: the failure names it.
    FailedLeavingTheTemporary,
    // As Whole for a credential or factor material, with what the save made beside it (a
    // credential's temporary, once its move was refused and it was written at its name; a
    // reserve of room, its zeros or the line break it asked a folder hiding its marks with),
    // which the share would not remove: a note names it.
    WholeNamingTheTemporary,
    // Exit 2 after the read, the file holding the new bytes alone, as `>` leaves a file on a
    // full share where not even the old bytes could be put back; nothing else left.
    AsRedirectionLeavesIt,
    // Exit 2 after the read, the file holding its old bytes whole: put back after a write that
    // failed once bytes went in, as a share that lost what a refused flush or close held keeps
    // it, or untouched where the new bytes would not fit in it and the free room; nothing else
    // left. For a credential, the profile's old one whole.
    OldBytesKept,
};

struct Way {
    // As the failures' trace names it.
    const char* name;
    std::vector<SaveSeam> seams;
    Disk disk = Disk::AsItIs;
    Mark mark = Mark::None;
    // The documents the API gives outgrow the room the way leaves them: this many bytes of
    // filler each (0: a few bytes), more than a new file finds room for, and where the old
    // file's own blocks and the free room together cannot hold them either, refused before
    // their first byte (a credential keeps its size).
    std::size_t documents = 0;
    // The names made in the folder are watched through the run, and its marks' reads logged
    // (expect_marks_read_and_no_probe()): where the marks can be read, they decide, read once,
    // and no probe is made there at any moment; where a share hides them, none is made once
    // the file the save writes is there: what it makes itself asks.
    bool watched = false;
    // For a QuotaOfAFileAtClose share, the quota a file in bytes (0: the seam's 8192).
    std::size_t file_quota = 0;
    // The renewal's credentials, the one the profile holds and the one the API gives, grown by
    // this many bytes of their access tokens (0: as the kind has them).
    std::size_t renewal_growth = 0;
    // The documents there before the save are this many bytes long (0: a few bytes, more than
    // the new ones but for `documents`).
    std::size_t old_documents = 0;
    // The process's limit of file size in bytes (`ulimit -f`, the real one: prlimit starts the
    // run under it); 0 for none.
    std::size_t file_size_limit = 0;
    // Values the seams' variables take in place of those save_seams_environment() gives them.
    std::vector<std::pair<std::string, std::string>> seam_values = {};
    // For a RefusingShare, what it refuses: its options.
    std::vector<std::string> refusals = {};
};

// The kinds of save, in the order of the table's columns.
enum Kind : std::size_t {
    NewPrivateFile,      // factor material into a new private file
    Renewal,             // the credential a renewal stores over the old one
    Login,               // the credential `login` stores over a signed-in profile's
    ImpersonationStart,  // the credential `auth impersonate start` stores over a profile's
    IntoExistingFile,    // a document written into an existing longer file (one of two links)
    OwnExistingFile,     // a document over the user's own longer file
    GrownRenewal,        // a renewal whose credential grew past its need and the old one's blocks
    GrownLogin,          // a sign-in whose credential grew past its need and the old one's blocks
    kKinds,
    // The kinds that make a new file only once the answer is in, whose cells follow from the
    // way (more_kinds_outcome()).
    NewDocument = kKinds,  // a document at a new --out path
    BillingDownload,       // a billing document downloaded to a new --out path
    // A file of the program's own replaced by a renamed temporary once its step is done: a dev
    // copy's manifest, marked adapted after the first start rewrote the site's address.
    Replace,
    // A new private file made in a private temporary folder of its own once the answer is in:
    // the copy engine's known hosts file, holding the host key the access page gave.
    KnownHosts,
    // A document written into an existing longer file that holds an extended attribute, which a
    // renamed file would lose: its cells are those of the one of two links.
    AttributedFile,
    // A document written through a symbolic link the user gave (`--out link`, the link to an
    // existing longer file), followed as `>` follows it and written into: its cells are those of
    // the one of two links.
    LinkedFile,
    kAllKinds,
};

constexpr Outcome W = Outcome::Whole;
constexpr Outcome T = Outcome::WholeLeavingTheTemporary;
constexpr Outcome B = Outcome::RefusedBeforeRequest;
constexpr Outcome P = Outcome::RefusedLeavingTheProbe;
constexpr Outcome M = Outcome::RefusedNamingTheFileMade;
constexpr Outcome L = Outcome::AsRedirectionLeavesIt;
constexpr Outcome O = Outcome::OldBytesKept;
constexpr Outcome F = Outcome::FailedLeavingTheTemporary;
constexpr Outcome N = Outcome::WholeNamingTheTemporary;

struct Row {
    Way way;
    std::array<Outcome, kKinds> outcomes;
    // The system's words for a refusal before the request, in the row's B cells.
    const char* refusal = nullptr;
};

constexpr const char* kQuota = "Disk quota exceeded";
constexpr const char* kFull = "No space left on device";
constexpr const char* kNotPermitted = "Operation not permitted";
constexpr const char* kNotPrivate = "its file system keeps no private access (the file stays mode 0777)";

using S = SaveSeam;

// The table. A quota told late is a share's that holds no room ahead (fallocate refused), so it
// comes with that: where fallocate holds room, the quota is charged for it then.
// Columns: new file, renewal, login, impersonation, into, own, grown renewal, grown login.
const std::vector<Row>& rows() {
    static const std::vector<Row> table = {
        {{"machine", {}}, {W, W, W, W, W, W, W, W}},
        // A folder whose marks are read, on the machine's own file system and on a tmpfs: they
        // decide, and no probe is made there.
        {{"marks_read", {}, Disk::AsItIs, Mark::None, 0, true}, {W, W, W, W, W, W, W, W}},
        {{"marks_read_on_a_tmpfs", {}, Disk::Tmpfs, Mark::None, 0, true}, {W, W, W, W, W, W, W, W}},
        {{"no_room_ahead", {S::NoFallocate}}, {W, W, W, W, W, W, W, W}},
        {{"end_writes_only", {S::EndWritesOnly}}, {W, W, W, W, W, W, W, W}},
        {{"cuts_only_to_nothing", {S::CutsOnlyToZero}}, {W, W, W, W, W, W, W, W}},
        {{"quota_at_the_flush", {S::NoFallocate, S::LateQuota}}, {B, B, B, B, L, L, B, B}, kQuota},
        {{"quota_at_the_flush_losing_what_it_held",
          {S::NoFallocate, S::LateQuota, S::LateQuotaLosesBytes}},
         {B, B, B, B, O, O, B, B},
         kQuota},
        {{"quota_at_the_close", {S::NoFallocate, S::QuotaAtClose}},
         {B, B, B, B, L, L, B, B},
         kQuota},
        {{"quota_at_the_close_losing_what_it_held",
          {S::NoFallocate, S::QuotaAtClose, S::QuotaAtCloseLosesBytes}},
         {B, B, B, B, O, O, B, B},
         kQuota},
        {{"few_kib_free", {}, Disk::FewKiBFree}, {W, W, W, W, W, W, W, W}},
        {{"filled_during_the_request", {}, Disk::FilledDuringRequest}, {W, W, W, W, W, W, W, W}},
        {{"32_kib_free_filled_during_the_request", {}, Disk::LittleFreeFilledDuringRequest},
         {W, W, W, W, W, W, W, W}},
        {{"no_rename_over_a_name", {S::NoRenameOver}}, {W, W, W, W, W, W, W, W}},
        {{"no_rename", {S::NoRename}}, {W, W, W, W, W, W, W, W}},
        {{"no_rename_filled_during_the_request", {S::NoRename}, Disk::FilledDuringRequest},
         {W, W, W, W, W, W, W, W}},
        {{"no_rename_32_kib_free_filled_during_the_request", {S::NoRename},
          Disk::LittleFreeFilledDuringRequest},
         {W, W, W, W, W, W, W, W}},
        {{"no_hiding_an_open_file", {S::NoHide}}, {W, W, W, W, W, W, W, W}},
        {{"no_hiding_an_open_file_nor_renaming_over_a_name", {S::NoHide, S::NoRenameOver}},
         {W, W, W, W, W, W, W, W}},
        {{"no_descriptor_to_spare", {S::NoSpareDescriptor}}, {W, W, W, W, W, W, W, W}},
        // A share that keeps no locks: the temporaries go unlocked, and nothing is taken for a
        // dead run's.
        {{"no_locks", {S::NoLocks}}, {W, W, W, W, W, W, W, W}},
        {{"no_locks_no_nameless_files", {S::NoLocks, S::NoNamelessFiles, S::NoFallocate}},
         {W, W, W, W, W, W, W, W}},
        {{"no_modes_kept", {S::NoPrivateModes}}, {B, B, B, B, W, W, B, B}, kNotPrivate},
        {{"no_nameless_files", {S::NoNamelessFiles}}, {W, W, W, W, W, W, W, W}},
        // A file system that keeps only the first 20 bytes of every file, nameless ones too: a
        // nameless file that does not read back as its bytes is never given its name, and what
        // went over a file is put back.
        {{"keeping_the_first_20_bytes_of_a_file_nameless_ones_too",
          {S::KeepsFirstBytes},
          Disk::AsItIs,
          Mark::None,
          4000},
         {L, O, O, O, O, O, O, O}},
        {{"nameless_files_not_nameable", {S::NoDescriptorLinks}}, {W, W, W, W, W, W, W, W}},
        // Blocks of 1 KiB and 2 KiB free: a renewal needs its credential's blocks, a credential
        // that its answer sizes (a sign-in's, an impersonation's) a page.
        {{"small_blocks", {S::SmallBlocks}}, {W, W, B, B, W, W, W, B}, kFull},
        // ext2, 1 KiB ext4 and FUSE shares: no room held ahead, and little of it.
        {{"no_room_ahead_few_kib_free", {S::NoFallocate}, Disk::FewKiBFree},
         {W, W, W, W, W, W, W, W}},
        // A document larger than the old file and the free room together is refused before its
        // first byte goes in, as the reserve refuses it where there is one.
        {{"no_room_ahead_few_kib_free_documents_outgrowing_it",
          {S::NoFallocate},
          Disk::FewKiBFree,
          Mark::None,
          20000},
         {W, W, W, W, O, O, W, W}},
        // ext2 of 1 KiB blocks with 12 free, documents of 13 KiB over a file of one block: their
        // data blocks fit in the free ones and the file's own, but not the block of their
        // addresses a file past 12 blocks needs too, so the write fails once 12 KiB went in, and
        // the old bytes are put back.
        {{"ext2_past_12_blocks_with_the_data_blocks_free",
          {S::NoFallocate, S::IndirectBlocks},
          Disk::AsItIs,
          Mark::None,
          13000},
         {W, W, W, W, O, O, W, W}},
        // A share with 8 KiB of quota a file, told at the close, that keeps the first 8 KiB of an
        // upload it refuses: documents of 20 KiB and grown credentials over smaller files, which
        // the write's close finds over the quota and the put-back's close under it.
        {{"quota_at_the_close_over_a_smaller_file",
          {S::NoFallocate, S::QuotaOfAFileAtClose},
          Disk::AsItIs,
          Mark::None,
          20000},
         {W, W, W, W, O, O, O, O}},
        {{"no_room_ahead_filled_during_the_request", {S::NoFallocate}, Disk::FilledDuringRequest},
         {W, W, W, W, W, W, W, W}},
        {{"no_room_ahead_32_kib_free_filled_during_the_request",
          {S::NoFallocate},
          Disk::LittleFreeFilledDuringRequest},
         {W, W, W, W, W, W, W, W}},
        {{"no_room_ahead_end_writes_only", {S::NoFallocate, S::EndWritesOnly}},
         {W, W, W, W, W, W, W, W}},
        {{"no_room_ahead_cuts_only_to_nothing", {S::NoFallocate, S::CutsOnlyToZero}},
         {W, W, W, W, W, W, W, W}},
        // A FUSE share of object storage without a cache.
        {{"object_storage",
          {S::NoNamelessFiles, S::NoFallocate, S::EndWritesOnly, S::CutsOnlyToZero}},
         {W, W, W, W, W, W, W, W}},
        {{"object_storage_full",
          {S::NoNamelessFiles, S::NoFallocate, S::EndWritesOnly, S::CutsOnlyToZero,
           S::QuotaAtClose}},
         {B, B, B, B, L, L, B, B},
         kQuota},
        // exFAT and NTFS through FUSE.
        {{"exfat_through_fuse", {S::NoPrivateModes, S::NoFallocate, S::NoNamelessFiles}},
         {B, B, B, B, W, W, B, B},
         kNotPrivate},
        // A FUSE pass-through share that cannot hide an open file and refuses renames.
        {{"fuse_pass_through", {S::NoNamelessFiles, S::NoFallocate, S::NoHide, S::NoRenameOver}},
         {W, W, W, W, W, W, W, W}},
        {{"fuse_pass_through_without_renames",
          {S::NoNamelessFiles, S::NoFallocate, S::NoHide, S::NoRename}},
         {W, W, W, W, W, W, W, W}},
        {{"no_descriptor_to_spare_no_nameless_files", {S::NoSpareDescriptor, S::NoNamelessFiles}},
         {W, W, W, W, W, W, W, W}},
        // Marks the kernel keeps, shown to the program, and behind a share that hides them.
        {{"immutable_file", {}, Disk::AsItIs, Mark::ImmutableFile},
         {W, B, B, B, O, O, B, B},
         kNotPermitted},
        {{"append_only_folder", {}, Disk::AsItIs, Mark::AppendOnlyFolder},
         {W, B, B, B, W, W, B, B},
         kNotPermitted},
        {{"fuse_pass_through_share", {}, Disk::FusePassThrough, Mark::None, 0, true},
         {W, W, W, W, W, W, W, W}},
        // Behind such a share, one that renames nothing: what asks the folder by a rename is
        // refused and removed, and nothing is left of it.
        {{"fuse_share_without_renames", {S::NoRename}, Disk::FusePassThrough, Mark::None, 0, true},
         {W, W, W, W, W, W, W, W}},
        {{"fuse_share_hiding_an_immutable_file", {}, Disk::FusePassThrough, Mark::ImmutableFile},
         {W, B, B, B, O, O, B, B},
         kNotPermitted},
        {{"fuse_share_hiding_an_append_only_folder",
          {},
          Disk::FusePassThrough,
          Mark::AppendOnlyFolder,
          0,
          true},
         {N, P, P, P, W, T, P, P},
         kNotPermitted},
    };
    return table;
}

// A share that tells a byte quota a file at the close (5,000 bytes), under a renewal whose
// credential, the old one and the new, takes about 4,600 bytes: the two blocks its need rounds
// up to are more than the quota, the need itself is not, so the save fits; a credential grown
// past the quota keeps the old one whole.
const std::vector<Row>& byte_quota_rows() {
    static const std::vector<Row> table = {
        {{.name = "byte_quota_at_the_close_under_a_reserve_of_whole_blocks",
          .seams = {S::NoFallocate, S::QuotaOfAFileAtClose},
          .file_quota = 5000,
          .renewal_growth = 4100},
         {W, W, W, W, W, W, O, O}},
        // The same quota on a FUSE share of object storage, where the reserve has a name.
        {{.name = "object_storage_with_a_byte_quota_at_the_close",
          .seams = {S::NoNamelessFiles, S::NoFallocate, S::EndWritesOnly, S::CutsOnlyToZero,
                    S::QuotaOfAFileAtClose},
          .file_quota = 5000,
          .renewal_growth = 4100},
         {W, W, W, W, W, W, O, O}},
    };
    return table;
}

// The ways of a share that holds a removal back: one that will not remove an open file, with a
// quota it tells late and with no descriptor to spare, and one that makes a removed name again,
// empty, at the close of what was removed while open (rclone without its cache).
const std::vector<Row>& removal_rows() {
    static const std::vector<Row> table = {
        {{"no_hiding_an_open_file_quota_at_the_flush", {S::NoFallocate, S::LateQuota, S::NoHide}},
         {B, B, B, B, L, L, B, B},
         kQuota},
        {{"no_hiding_an_open_file_quota_at_the_close", {S::NoFallocate, S::QuotaAtClose, S::NoHide}},
         {B, B, B, B, L, L, B, B},
         kQuota},
        {{"fuse_pass_through_full", {S::NoNamelessFiles, S::NoFallocate, S::NoHide, S::NoRenameOver, S::QuotaAtClose}},
         {B, B, B, B, L, L, B, B},
         kQuota},
        {{"no_hiding_an_open_file_no_descriptor_to_spare", {S::NoHide, S::NoSpareDescriptor}},
         {W, W, W, W, W, W, W, W}},
        // The room is proven by a close once, which takes a descriptor.
        {{"fuse_pass_through_no_descriptor_to_spare",
          {S::NoNamelessFiles, S::NoFallocate, S::NoHide, S::NoSpareDescriptor}},
         {B, B, B, B, W, W, B, B},
         "Too many open files"},
        {{"no_hiding_an_open_file_at_the_descriptor_limit", {S::NoHide, S::AtDescriptorLimit}},
         {W, W, W, W, W, W, W, W}},
        {{"fuse_pass_through_at_the_descriptor_limit",
          {S::NoNamelessFiles, S::NoFallocate, S::NoHide, S::AtDescriptorLimit}},
         {W, W, W, W, W, W, W, W}},
        {{"names_made_again_at_the_close", {S::RemakesRemovedNames}}, {W, W, W, W, W, W, W, W}},
        {{"rclone_without_cache", {S::NoNamelessFiles, S::NoFallocate, S::RemakesRemovedNames}},
         {W, W, W, W, W, W, W, W}},
        {{"rclone_without_cache_full", {S::NoNamelessFiles, S::NoFallocate, S::RemakesRemovedNames, S::QuotaAtClose}},
         {B, B, B, B, L, L, B, B},
         kQuota},
    };
    return table;
}

// The ways that try the undo of a write into an existing file and what a failed save says it
// left: a limit of file size below the old file's length (the write went over its first bytes
// alone, which go back where they were) and above it (the file cut back to its old length); a
// quota a file told at the close over a longer file (the first close refused while the file is
// longer than the quota, the put-back refused the same way, and the file then holding the new
// bytes alone, which saves it); a share that will not remove the temporary of a replace, which
// fails the save naming it, nor a new file made at its path, which its failure names, nor a
// credential's temporary once its move over the old one was refused (the credential written at
// its name is whole, and a note names the temporary), nor the temporary of the dev manifest's
// replace (its failure names it); and one without renames nor /proc, where a credential is
// written at its name, the old one read there at its path to be put back, and the new one read
// back there.
// (kNewDocument: the name of a document saved at a new path; kManifestTemporary: the start of
// the name of the dev manifest's temporary.)
constexpr const char* kNewDocument = "new.pdf";
constexpr const char* kManifestTemporary = "harbrix-dev.json.tmp.";

const std::vector<Row>& undo_rows() {
    static const std::vector<Row> table = {
        {{.name = "file_size_limit_below_the_old_files_length",
          .documents = 13000,
          .old_documents = 20000,
          .file_size_limit = 8192},
         {W, W, W, W, O, O, O, O}},
        {{.name = "file_size_limit_above_the_old_files_length",
          .documents = 13000,
          .old_documents = 6000,
          .file_size_limit = 8192},
         {W, W, W, W, O, O, O, O}},
        {{.name = "quota_at_the_close_over_a_longer_file",
          .seams = {S::NoFallocate, S::QuotaOfAFileAtClose},
          .documents = 6000,
          .old_documents = 10000},
         {W, W, W, W, W, W, O, O}},
        // 5,000 bytes a file, documents of 4,000 over files of 6,000.
        {{.name = "quota_of_5000_bytes_at_the_close_over_a_longer_file",
          .seams = {S::NoFallocate, S::QuotaOfAFileAtClose},
          .documents = 4000,
          .file_quota = 5000,
          .old_documents = 6000},
         {W, W, W, W, W, W, O, O}},
        {{.name = "no_removal_of_a_replaces_temporary",
          .seams = {S::NoRenameOver, S::NoRemoveOf},
          .seam_values = {{"SAVE_SEAM_NO_REMOVE_OF", "matrix.pdf.tmp."}}},
         {W, W, W, W, W, F, W, W}},
        // Without nameless files a new document is made at its path, which the share will not
        // let go again once its quota refused the document.
        {{.name = "no_removal_of_a_new_file_made_at_its_path",
          .seams = {S::NoNamelessFiles, S::NoFallocate, S::QuotaAtClose, S::NoRemoveOf},
          .seam_values = {{"SAVE_SEAM_NO_REMOVE_OF", kNewDocument}}},
         {B, B, B, B, L, L, B, B},
         kQuota},
        {{.name = "no_removal_of_a_credentials_temporary",
          .seams = {S::NoRenameOver, S::NoRemoveOf},
          .seam_values = {{"SAVE_SEAM_NO_REMOVE_OF", "default.tmp."}}},
         {W, N, N, W, W, W, N, N}},
        {{.name = "no_removal_of_the_dev_manifests_temporary",
          .seams = {S::NoRenameOver, S::NoRemoveOf},
          .seam_values = {{"SAVE_SEAM_NO_REMOVE_OF", kManifestTemporary}}},
         {W, W, W, W, W, W, W, W}},
        // The new private file is made empty before the request, where the share then shows
        // it keeps no private access, and will not let it go again.
        {{.name = "no_removal_of_a_new_private_file_where_no_modes_are_kept",
          .seams = {S::NoPrivateModes, S::NoRemoveOf},
          .seam_values = {{"SAVE_SEAM_NO_REMOVE_OF", "codes.json"}}},
         {M, B, B, B, W, W, B, B},
         kNotPrivate},
        // Without nameless files nor room held ahead, the reserve of room has a name, which the
        // share will not let go again once it gave its room back.
        {{.name = "no_removal_of_a_reserve_of_room",
          .seams = {S::NoNamelessFiles, S::NoFallocate, S::NoRemoveOf},
          .seam_values = {{"SAVE_SEAM_NO_REMOVE_OF", ".harbrix-room.tmp."}}},
         {N, N, N, N, W, W, N, N}},
        // The same, with a quota told at the close that refuses the reserve before the request.
        {{.name = "no_removal_of_a_reserve_of_room_a_quota_refused",
          .seams = {S::NoNamelessFiles, S::NoFallocate, S::QuotaAtClose, S::NoRemoveOf},
          .seam_values = {{"SAVE_SEAM_NO_REMOVE_OF", ".harbrix-room.tmp."}}},
         {M, M, M, M, L, L, M, M},
         kQuota},
        {{.name = "no_read_back_nor_renames", .seams = {S::NoDescriptorLinks, S::NoRename}},
         {W, W, W, W, W, W, W, W}},
    };
    return table;
}

// Real shares (support/refusing_share.cpp) refusing what the seams can only play:
// - the close of a file over 5,000 bytes, every close or only a writer's, the bytes kept (a
//   share that tells its quota or its write-back errors at the close). Documents of 4,000 bytes
//   over files of 6,000: the first close, the put-back's and the rewrite's are refused while the
//   file is still longer, the last, once it holds the new bytes alone, is not, so the save ends
//   with the new document, read back, which saves it. Documents of 6,000 over files of 12,000,
//   longer than the quota: no close of the new bytes is ever taken, and the file holds them, as
//   the failure says. A credential grown past the quota is refused before its request (its
//   reserve's close) or keeps the old one.
// - every rename and every removal (EACCES): what asked the folder stays, and is named: the
//   reserve of new factor material and the temporary of a document over the user's own file,
//   in a note beside the success; a credential's probe, in the refusal before its request.
const std::vector<Row>& share_rows() {
    static const std::vector<Row> table = {
        {{.name = "share_refusing_closes_over_5000_bytes",
          .disk = Disk::RefusingShare,
          .documents = 4000,
          .old_documents = 6000,
          .refusals = {"--closes-over", "5000"}},
         {W, W, W, W, W, W, O, O}},
        {{.name = "share_refusing_a_writers_closes_over_5000_bytes",
          .disk = Disk::RefusingShare,
          .documents = 4000,
          .old_documents = 6000,
          .refusals = {"--writers-closes-over", "5000"}},
         {W, W, W, W, W, W, O, O}},
        {{.name = "share_refusing_closes_over_5000_bytes_documents_longer",
          .disk = Disk::RefusingShare,
          .documents = 6000,
          .old_documents = 12000,
          .refusals = {"--closes-over", "5000"}},
         {W, W, W, W, L, L, O, O}},
        {{.name = "share_refusing_renames_and_removals",
          .disk = Disk::RefusingShare,
          .refusals = {"--no-renames", "--no-removals"}},
         {N, P, P, P, W, T, P, P},
         "Permission denied"},
        // The write-back of a file refused from a writer's third close of it on: the closes of
        // a document written into its file, and of its cut, are taken, the last is not, and the
        // old content is gone by then, as the failure says.
        {{.name = "share_refusing_a_writers_closes_from_the_third",
          .disk = Disk::RefusingShare,
          .documents = 4000,
          .old_documents = 6000,
          .refusals = {"--writers-closes-from", "3"}},
         {W, W, W, W, L, W, W, W}},
        // A quota told at the flush (fsync) rather than the close, with its own words or as
        // EIO: the file over it is refused its flushes until it is cut to the new bytes, which
        // are then flushed and closed, and read back: saved.
        {{.name = "share_refusing_flushes_over_5000_bytes",
          .disk = Disk::RefusingShare,
          .documents = 4000,
          .old_documents = 6000,
          .refusals = {"--fsyncs-over", "5000"}},
         {W, W, W, W, W, W, O, O}},
        {{.name = "share_refusing_flushes_over_5000_bytes_with_eio",
          .disk = Disk::RefusingShare,
          .documents = 4000,
          .old_documents = 6000,
          .refusals = {"--fsyncs-over", "5000", "--eio"}},
         {W, W, W, W, W, W, O, O}},
        // Every flush of a file that holds a byte refused (EIO): no file is ever flushed, and
        // none is said saved; a document written into its file holds the new bytes, as `>`
        // leaves it, and says so.
        {{.name = "share_refusing_every_flush_with_eio",
          .disk = Disk::RefusingShare,
          .documents = 4000,
          .old_documents = 6000,
          .refusals = {"--fsyncs-over", "0", "--eio"}},
         {B, B, B, B, L, L, B, B},
         "Input/output error"},
        // A share that takes every write and close but keeps only the first 20 bytes of a file:
        // nothing read back as other than its bytes is said saved.
        {{.name = "share_keeping_the_first_20_bytes_of_a_file",
          .disk = Disk::RefusingShare,
          .documents = 4000,
          .old_documents = 6000,
          .refusals = {"--keeps-bytes", "20"}},
         {L, O, O, O, L, O, O, O}},
        // A share that keeps only the first 2,000 bytes of a file, its reads allowed: a document
        // over the user's own file reads back cut in its temporary, and the file stays as it
        // was (never written into by the same share after that); credentials and factor
        // material fit.
        {{.name = "share_keeping_the_first_2000_bytes_of_a_file",
          .disk = Disk::RefusingShare,
          .documents = 4000,
          .old_documents = 6000,
          .refusals = {"--keeps-bytes", "2000"}},
         {W, W, W, W, L, O, O, O}},
        // A share that takes every write, flush and close but will not give back what it was
        // given (EIO, as a cache that cannot fetch it; EACCES, as a drop box): no read back can
        // be made, and each file written whole, its size as written, is saved.
        {{.name = "share_refusing_the_reads_of_what_it_was_given",
          .disk = Disk::RefusingShare,
          .documents = 4000,
          .old_documents = 6000,
          .refusals = {"--reads-of-written", "EIO"}},
         {W, W, W, W, W, W, W, W}},
        {{.name = "share_refusing_the_reads_of_what_it_was_given_with_eacces",
          .disk = Disk::RefusingShare,
          .documents = 4000,
          .old_documents = 6000,
          .refusals = {"--reads-of-written", "EACCES"}},
         {W, W, W, W, W, W, W, W}},
        // The same share opening nothing it was given for reading, and keeping only the first
        // 2,000 bytes of a file: the size it gives a file tells a cut one, which is never said
        // saved (a document over a short file is put back, one over the user's own file stays
        // as it was, a new one goes); credentials and factor material fit, and are saved.
        {{.name = "share_keeping_2000_bytes_opening_nothing_it_was_given_for_reading",
          .disk = Disk::RefusingShare,
          .documents = 4000,
          .refusals = {"--keeps-bytes", "2000", "--read-opens-of-written", "EIO"}},
         {W, W, W, W, O, O, O, O}},
        {{.name = "share_keeping_2000_bytes_opening_nothing_it_was_given_for_reading_with_eacces",
          .disk = Disk::RefusingShare,
          .documents = 4000,
          .refusals = {"--keeps-bytes", "2000", "--read-opens-of-written", "EACCES"}},
         {W, W, W, W, O, O, O, O}},
        // Reads of a file over 5,000 bytes refused (EIO), and its closes: the document written
        // into its file cannot be read back, and the failure says only what is known of it.
        {{.name = "share_refusing_reads_and_closes_over_5000_bytes",
          .disk = Disk::RefusingShare,
          .documents = 4000,
          .old_documents = 6000,
          .refusals = {"--reads-over", "5000", "--closes-over", "5000"}},
         {W, W, W, W, L, W, O, O}},
        // A share that changes byte 10 of a file on its way in and refuses a descriptor's reads
        // after the first: the first read back's read sees every byte, the changed one among
        // them, and the one that would see the end is refused. Bytes seen other than those
        // written fail the save, whatever the kind (the bytes compared, or their tally): nothing
        // is said saved, a credential keeps the old one, a user's own file stays as it was (its
        // temporary read back changed). A document written into its file is cut to the new
        // bytes before its read back, so what it went over cannot be put back whole: it is
        // written again, as `>` leaves it, which the share takes unchanged, and saved.
        {{.name = "share_changing_byte_10_refusing_the_reads_after_the_first",
          .disk = Disk::RefusingShare,
          .documents = 4000,
          .old_documents = 6000,
          .refusals = {"--changes-byte", "10", "--reads-from", "2"}},
         {L, O, O, O, W, O, O, O}},
        // Documents of 70,000 bytes changed at byte 66,000, their third read refused once all
        // of their bytes were read: the same, for the documents alone (the credentials and the
        // factor material are shorter).
        {{.name = "share_changing_byte_66000_refusing_the_third_read",
          .disk = Disk::RefusingShare,
          .documents = 70000,
          .old_documents = 6000,
          .refusals = {"--changes-byte", "66000", "--reads-from", "3"}},
         {W, W, W, W, O, O, W, W}},
        // Without /proc, closes over 8 KiB refused, documents of 20,000 bytes over files of 6,000:
        // what a document goes over is read at its path, and put back.
        {{.name = "no_proc_share_refusing_closes_over_8192_bytes",
          .seams = {S::NoDescriptorLinks},
          .disk = Disk::RefusingShare,
          .documents = 20000,
          .old_documents = 6000,
          .refusals = {"--closes-over", "8192"}},
         {W, W, W, W, O, O, O, O}},
        // Every close of a file a writer made through the share refused: a new document made at
        // its path is removed again, and its failure says nothing of old content it never had.
        {{.name = "share_refusing_every_writers_close",
          .disk = Disk::RefusingShare,
          .documents = 4000,
          .old_documents = 6000,
          .refusals = {"--writers-closes-from", "1"}},
         {B, B, B, B, L, L, B, B},
         kQuota},
        // Without /proc, a byte changed on its way in, and only the first 2,000 bytes of a file
        // kept: every read back is made at the path (the last step's, the replace's temporary's,
        // the write into a file's, a link the user gave followed to the file), and finds other
        // bytes, as through /proc. A document written into its file (through a link too) is cut
        // to the new bytes before its read back, so it is written again, as `>` leaves it, which
        // the share takes unchanged, and saved.
        {{.name = "no_proc_share_changing_byte_10",
          .seams = {S::NoDescriptorLinks},
          .disk = Disk::RefusingShare,
          .documents = 4000,
          .old_documents = 6000,
          .refusals = {"--changes-byte", "10"}},
         {L, O, O, O, W, O, O, O}},
        {{.name = "no_proc_share_keeping_the_first_2000_bytes_of_a_file",
          .seams = {S::NoDescriptorLinks},
          .disk = Disk::RefusingShare,
          .documents = 4000,
          .old_documents = 6000,
          .refusals = {"--keeps-bytes", "2000"}},
         {W, W, W, W, L, O, O, O}},
        // A share that moves a file made through it away at its close, as a synced folder may
        // (leaving temporaries alone): a file made new at its path is no longer there once it
        // is written, and nothing is said saved of it; the failure says nothing is there. A
        // document made at its path finds the name free again, and is saved as `>` saves it.
        {{.name = "share_moving_a_new_file_at_its_close",
          .disk = Disk::RefusingShare,
          .refusals = {"--moves-at-close"}},
         {L, W, W, W, W, W, W, W}},
        // A limit of file size below the old file's length, on a share that will not give back
        // what it was given: the old bytes put back over a file longer than them cannot be read
        // back, and its length, the old one, is no verdict against them.
        {{.name = "file_size_limit_on_a_share_refusing_the_reads_of_what_it_was_given",
          .disk = Disk::RefusingShare,
          .documents = 13000,
          .old_documents = 20000,
          .file_size_limit = 8192,
          .refusals = {"--reads-of-written", "EIO"}},
         {W, W, W, W, O, O, O, O}},
        // Renames, removals and closes over 4,500 bytes refused: the invoice made at the path
        // the user named stays there once its close was refused, named as that file.
        {{.name = "share_refusing_renames_removals_and_closes_over_4500_bytes",
          .disk = Disk::RefusingShare,
          .refusals = {"--no-renames", "--no-removals", "--closes-over", "4500"}},
         {N, P, P, P, W, T, P, P},
         "Permission denied"},
    };
    return table;
}

bool has(const Way& way, SaveSeam seam) { return std::find(way.seams.begin(), way.seams.end(), seam) != way.seams.end(); }

// A share that refuses every read of a file that holds a byte (EIO) and keeps only the first
// 2,000 bytes of a file, under documents of 4,000 bytes over short files: what a document goes
// over cannot be kept, and where it is not put back the failure says how much of it was written
// and how long the file system says the file is, never what the file holds. Run for the kinds
// that read nothing else through the share (the credential columns are not: a credential's save
// reads the profile's old one first).
const std::vector<Row>& unreadable_rows() {
    static const std::vector<Row> table = {
        {{.name = "share_reading_nothing_keeping_the_first_2000_bytes_of_a_file",
          .disk = Disk::RefusingShare,
          .documents = 4000,
          .refusals = {"--reads-over", "0", "--keeps-bytes", "2000"}},
         {W, W, W, W, L, O, W, W}},
    };
    return table;
}

// The option of the way's share that takes `value` after it, as a number; none where it is not
// given.
std::optional<std::size_t> share_option(const Way& way, const std::string& option) {
    for (std::size_t at = 0; at + 1 < way.refusals.size(); ++at) {
        if (way.refusals[at] == option) return std::stoul(way.refusals[at + 1]);
    }
    return std::nullopt;
}

// Whether the way's share takes `option` (one without a value).
bool share_takes(const Way& way, const std::string& option) {
    return std::find(way.refusals.begin(), way.refusals.end(), option) != way.refusals.end();
}

// How many of the first bytes of a file the way keeps (its share's, or the seam's); none where
// it keeps every byte.
std::optional<std::size_t> keeps_bytes(const Way& way) {
    if (has(way, SaveSeam::KeepsFirstBytes)) return 20;
    return share_option(way, "--keeps-bytes");
}

// Whether `name` is the probe a save made to ask its folder something.
bool probe(const std::string& name) { return name.starts_with(".harbrix-probe."); }

// Whether `name` is a temporary of the save's own, beside the file `target`.
bool temporary_beside(const std::string& target, const std::string& name) {
    return name.starts_with(target + ".tmp.");
}

// Whether `name` is a reserve of room a save made beside its file.
bool reserve(const std::string& name) { return name.starts_with(".harbrix-room.tmp."); }

// Whether `name` is the file a save writes: its target, or a temporary of it (a credential's
// in place of the target's `.json`).
bool written_file(const std::string& target, const std::string& name) {
    const std::string stem = target.ends_with(".json") ? target.substr(0, target.size() - 5) : "";
    return name == target || temporary_beside(target, name) ||
           (!stem.empty() && name.starts_with(stem + ".tmp."));
}

// Whether the way's folder is a FUSE share over it, which hides its marks.
bool fuse_share(const Way& way) {
    return way.disk == Disk::FusePassThrough || way.disk == Disk::RefusingShare;
}



// Whether a process holds the file at `path` open (the test itself holds none of the folder's).
bool held_open(const fs::path& path) {
    std::error_code error;
    for (fs::directory_iterator process("/proc", error), end; !error && process != end; process.increment(error)) {
        std::error_code gone;
        for (fs::directory_iterator fd(process->path() / "fd", gone); !gone && fd != end; fd.increment(gone)) {
            std::error_code unread;
            if (fs::read_symlink(fd->path(), unread) == path) return true;
        }
    }
    return false;
}

// Whether the share is full by the time an answer is in: a quota it tells late, a disk filled
// during the request, no descriptor left after it.
bool full_after_the_request(const Way& way) {
    return has(way, SaveSeam::NoDescriptorsAfterRequest) || way.disk == Disk::FilledDuringRequest ||
           way.disk == Disk::LittleFreeFilledDuringRequest ||
           std::any_of(way.seams.begin(), way.seams.end(), [](SaveSeam seam) {
               return seam == SaveSeam::LateQuota || seam == SaveSeam::QuotaAtClose;
           });
}

// The bytes a file may hold where the way sets a limit to them (a limit of file size, a quota
// a file, what a share keeps); none where it sets none.
std::optional<std::size_t> limit_of_a_file(const Way& way) {
    if (way.file_size_limit != 0) return way.file_size_limit;
    // A share's: what it refuses to close or to flush over, or what it keeps of a file.
    for (const char* option : {"--closes-over", "--writers-closes-over", "--fsyncs-over"}) {
        if (const auto limit = share_option(way, option)) return limit;
    }
    if (const auto kept = keeps_bytes(way)) return kept;
    // A share that refuses a file none of that holds its documents whatever their size.
    if (way.disk == Disk::RefusingShare) return SIZE_MAX;
    if (!has(way, SaveSeam::QuotaOfAFileAtClose)) return std::nullopt;
    if (way.file_quota != 0) return way.file_quota;
    for (const auto& [name, value] : way.seam_values) {
        if (name == "SAVE_SEAM_CLOSE_QUOTA_OF") return std::stoul(value);
    }
    return 8192;
}

// Whether the documents the way asks for outgrow the room a new file finds: all of them where
// the way sets no limit to a file (they outgrow the disk), else those above that limit.
bool documents_outgrow(const Way& way) {
    const auto limit = limit_of_a_file(way);
    return way.documents != 0 && (!limit || way.documents > *limit);
}

// Whether the way's share changes a byte of a file of `size` bytes on its way in.
bool changes_a_byte_of(const Way& way, std::size_t size) {
    const auto changed = share_option(way, "--changes-byte");
    return changed && *changed < size;
}

// Whether the way's share keeps no file of `size` bytes whole (only its first bytes), changes
// one of its bytes, or flushes none or closes none a writer made: a file made once the answer
// is in is not saved there.
bool saves_no_file(const Way& way, std::size_t size) {
    const auto kept = keeps_bytes(way);
    return (kept && *kept < size) || changes_a_byte_of(way, size) ||
           share_option(way, "--fsyncs-over") == 0u ||
           share_option(way, "--writers-closes-from") == 1u;
}

// Whether the way's share moves a file made new through it away at its close (never the
// temporary of a replace).
bool moves_new_files(const Way& way) { return share_takes(way, "--moves-at-close"); }

// The words a failure gains where the file made at `path` was moved away at its close, after
// its reason, or as a sentence of its own.
std::string moved_away_words(const std::string& path) {
    return "nothing is at " + path + " now: the file written there was moved away";
}
std::string moved_away(const std::string& path) {
    std::string sentence = moved_away_words(path) + ".";
    sentence.front() = 'N';
    return sentence;
}

// A kind that makes its new document only once the answer is in has nothing to hold room for:
// where the share is full by then, or the document outgrows the room, the save fails after the
// request and leaves nothing, as a document refused by a full disk; elsewhere it is saved whole.
Outcome more_kinds_outcome(const Way& way) {
    return full_after_the_request(way) || documents_outgrow(way) ||
                   saves_no_file(way, way.documents)
               ? Outcome::AsRedirectionLeavesIt
               : Outcome::Whole;
}

std::string dev_manifest(bool adapted);
std::string known_hosts_line();

// A replace is done after its step (the database rewritten): where the share is full by then,
// the temporary cannot be kept or moved, where the move is refused or the file is marked, the
// save fails after the step and the file there keeps its old bytes whole; elsewhere it is
// replaced whole.
Outcome replace_outcome(const Way& way) {
    const bool renames_refused = share_takes(way, "--no-renames");
    if (full_after_the_request(way) || way.mark != Mark::None || renames_refused ||
        saves_no_file(way, dev_manifest(true).size()) ||
        std::any_of(way.seams.begin(), way.seams.end(), [](SaveSeam seam) {
            return seam == SaveSeam::NoRename || seam == SaveSeam::NoRenameOver || seam == SaveSeam::NoPrivateModes;
        })) {
        return Outcome::OldBytesKept;
    }
    return Outcome::Whole;
}

// The known hosts file is made once the access page is in, in a folder that goes with the
// run: where the share is full by then, or keeps no private access, the run fails after the
// request and leaves nothing; elsewhere the engine reads the file whole.
Outcome known_hosts_outcome(const Way& way) {
    return full_after_the_request(way) || has(way, SaveSeam::NoPrivateModes) ||
                   saves_no_file(way, known_hosts_line().size()) || moves_new_files(way)
               ? Outcome::AsRedirectionLeavesIt
               : Outcome::Whole;
}

// The size of the invoice the billing download gives on the way (invoice()).
std::size_t invoice_size(const Way& way) { return 9 + (way.documents != 0 ? way.documents : 5000); }

// Whether the way's share will not remove the file `name` once it took it.
bool keeps(const Way& way, const std::string& name) {
    return has(way, SaveSeam::NoRemoveOf) &&
           std::any_of(way.seam_values.begin(), way.seam_values.end(), [&name](const auto& value) {
               return value.first == "SAVE_SEAM_NO_REMOVE_OF" && value.second == name;
           });
}

Outcome outcome_of(const Row& row, Kind which) {
    // The dev manifest's temporary the share keeps once the move was refused stays, and is named.
    if (which == Replace) {
        return keeps(row.way, kManifestTemporary) ? Outcome::FailedLeavingTheTemporary
                                                  : replace_outcome(row.way);
    }
    // A new document the share keeps once made at its path stays, and is named.
    if (which == NewDocument && keeps(row.way, kNewDocument)) {
        return Outcome::FailedLeavingTheTemporary;
    }
    // So does an invoice made at its path, whose close a share refused and which it will not
    // remove.
    if (which == BillingDownload && share_takes(row.way, "--no-removals") &&
        limit_of_a_file(row.way) < invoice_size(row.way)) {
        return Outcome::FailedLeavingTheTemporary;
    }
    // A download made at its path is in place only while that name names it.
    if (which == BillingDownload && moves_new_files(row.way)) return Outcome::AsRedirectionLeavesIt;
    if (which == KnownHosts) return known_hosts_outcome(row.way);
    if (which == AttributedFile || which == LinkedFile) return row.outcomes.at(IntoExistingFile);
    return which < kKinds ? row.outcomes.at(which) : more_kinds_outcome(row.way);
}

// The file that fills what a folder with a little room free had left.
const std::string kMoreFiller = std::string(kFullFolderFiller) + ".more";

// One cell's run: a scratch folder holding the folder the save goes to, and the fake API.
struct Scene {
    const Way& way;
    TempDir scratch;
    // Where the save goes (the configuration folder, for a credential).
    fs::path folder = scratch.path() / "saves";
    fs::path files = scratch.path() / "files";
    FakeApi api;
    // What the folder held before the run, name by name.
    std::vector<std::pair<std::string, std::string>> before;
    // The small file system mounted on the folder, for a way that has one.
    const SmallFileSystem* small = nullptr;
    // Where a run that a signal ends as its request arrives wrote its process id.
    std::optional<fs::path> signalled;

    explicit Scene(const Way& chosen) : way(chosen) {
        fs::create_directories(folder);
        fs::permissions(folder, fs::perms::owner_all);
        fs::create_directories(files);
    }
    // Called by the fake API when the request arrives: the disk fills while it waits.
    void request_arrived() const {
        if (way.disk == Disk::FilledDuringRequest && small != nullptr) {
            const auto problem = small->fill(kFullFolderFiller);
            EXPECT_EQ(problem, std::nullopt) << "the disk was not filled";
        }
        if (way.disk == Disk::LittleFreeFilledDuringRequest && small != nullptr) {
            const auto problem = small->fill(kMoreFiller);
            EXPECT_EQ(problem, std::nullopt) << "the disk was not filled";
        }
        // From here the run has no descriptor left, where the way takes them away.
        if (has(way, SaveSeam::NoDescriptorsAfterRequest)) write_file(request_gone(), "");
        lock_open_at_request = held_open(folder / "default.lock") || held_open(folder / "imp.lock");
        // The answer is made only once this returns: the signal comes while the request waits.
        if (signalled) {
            EXPECT_EQ(::kill(process_id(*signalled), SIGTERM), 0);
        }
    }
    // Whether the profile's lock file was open in the run when the request arrived.
    mutable bool lock_open_at_request = false;
    [[nodiscard]] std::string at(const std::string& name) const { return (folder / name).string(); }
    // The file whose making takes every descriptor from the run (the seam's sign).
    [[nodiscard]] fs::path request_gone() const { return files / "request-gone"; }
    // The log of the reads of marks, in a watched cell.
    [[nodiscard]] fs::path marks_log() const { return files / "marks-read"; }
};

// What a file in the folder is after the run.
struct Left {
    std::string bytes;
    unsigned mode = 0;
    unsigned links = 0;
};

// The folder after the run, each name (the filler's left out) with its file.
std::vector<std::pair<std::string, Left>> left_in(const fs::path& folder) {
    std::vector<std::pair<std::string, Left>> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (name == kFullFolderFiller || name == kMoreFiller) continue;
        struct stat info {};
        ::lstat(entry.path().c_str(), &info);
        names.push_back({name, {read_file(entry.path()), info.st_mode & 07777u, static_cast<unsigned>(info.st_nlink)}});
    }
    std::sort(names.begin(), names.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    return names;
}

std::vector<std::string> names_of(const std::vector<std::pair<std::string, Left>>& left) {
    std::vector<std::string> names;
    for (const auto& [name, file] : left) names.push_back(name);
    return names;
}

const Left* find(const std::vector<std::pair<std::string, Left>>& left, const std::string& name) {
    for (const auto& [one, file] : left) {
        if (one == name) return &file;
    }
    return nullptr;
}

std::vector<std::string> paths_sent(const FakeApi& api) {
    std::vector<std::string> paths;
    for (const auto& request : api.requests()) paths.push_back(request.path);
    return paths;
}

// The folder holds the names before the run (each with the bytes it held), plus the lock of a
// profile when the run made it.
void expect_as_before(const Scene& scene, const std::vector<std::pair<std::string, Left>>& left,
                      const std::string& lock = {}) {
    std::vector<std::string> names;
    for (const auto& [name, bytes] : scene.before) {
        names.push_back(name);
        const Left* now = find(left, name);
        ASSERT_NE(now, nullptr) << name << " is gone";
        EXPECT_EQ(now->bytes, bytes) << name << " changed";
    }
    if (!lock.empty() && find(left, lock) != nullptr && std::find(names.begin(), names.end(), lock) == names.end()) {
        names.push_back(lock);
    }
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names_of(left), names);
}

// A saved credential: whole, private, nothing after its document.
void expect_credential(const std::vector<std::pair<std::string, Left>>& left, const std::string& name,
                       const std::string& pattern) {
    const Left* stored = find(left, name);
    ASSERT_NE(stored, nullptr) << name << " is not there";
    EXPECT_TRUE(std::regex_match(stored->bytes, std::regex(pattern))) << stored->bytes;
    EXPECT_EQ(stored->mode, 0600u);
}

// `text` as a pattern that matches it alone.
std::string pattern_of(const std::string& text) {
    static const std::regex special(R"([.^$|()\[\]{}*+?\\])");
    return std::regex_replace(text, special, R"(\$&)");
}

// The refusal of a credential's temporary beside the profile's file (`profile`.json).
std::string credential_refusal(const Scene& scene, const std::string& profile, const std::string& reason) {
    return "harbrix: credential " + pattern_of(scene.at(profile)) + "\\.tmp\\.[0-9]+\\.[0-9]+ could not be written: " +
           pattern_of(reason) + "\n";
}

// The system's words for a refusal of a file's bytes after the request: a share's EIO (a
// refused flush, or a file read back as other than its bytes), a limit of file size, else a
// quota.
std::string late_refusal(const Way& way) {
    if (share_takes(way, "--eio") || keeps_bytes(way) || share_option(way, "--changes-byte")) {
        return "Input/output error";
    }
    return way.file_size_limit != 0 ? "File too large" : kQuota;
}

// What a credential's save leaves where its new bytes were refused after the request and what
// they went over was put back: the run fails with the temporary's refusal (the limit of file
// size's, else the quota's), and the folder holds what it held before, the profile's old
// credential whole (a credential is never left as `>` leaves a file).
using LeftByAFailure = std::function<void(
    const Scene&, const RunResult&, const std::vector<std::pair<std::string, Left>>&, bool)>;
LeftByAFailure old_credential_kept(const std::string& profile) {
    return [profile](const Scene& scene, const RunResult& run, const auto& left, bool old_kept) {
        EXPECT_TRUE(old_kept) << "a credential is left whole, the old one or the new";
        const std::regex refusal(credential_refusal(scene, profile, late_refusal(scene.way)));
        EXPECT_TRUE(std::regex_search(run.err, refusal)) << run.err;
        expect_as_before(scene, left, profile + ".lock");
    };
}

// A kind of save: how it lays the folder out, what it asks of the fake API, its command line,
// and what each outcome leaves.
struct SaveKind {
    const char* name;
    // The folder is the configuration folder (a credential's), else the folder of --out.
    bool credential;
    // The name in the folder that the save goes to.
    std::string target;
    std::function<void(Scene&)> plant;
    // The stubs; `answered` false: the save is to be refused before the request, which is then
    // never made.
    std::function<void(Scene&, bool answered)> expect;
    std::function<std::vector<std::string>(const Scene&)> line;
    std::function<void(const Scene&, const RunResult&, const std::vector<std::pair<std::string, Left>>&)> whole;
    // What the refusal says, the whole of standard error as a pattern, for the system's words
    // `reason`.
    std::function<std::string(const Scene&, const std::string& reason)> refused;
    // For a document: the bytes it holds after a refusal (the new ones alone as `>` leaves them,
    // or with `old_kept` the old ones whole), and standard error.
    std::function<void(const Scene&, const RunResult&, const std::vector<std::pair<std::string, Left>>&, bool old_kept)>
        left_as_by_redirection;
    // Whether the save asks its folder whether a name there can go (a replace by a renamed
    // temporary, a credential's move), which reads the folder's marks where it shows them.
    bool asks_the_folder = false;
};

// A document's mode before the save: what the file system shows every file, where it keeps no
// modes.
unsigned document_mode(const Scene& scene) { return has(scene.way, S::NoPrivateModes) ? 0777u : 0644u; }

void plant_document(Scene& scene, const std::string& name, const std::string& bytes) {
    write_file(scene.folder / name, bytes);
    ::chmod(scene.at(name).c_str(), document_mode(scene));
}

const std::string kCodes = "{\n  \"codes\": [\n    \"aaaa-bbbb\"\n  ]\n}";
const std::string kCodesNotSaved =
    "harbrix: The factor material could not be saved.\nNew recovery codes were issued in place of "
    "the old ones and were not saved; issue new ones with `harbrix auth factors recovery-codes "
    "--out <file> --confirm`.\n";
const std::string kTarget = "0b6f7c1e-3d2a-4c55-9a0e-5f1d2c3b4a59";
constexpr const char* kCallback = "http://127.0.0.1:8477/callback";
// The access token of the credential a profile holds before the run, longer than the one
// stored: nothing of it may be left after the new one.
const std::string kEarlierToken = "an-earlier-token-" + std::string(300, 'e');
// An access token that makes its credential larger than a sign-in's need and a small stored
// credential's blocks together (a page each): only room held beyond the need takes it.
const std::string kGrownToken = "grown-" + std::string(10000, 'g');
const std::string kOldPattern = "old content, longer than the new";

// The document a file holds before the save: `text`, made as long as the way asks.
std::string old_document(const Scene& scene, const std::string& text) {
    const std::size_t length = scene.way.old_documents;
    return length <= text.size() ? text : text + std::string(length - text.size(), 'o');
}

// The words a document's failure ends with where the file it went over could not be put back,
// once `written` went over it, and it holds `left` (left_document()): after its clause, or as a
// sentence of its own after one that ends with a full stop. A file that cannot be read back is
// told by what was written and the length the file system gives it, never by what it holds.
std::string not_put_back(const Scene& scene, const std::string& path, bool full_stop,
                         const std::string& written, const std::string& left) {
    std::string words = "he old content of " + path + " could not be put back";
    if (share_option(scene.way, "--reads-over")) {
        words += ", and " + path + " could not be read back: " + std::to_string(written.size()) +
                 " bytes of the new content were written into it from its start, and it is " +
                 std::to_string(left.size()) + " bytes long" +
                 (left.size() > written.size() ? ", so the rest of its old content may follow them" : "");
    } else if (keeps_bytes(scene.way)) {
        words += ", and it holds neither that nor the new content";
    } else {
        words += ", so it holds what was written of the new content";
    }
    return full_stop ? " T" + words + "." : "; t" + words;
}

// What a document's file holds where its save could not put back `old`, once `written` went
// over it: the new bytes alone, as `>` leaves them; where its reads are refused, with the rest
// of the old ones after them (it could not be read back to be cut behind them), the new ones
// as far as the share keeps a file's first bytes; where the share keeps only the first bytes of
// a file, those of the new ones, then the old ones up to the new length (cut there).
std::string left_document(const Scene& scene, const std::string& written, const std::string& old) {
    const auto kept = keeps_bytes(scene.way);
    if (share_option(scene.way, "--reads-over")) {
        const std::size_t in = std::min(written.size(), kept.value_or(written.size()));
        return written.substr(0, in) + old.substr(std::min(in, old.size()));
    }
    if (kept) {
        const std::size_t in = std::min(*kept, written.size());
        return written.substr(0, in) + old.substr(std::min(in, old.size()), written.size() - in);
    }
    return written;
}
// The exported document, and the API's answer that gives it.
std::string export_document(const Scene& scene) {
    if (scene.way.documents == 0) return "site: 1\n";
    return "site: 1\n#" + std::string(scene.way.documents, 'x') + "\n";
}
std::string export_answer(const Scene& scene) {
    std::string document;
    for (const char c : export_document(scene)) {
        document += c == '\n' ? std::string("\\n") : std::string(1, c);
    }
    return R"({"coverage":[{"reason":"r1","section":"hosting","status":"included"}],"document":")" +
           document +
           R"(","environmentUuid":"env-1","filename":"cafe.yaml","formatVersion":"2026-01",)"
           R"("mediaType":"application/yaml"})";
}
const std::string kOldMatrix = "an older, longer document";
// The responsibility matrix, and the API's answer that gives it.
std::string matrix(const Scene& scene) {
    const std::string head("%PDF-\0\x01\xff", 8);
    return scene.way.documents != 0 ? head + std::string(scene.way.documents, 'm') : head;
}
std::string matrix_answer(const Scene& scene) {
    return R"({"content":")" + base64_padded(matrix(scene)) +
           R"(","contentType":"application/pdf","encoding":"base64","filename":"matrix-acme.pdf"})";
}
const std::string kInvoiceGrant = R"({"documentUuid":"d-1","expiresAt":"2026-12-01T10:05:00Z","grant":"g1",)"
                                  R"("purpose":"download"})";
// The invoice the billing download gives.
std::string invoice(const Scene& scene) {
    return "%PDF-1.7\n" + std::string(invoice_size(scene.way) - 9, 'x');
}

std::string impersonation_session() {
    const auto user = [](const std::string& name) {
        return R"({"email":")" + name + R"(@example.test","emailVerified":true,"name":")" + name +
               R"(","uuid":"u-)" + name + R"("})";
    };
    return R"({"active":true,"companySlug":"acme","expiresAt":"2026-01-01T01:00:00Z","operator":)" + user("op") +
           R"(,"reason":"ticket 7","remainingSeconds":3599,"startedAt":"2026-01-01T00:00:00Z","target":)" +
           user("bea") + R"(,"uuid":"s-1"})";
}

// The query member `state` as sent (our values need no decoding).
std::string state_of(const std::string& query) {
    const auto at = query.find("state=");
    if (at == std::string::npos) return {};
    const auto end = query.find('&', at);
    return query.substr(at + 6, end == std::string::npos ? std::string::npos : end - at - 6);
}

// A stored credential's document, whole, with nothing after it.
std::string credential_pattern(const std::string& client, const std::string& access, const std::string& refresh) {
    return "\\{\n  \"apiUrl\": \"[^\"]+\",\n  \"clientId\": \"" + client + "\",\n  \"refreshToken\": \"" + refresh +
           "\",\n  \"accessToken\": \"" + access + "\",\n  \"expiresAt\": [0-9]+(,\n  \"company\": \"acme\")?\n\\}";
}

// A renewal's access token `token` on the way of `scene`, grown as the way asks.
std::string renewal_token(const Scene& scene, const std::string& token) {
    return std::string(scene.way.renewal_growth, 'r') + token;
}

// The renewal's credential over the old one, its access token `access`.
SaveKind renewal_kind(const char* name, std::string access) {
    return {
        .name = name,
        .credential = true,
        .target = "default.json",
        .plant =
            [](Scene& scene) {
                write_signed_in_profile(scene.folder.string(),
                                        {.api_url = scene.api.api_url(), .expires_at = now_seconds() - 10,
                                         .access_token = renewal_token(scene, kEarlierToken),
                                         .company = "acme"});
                // The lock file is there, as any earlier command of the profile leaves it.
                write_file(scene.folder / "default.lock", "");
                ::chmod(scene.at("default.lock").c_str(), 0600);
            },
        .expect =
            [access](Scene& scene, bool answered) {
                if (!answered) return;
                scene.api.expect("POST", "/oauth/token")
                    .match([&scene](const RecordedRequest&) {
                        scene.request_arrived();
                        return true;
                    })
                    .respond_json(200, R"({"access_token":")" + renewal_token(scene, access) +
                                           R"(","expires_in":3600,"token_type":"Bearer",)"
                                           R"("refresh_token":"refresh-2"})");
                // Asked once the new credential is stored; a run whose store fails asks neither.
                scene.api.expect("GET", "/api/v1/me")
                    .header("authorization", "Bearer " + renewal_token(scene, access))
                    .respond_json(200, R"({"name":"Ada","email":"ada@example.test","uuid":"u-1"})")
                    .up_to(1);
                scene.api.expect("GET", "/api/v1/me/capabilities").respond_json(200, "{}").up_to(1);
            },
        .line = [](const Scene&) { return std::vector<std::string>{"whoami"}; },
        .whole =
            [access](const Scene& scene, const RunResult& run, const auto& left) {
                EXPECT_TRUE(run.out.starts_with("Ada <ada@example.test>\n")) << run.out;
                EXPECT_EQ(names_of(left), (std::vector<std::string>{"default.json", "default.lock"}));
                const std::string token = renewal_token(scene, access);
                expect_credential(left, "default.json",
                                  credential_pattern("cli", token, "refresh-2"));
            },
        .refused = [](const Scene& scene, const std::string& reason) {
            return credential_refusal(scene, "default", reason);
        },
        .left_as_by_redirection = old_credential_kept("default"),
        .asks_the_folder = true,
    };
}

// The credential `login` stores over a signed-in profile's, its access token `access`.
SaveKind login_kind(const char* name, std::string access) {
    return {
        .name = name,
        .credential = true,
        .target = "default.json",
        .plant =
            [](Scene& scene) {
                write_signed_in_profile(scene.folder.string(), {.api_url = scene.api.api_url(),
                                                                .expires_at = 0,
                                                                .access_token = kEarlierToken});
                // The browser follows the redirects to the callback, without the save seam, which
                // its shell is started free of too (a shell moves the script's descriptor up).
                const auto browser = scene.files / "browser";
                write_file(browser, "#!/usr/bin/env -S -u LD_PRELOAD /bin/sh\nexec curl -sS -L -o /dev/null \"$1\"\n");
                ::chmod(browser.c_str(), 0755);
            },
        .expect =
            [access](Scene& scene, bool answered) {
                // A refusal before the exchange may come before the browser opens, too.
                auto& authorize = scene.api.expect("GET", "/oauth/authorize").respond_from([](const RecordedRequest& request) {
                    CannedAnswer redirect;
                    redirect.status = 302;
                    redirect.headers = {
                        {"Location", std::string(kCallback) + "?code=the-code&state=" + state_of(request.query)}};
                    return redirect;
                });
                if (!answered) {
                    authorize.up_to(1);
                    return;
                }
                scene.api.expect("POST", "/oauth/token")
                    .match([&scene](const RecordedRequest&) {
                        scene.request_arrived();
                        return true;
                    })
                    .respond_json(200, R"({"access_token":")" + access +
                                           R"(","refresh_token":"refresh-1","expires_in":3600})");
                scene.api.expect("GET", "/api/v1/me").respond_json(200, "{}");
            },
        .line =
            [](const Scene& scene) {
                return std::vector<std::string>{"--api-url", scene.api.api_url(), "login", "--client-id", "client-1"};
            },
        .whole =
            [access](const Scene&, const RunResult& run, const auto& left) {
                EXPECT_EQ(run.err, "");
                EXPECT_EQ(names_of(left), (std::vector<std::string>{"default.json", "default.lock"}));
                expect_credential(left, "default.json", credential_pattern("client-1", access, "refresh-1"));
            },
        .refused = [](const Scene& scene, const std::string& reason) {
            return credential_refusal(scene, "default", reason);
        },
        .left_as_by_redirection = old_credential_kept("default"),
        .asks_the_folder = true,
    };
}

// How a document's existing file keeps the save from putting a renamed file in its place,
// which would split it from its other name or lose what it holds besides its bytes: so it is
// always written into.
enum class Into {
    SecondLink,  // one of two hard links, the other named "other"
    Attribute,   // a file with an extended attribute of the user's
    Link,        // a file the path the user gives reaches through a symbolic link, "link"
};

// The extended attribute a file written into keeps.
constexpr const char* kUserAttribute = "user.harbrix-test";

// Whether the file `name` of the scene's folder still holds the user's attribute.
bool holds_the_attribute(const Scene& scene, const std::string& name) {
    std::array<char, 16> value{};
    const ssize_t got = ::getxattr(scene.at(name).c_str(), kUserAttribute, value.data(), value.size());
    return got == 4 && std::string_view(value.data(), 4) == "kept";
}

SaveKind into_an_existing_file(const char* name, Into into) {
    // The path the user gives: the file's own name, or the link to it.
    const std::string out = into == Into::Link ? "link" : "pattern.yaml";
    const auto names = [into] {
        return into == Into::SecondLink ? std::vector<std::string>{"other", "pattern.yaml"}
               : into == Into::Link     ? std::vector<std::string>{"link", "pattern.yaml"}
                                        : std::vector<std::string>{"pattern.yaml"};
    };
    const auto expect_kept = [into, names](const Scene& scene, const auto& left, const std::string& bytes) {
        EXPECT_EQ(names_of(left), names());
        for (const std::string& file_name : names()) {
            const Left* file = find(left, file_name);
            ASSERT_NE(file, nullptr) << file_name;
            EXPECT_EQ(file->bytes, bytes) << file_name;
            EXPECT_EQ(file->links, into == Into::SecondLink ? 2u : 1u) << file_name;
        }
        if (into == Into::Attribute) {
            EXPECT_TRUE(holds_the_attribute(scene, "pattern.yaml"));
        }
        // The link stays the link the user made, never a file in its place.
        if (into == Into::Link) {
            EXPECT_TRUE(fs::is_symlink(scene.folder / "link"));
        }
    };
    return {
        .name = name,
        .credential = false,
        .target = out,
        .plant =
            [into](Scene& scene) {
                if (into != Into::SecondLink) {
                    plant_document(scene, "pattern.yaml", old_document(scene, kOldPattern));
                }
                if (into == Into::Attribute) {
                    ASSERT_EQ(::setxattr(scene.at("pattern.yaml").c_str(), kUserAttribute, "kept", 4, 0), 0)
                        << std::strerror(errno);
                }
                if (into == Into::Link) fs::create_symlink("pattern.yaml", scene.folder / "link");
                if (into != Into::SecondLink) return;
                plant_document(scene, "other", old_document(scene, kOldPattern));
                fs::create_hard_link(scene.folder / "other", scene.folder / "pattern.yaml");
            },
        .expect =
            [](Scene& scene, bool) {
                scene.api.expect("POST", kEnvironment + "/portable-site/export")
                    .match([&scene](const RecordedRequest&) {
                        scene.request_arrived();
                        return true;
                    })
                    .respond_json(200, export_answer(scene));
            },
        .line =
            [out](const Scene& scene) {
                return args(scene.api, {"environment", "portable", "export", "env-1", "--out", scene.at(out)});
            },
        .whole =
            [expect_kept, out](const Scene& scene, const RunResult& run, const auto& left) {
                EXPECT_EQ(run.out, "  Wrote cafe.yaml to " + scene.at(out) + ".\n");
                expect_kept(scene, left, export_document(scene));
                for (const auto& [file_name, file] : left) {
                    if (file_name != "link") {
                        EXPECT_EQ(file.mode, document_mode(scene)) << file_name;
                    }
                }
            },
        .refused = {},
        .left_as_by_redirection =
            [expect_kept, out](const Scene& scene, const RunResult& run, const auto& left, bool old_kept) {
                // A file not left as it was says what it holds.
                const std::string path = scene.at(out);
                const std::string old = old_document(scene, kOldPattern);
                const std::string held = left_document(scene, export_document(scene), old);
                EXPECT_EQ(run.err, "harbrix: the export file [" + path + "] could not be written" +
                                       (old_kept ? "" : not_put_back(scene, path, false, export_document(scene), held)) +
                                       "\n");
                expect_kept(scene, left, old_kept ? old : held);
            },
    };
}

// The responsibility matrix saved at `file`: over the user's own longer document there (a
// document refused by a full share then holds the new bytes, or the old ones where the share lost
// what it held), or at a new path (where such a refusal leaves nothing).
SaveKind responsibility_matrix(const char* name, std::string file, bool existing) {
    return {
        .name = name,
        .credential = false,
        .target = file,
        .plant =
            [file, existing](Scene& scene) {
                if (existing) plant_document(scene, file, old_document(scene, kOldMatrix));
            },
        .expect =
            [](Scene& scene, bool) {
                scene.api.expect("GET", "/api/v1/c/acme/compliance/documents/responsibility-matrix")
                    .query("format=pdf")
                    .match([&scene](const RecordedRequest&) {
                        scene.request_arrived();
                        return true;
                    })
                    .respond_json(200, matrix_answer(scene));
            },
        .line =
            [file](const Scene& scene) {
                return args(scene.api, {"compliance", "document", "responsibility-matrix", "--format", "pdf", "--out",
                                        scene.at(file)});
            },
        .whole =
            [file](const Scene& scene, const RunResult& run, const auto& left) {
                EXPECT_EQ(run.out, "Wrote matrix-acme.pdf to " + scene.at(file) + ".\n");
                EXPECT_EQ(names_of(left), std::vector<std::string>{file});
                if (const Left* saved = find(left, file)) {
                    EXPECT_EQ(saved->bytes, matrix(scene));
                    EXPECT_EQ(saved->mode, document_mode(scene));
                }
            },
        .refused = {},
        .left_as_by_redirection =
            [file, existing](const Scene& scene, const RunResult& run, const auto& left, bool old_kept) {
                // A file not left as it was says what it holds.
                const std::string path = scene.at(file);
                const std::string old = old_document(scene, kOldMatrix);
                const std::string held = left_document(scene, matrix(scene), old);
                EXPECT_EQ(run.err, "harbrix: Could not write the export file [" + path + "]." +
                                       (existing && !old_kept ? not_put_back(scene, path, true, matrix(scene), held) : "") +
                                       "\n");
                EXPECT_EQ(names_of(left), existing ? std::vector<std::string>{file} : std::vector<std::string>{});
                if (const Left* saved = find(left, file)) {
                    EXPECT_EQ(saved->bytes, old_kept ? old : held);
                }
            },
        // Over the user's own file, a renamed temporary replaces it.
        .asks_the_folder = existing,
    };
}

const std::array<SaveKind, kKinds>& kinds() {
    static const std::array<SaveKind, kKinds> all = {{
        {
            .name = "new_private_file",
            .credential = false,
            .target = "codes.json",
            .plant = [](Scene&) {},
            .expect =
                [](Scene& scene, bool answered) {
                    if (!answered) return;
                    scene.api.expect("POST", "/api/v1/me/strong-auth/recovery-codes")
                        .match([&scene](const RecordedRequest&) {
                            scene.request_arrived();
                            return true;
                        })
                        .respond_json(200, R"({"codes":["aaaa-bbbb"]})");
                },
            .line =
                [](const Scene& scene) {
                    return std::vector<std::string>{"--api-url", scene.api.api_url(), "--token", "t", "--confirm",
                                                    "auth", "factors", "recovery-codes", "--out", scene.at("codes.json")};
                },
            .whole =
                [](const Scene& scene, const RunResult& run, const auto& left) {
                    EXPECT_EQ(run.out, "Issue account factor material into a new private file. No secret value is "
                                       "printed.\n{\n  \"savedTo\": \"" + scene.at("codes.json") + "\"\n}\n");
                    EXPECT_EQ(names_of(left), std::vector<std::string>{"codes.json"});
                    if (const Left* codes = find(left, "codes.json")) {
                        EXPECT_EQ(codes->bytes, kCodes);
                        EXPECT_EQ(codes->mode, 0600u);
                    }
                },
            .refused =
                [](const Scene& scene, const std::string& reason) {
                    // A file system that keeps no private access is found as the file is made.
                    const bool made = reason == kNotPrivate;
                    return "harbrix: credential " + pattern_of(scene.at("codes.json")) +
                           (made ? " \u2014 CreateEmptyFile failed: " : " could not be written: ") + pattern_of(reason) +
                           "\n";
                },
            // Material not saved once it was issued: the file goes, and the failure says the
            // codes were issued and not saved.
            .left_as_by_redirection =
                [](const Scene& scene, const RunResult& run, const auto& left, bool) {
                    // A file moved away at its close is said to be no longer at its path.
                    std::string err = kCodesNotSaved;
                    if (moves_new_files(scene.way)) {
                        err.insert(err.find('\n') + 1, moved_away(scene.at("codes.json")) + "\n");
                    }
                    EXPECT_EQ(run.err, err);
                    EXPECT_EQ(names_of(left), std::vector<std::string>{});
                },
        },
        renewal_kind("renewal", "new-token=="),
        login_kind("login", "access-1"),
        {
            .name = "impersonation_start",
            .credential = true,
            .target = "imp.json",
            .plant =
                [](Scene& scene) {
                    write_signed_in_profile(scene.folder.string(),
                                            {.api_url = scene.api.api_url(), .expires_at = now_seconds() + 3600,
                                             .access_token = kEarlierToken},
                                            "imp");
                },
            .expect =
                [](Scene& scene, bool answered) {
                    if (!answered) return;
                    scene.api.expect("POST", "/api/v1/impersonation/sessions")
                        .match([&scene](const RecordedRequest&) {
                            scene.request_arrived();
                            return true;
                        })
                        .respond_json(201, R"({"accessToken":"imp-secret-token","expiresIn":60,"session":)" +
                                               impersonation_session() + "}");
                },
            .line =
                [](const Scene& scene) {
                    return std::vector<std::string>{"--api-url", scene.api.api_url(), "--token", "op-token",
                                                    "--company", "acme", "--confirm", "auth", "impersonate", "start",
                                                    "--target", kTarget, "--reason", "ticket 7", "--store-as", "imp"};
                },
            .whole =
                [](const Scene&, const RunResult& run, const auto& left) {
                    EXPECT_NE(run.out.find("Impersonating bea@example.test in acme."), std::string::npos) << run.out;
                    EXPECT_EQ(names_of(left), (std::vector<std::string>{"imp.json", "imp.lock"}));
                    expect_credential(left, "imp.json", credential_pattern("[^\"]*", "imp-secret-token", ""));
                },
            .refused = [](const Scene& scene, const std::string& reason) {
                return credential_refusal(scene, "imp", reason);
            },
            .left_as_by_redirection = old_credential_kept("imp"),
            .asks_the_folder = true,
        },
        into_an_existing_file("into_an_existing_file", Into::SecondLink),
        responsibility_matrix("own_existing_file", "matrix.pdf", true),
        renewal_kind("renewal_grown_past_its_need", kGrownToken),
        login_kind("login_grown_past_its_need", kGrownToken),
    }};
    return all;
}

// A dev copy's manifest as the program writes it, adapted to the local address or not yet.
std::string dev_manifest(bool adapted) {
    return "{\n  \"schema\": 1,\n  \"id\": \"0a1b2c3d\",\n  \"company\": \"acme\",\n  \"environment\": \"env-1\",\n"
           "  \"database\": \"db-1\",\n  \"from\": \"wordpress\",\n  \"webPort\": 8080,\n  \"mailPort\": 8025,\n"
           "  \"filesPulledAt\": \"2026-01-01T00:00:00.000Z\",\n  \"databaseExport\": \"exp-0\",\n"
           "  \"databaseCapturedAt\": null,\n  \"adapted\": " +
           std::string(adapted ? "true" : "false") + "\n}\n";
}

// A stand-in for docker: the site's stored address, and a search-replace that tells the fake
// API it ran (the step a signal or a filled disk meets), outside the save seam.
const std::string kFakeDocker = R"(#!/bin/sh
case "$*" in
    "compose run --rm cli wp option get siteurl") echo https://shop.example ;;
    "compose run --rm cli wp search-replace"*)
        exec env -u LD_PRELOAD curl -sS -f -X POST -o /dev/null "$FAKE_API/docker/search-replace" ;;
esac
exit 0
)";

// A dev copy whose first start has not yet rewritten the site's address, and docker to start it.
void plant_dev_copy(Scene& scene) {
    write_file(scene.folder / "harbrix-dev.json", dev_manifest(false));
    ::chmod(scene.at("harbrix-dev.json").c_str(), 0600);
    fs::create_directories(scene.files / "bin");
    write_file(scene.files / "bin/docker", kFakeDocker);
    ::chmod((scene.files / "bin/docker").c_str(), 0755);
}

// The host key the access page gives, and the page.
constexpr const char* kHostKey = "ssh-ed25519 AAAAC3NzaC1lZDI1NTE5AAAAIFw7C8EH5EPEekjXkkCI7208j9GIB1Hwu4ob+51AOm5Z";

// The line of the known hosts file the access page makes.
std::string known_hosts_line() { return "[127.0.0.1]:2222 " + std::string(kHostKey) + "\n"; }

std::string access_answer() {
    return R"({"capabilities":{"manage":false,"view":true},"connection":{"available":true,"host":"127.0.0.1",)"
           R"("port":2222,"note":"","hostKeyPublic":")" + std::string(kHostKey) + R"( root@env"},)"
           R"("deploymentIdentity":{"audiences":[],"canManage":false,"canRetry":false,"people":[],)"
           R"("retirementRequested":false,"routesHeld":false,"state":"ready"},"environmentName":"Shop",)"
           R"("environmentUuid":"env-1","passwordAuthEnabled":true,"revision":3,"sftpOnly":false,"status":)"
           R"({"appliedGeneration":11,"explanation":null,"generation":12,"message":"Applying.",)"
           R"("observedAt":null,"status":"reconciling"},"storedPasswordCount":0,"userCount":2})";
}

// A stand-in copy engine, pinned in a cache of its own: its listing is the one line of the
// known hosts file it is given, as a file's name.
// It runs free of the save seam, which plays the file system for harbrix alone.
const std::string kScriptEngine = R"(#!/usr/bin/env -S -u LD_PRELOAD /bin/sh
for argument in "$@"; do
    case "$argument" in --sftp-known-hosts-file=*) hosts="${argument#*=}" ;; esac
done
[ -n "$hosts" ] || hosts="$RCLONE_CONFIG_ENV_KNOWN_HOSTS_FILE"
line=$(cat "$hosts") || exit 1
printf '[{"Path":"%s","Size":1,"IsDir":false}]\n' "$line"
)";

// The copy engine for a run whose temporary folders go in the scene's folder.
void plant_copy_engine(Scene& scene) {
    const fs::path program = scene.files / "cache/harbrix/rclone/1.75.2/rclone";
    fs::create_directories(program.parent_path());
    write_file(program, kScriptEngine);
    ::chmod(program.c_str(), 0700);
}

// The kinds that make their file new only once the answer is in: nothing is held for them
// before the request, and a share full by then leaves nothing of them.
const std::array<SaveKind, kAllKinds - kKinds>& more_kinds() {
    static const std::array<SaveKind, kAllKinds - kKinds> all = {{
        responsibility_matrix("new_document", kNewDocument, false),
        {
            .name = "billing_download",
            .credential = false,
            .target = "invoice.pdf",
            .plant = [](Scene&) {},
            .expect =
                [](Scene& scene, bool) {
                    scene.api.expect("POST", "/api/v1/c/acme/billing/invoices/inv-1/download")
                        .match([&scene](const RecordedRequest&) {
                            scene.request_arrived();
                            return true;
                        })
                        .respond_json(201, kInvoiceGrant);
                    scene.api.expect("GET", "/api/v1/c/acme/billing/documents/g1")
                        .respond(200, invoice(scene), {{"Content-Type", "application/pdf"}})
                        .up_to(1);
                },
            .line =
                [](const Scene& scene) {
                    return args(scene.api, {"billing", "client", "invoice", "download", "--uuid", "inv-1", "--out",
                                            scene.at("invoice.pdf")});
                },
            .whole =
                [](const Scene& scene, const RunResult& run, const auto& left) {
                    EXPECT_EQ(run.out, "Wrote " + std::to_string(invoice(scene).size()) +
                                           " bytes to " + scene.at("invoice.pdf") + ".\n");
                    EXPECT_EQ(names_of(left), std::vector<std::string>{"invoice.pdf"});
                    if (const Left* file = find(left, "invoice.pdf")) {
                        EXPECT_EQ(file->bytes, invoice(scene));
                        EXPECT_EQ(file->mode, document_mode(scene));
                    }
                },
            .refused = {},
            .left_as_by_redirection =
                [](const Scene& scene, const RunResult& run, const auto& left, bool) {
                    // With no descriptor left, the file is not even made.
                    if (has(scene.way, SaveSeam::NoDescriptorsAfterRequest)) {
                        EXPECT_EQ(run.err, "harbrix: " + scene.at("invoice.pdf") +
                                               " could not be created: Too many open files (os error 24)\n");
                    } else {
                        EXPECT_TRUE(run.err.starts_with("harbrix: the document could not be written to " +
                                                        scene.at("invoice.pdf") + ": "))
                            << run.err;
                    }
                    // A file moved away at its close is said to be no longer at its path.
                    if (moves_new_files(scene.way)) {
                        EXPECT_TRUE(run.err.ends_with("; " + moved_away_words(scene.at("invoice.pdf")) + "\n"))
                            << run.err;
                    }
                    EXPECT_EQ(names_of(left), std::vector<std::string>{});
                },
        },
        {
            .name = "replace",
            .credential = false,
            .target = "harbrix-dev.json",
            .plant = [](Scene& scene) { plant_dev_copy(scene); },
            .expect =
                [](Scene& scene, bool) {
                    scene.api.expect("POST", "/docker/search-replace")
                        .match([&scene](const RecordedRequest&) {
                            scene.request_arrived();
                            return true;
                        })
                        .respond(200, "");
                },
            .line =
                [](const Scene& scene) {
                    return std::vector<std::string>{"dev", "start", scene.folder.string()};
                },
            .whole =
                [](const Scene&, const RunResult& run, const auto& left) {
                    EXPECT_TRUE(run.out.starts_with("Running. https://shop.example now reads http://localhost:8080.\n"))
                        << run.out;
                    EXPECT_EQ(names_of(left), std::vector<std::string>{"harbrix-dev.json"});
                    if (const Left* manifest = find(left, "harbrix-dev.json")) {
                        EXPECT_EQ(manifest->bytes, dev_manifest(true));
                        EXPECT_EQ(manifest->mode, 0600u);
                    }
                },
            .refused = {},
            .left_as_by_redirection =
                [](const Scene& scene, const RunResult& run, auto left, bool) {
                    // A folder hiding that it lets no name go (marked append-only behind a share,
                    // or a share refusing every rename and removal) keeps the probe that asked
                    // it, in place of the temporary that would hold the new bytes, and the
                    // failure names it.
                    const bool hidden = fuse_share(scene.way) &&
                                        (scene.way.mark == Mark::AppendOnlyFolder ||
                                         share_takes(scene.way, "--no-removals"));
                    std::string kept;
                    for (const auto& [name, file] : left) {
                        if (probe(name) && file.bytes == "\n") {
                            kept += " The folder lets no name go, so the file " + scene.at(name) +
                                    " made to ask it stays there.";
                        }
                    }
                    EXPECT_EQ(run.err.substr(run.err.rfind("harbrix: ")),
                              "harbrix: " + scene.at("harbrix-dev.json") + " could not be written." + kept + "\n");
                    EXPECT_EQ(std::erase_if(left, [](const auto& named) {
                                  return probe(named.first) && named.second.bytes == "\n";
                              }),
                              hidden ? 1u : 0u);
                    EXPECT_EQ(names_of(left), std::vector<std::string>{"harbrix-dev.json"});
                    if (const Left* manifest = find(left, "harbrix-dev.json")) {
                        EXPECT_EQ(manifest->bytes, dev_manifest(false));
                    }
                },
            .asks_the_folder = true,
        },
        {
            .name = "known_hosts_file",
            .credential = false,
            .target = "known_hosts",
            .plant = [](Scene& scene) { plant_copy_engine(scene); },
            .expect =
                [](Scene& scene, bool) {
                    scene.api.expect("GET", "/api/v1/c/acme/hosting/environments/env-1/access")
                        .match([&scene](const RecordedRequest&) {
                            scene.request_arrived();
                            return true;
                        })
                        .respond_json(200, access_answer());
                },
            .line =
                [](const Scene& scene) {
                    return args(scene.api, {"files", "ls", "--environment", "env-1", "--user", "deploy"});
                },
            .whole =
                [](const Scene& scene, const RunResult& run, const auto& left) {
                    // The engine lists the one line the file held.
                    EXPECT_EQ(run.out, "  file  1  [127.0.0.1]:2222 " + std::string(kHostKey) + "\n") << run.err;
                    const bool removals_refused =
                        std::find(scene.way.refusals.begin(), scene.way.refusals.end(), "--no-removals") !=
                        scene.way.refusals.end();
                    if (scene.way.mark != Mark::AppendOnlyFolder && !removals_refused) {
                        EXPECT_EQ(names_of(left), std::vector<std::string>{});
                        EXPECT_EQ(run.err, "");
                        return;
                    }
                    // A folder that lets no name go keeps the temporary folder, which a note
                    // names: emptied where the folder is marked append-only (the host key gone),
                    // whole where the share removes nothing.
                    ASSERT_EQ(left.size(), 1u);
                    EXPECT_TRUE(left.front().first.starts_with("harbrix-hostkey-")) << left.front().first;
                    EXPECT_EQ(fs::is_empty(scene.folder / left.front().first), !removals_refused);
                    EXPECT_TRUE(std::regex_match(
                        run.err, std::regex("harbrix: note: the temporary folder " +
                                            pattern_of(scene.at(left.front().first)) +
                                            " of the environment's host key could not be removed \\([^)]+\\), "
                                            "so it stays there\n")))
                        << run.err;
                },
            .refused = {},
            .left_as_by_redirection =
                [](const Scene& scene, const RunResult& run, const auto& left, bool) {
                    // With no descriptor left, the copy engine the file is for cannot even be
                    // opened (nor run), which the command tells as its own outcome.
                    if (has(scene.way, SaveSeam::NoDescriptorsAfterRequest)) {
                        EXPECT_EQ(run.err, "");
                        EXPECT_EQ(
                            run.out,
                            "The copy engine at " +
                                (scene.files / "cache/harbrix/rclone/1.75.2/rclone").string() +
                                " cannot be read: Too many open files.\n");
                    } else {
                        EXPECT_TRUE(
                            run.err.starts_with("harbrix: The environment's host key could not be "
                                                "written for the copy engine: "))
                            << run.err;
                        EXPECT_EQ(run.out, "");
                    }
                    EXPECT_EQ(names_of(left), std::vector<std::string>{});
                },
        },
        into_an_existing_file("into_a_file_with_an_attribute", Into::Attribute),
        into_an_existing_file("into_a_file_through_a_link", Into::Link),
    }};
    return all;
}


// The mark of a way, on its file or folder for the life of the object and taken off again
// however the cell ends, so that the scratch folder can go; why not, where none can be set.
class HeldMark {
public:
    HeldMark(const Scene& scene, const SaveKind& kind) {
        if (scene.way.mark == Mark::None) return;
        const bool folder = scene.way.mark == Mark::AppendOnlyFolder;
        const fs::path path = folder ? scene.folder : scene.folder / kind.target;
        // A new file's path has nothing there to mark.
        if (fs::exists(path)) mark_.emplace(path, folder ? FS_APPEND_FL : FS_IMMUTABLE_FL);
    }
    [[nodiscard]] std::optional<std::string> problem() const { return mark_ ? mark_->refused() : std::nullopt; }

private:
    std::optional<InodeMark> mark_;
};

const SaveKind& kind_of(Kind which) { return which < kKinds ? kinds().at(which) : more_kinds().at(which - kKinds); }

// Lays out the scene of the kind of save `which`, notes what the folder holds, and gives the
// options of its run (the seams of its way left to the caller).
RunOptions set_up(Scene& scene, Kind which, bool answered) {
    const SaveKind& kind = kind_of(which);
    kind.plant(scene);
    for (const auto& entry : fs::directory_iterator(scene.folder)) {
        scene.before.emplace_back(entry.path().filename().string(), read_file(entry.path()));
    }
    kind.expect(scene, answered);

    RunOptions options;
    const fs::path config = scene.scratch.path() / "config";
    options.config_home = kind.credential ? scene.folder.string() : config.string();
    if (!kind.credential) {
        fs::create_directories(config);
        fs::permissions(config, fs::perms::owner_all);
    }
    if (which == Login || which == GrownLogin) options.env.emplace_back("BROWSER", (scene.files / "browser").string());
    if (which == Replace) {
        options.env.emplace_back("PATH", (scene.files / "bin").string() + ":/usr/bin:/bin");
        options.env.emplace_back("FAKE_API", scene.api.base_url());
    }
    if (which == KnownHosts) {
        const std::string sha = sha256_hex(read_file(scene.files / "cache/harbrix/rclone/1.75.2/rclone"));
        options.env.emplace_back("XDG_CACHE_HOME", (scene.files / "cache").string());
        options.env.emplace_back("HARBRIX_TEST_COPY_ENGINE_PINS",
                                 "http://127.0.0.1:9/v1.75.2\nlinux-amd64 " + sha + " " + sha);
        options.env.emplace_back("TMPDIR", scene.folder.string());
    }
    return options;
}

// The lock a credential's kind of save may make beside it.
std::string lock_of(Kind which) {
    if (!kind_of(which).credential) return {};
    return which == ImpersonationStart ? "imp.lock" : "default.lock";
}


// The refusal of a move into place that a mark is sure to refuse, for the system's words
// `reason`, as a pattern; it names the probe that asked a folder hiding its marks where that
// stayed, as the cell's folder shows.
std::string move_refusal(const Scene& scene, const SaveKind& kind, const std::string& reason,
                         const std::vector<std::pair<std::string, Left>>& left) {
    std::string words = reason;
    for (const auto& [name, file] : left) {
        if (probe(name)) {
            words += "; the folder lets no name go, so the file " + scene.at(name) +
                     " made to ask it stays there (it holds no secret)";
        }
    }
    return "harbrix: credential could not be moved into place at " + pattern_of(scene.at(kind.target)) + ": " +
           pattern_of(words) + "\n";
}

// The disk of a way under a scene's folder for the run of one cell: the options that run
// harbrix on it (the way's seams for harbrix alone), and the folder as the test sees it after
// the run. A small file system has room for what the folder holds and for the largest
// credential, twice: full but for a few KiB from the start, or filled when the request arrives.
class CellDisk {
public:
    CellDisk(Scene& scene, RunOptions options) : scene_(scene) {
        auto seams = scene.way.seams.empty() && !scene.way.watched
                         ? std::vector<std::pair<std::string, std::string>>{}
                         : save_seams_environment(scene.way.seams);
        if (scene.way.watched) {
            seams.emplace_back("SAVE_SEAM_MARKS_LOG", scene.marks_log().string());
        }
        for (auto& [name, value] : seams) {
            if (name == "SAVE_SEAM_NO_DESCRIPTORS_AFTER_REQUEST") value = scene.request_gone().string();
            if (name == "SAVE_SEAM_CLOSE_QUOTA_OF" && scene.way.file_quota != 0) {
                value = std::to_string(scene.way.file_quota);
            }
            for (const auto& [asked, given] : scene.way.seam_values) {
                if (name == asked) value = given;
            }
        }
        if (scene.way.file_size_limit != 0) {
            // The limit is the run's alone: prlimit sets it and runs harbrix in its place (on
            // the way's share, once it is mounted), the seams (none so far) given to harbrix alone.
            if (scene.way.disk == Disk::RefusingShare) {
                options.launcher = refusing_share(scene.folder, scene.way.refusals);
            }
            for (std::string part : {std::string("/usr/bin/prlimit"),
                                     "--fsize=" + std::to_string(scene.way.file_size_limit),
                                     std::string("--")}) {
                options.launcher.push_back(std::move(part));
            }
            if (!seams.empty()) options.launcher.push_back("/usr/bin/env");
            for (const auto& [name, value] : seams) options.launcher.push_back(name + "=" + value);
        } else if (scene.way.disk == Disk::AsItIs) {
            options.env.insert(options.env.end(), seams.begin(), seams.end());
        } else if (scene.way.disk == Disk::FusePassThrough || scene.way.disk == Disk::RefusingShare) {
            options.launcher = scene.way.disk == Disk::FusePassThrough
                                   ? fuse_pass_through(scene.folder)
                                   : refusing_share(scene.folder, scene.way.refusals);
            if (!seams.empty()) options.launcher.push_back("/usr/bin/env");
            for (const auto& [name, value] : seams) options.launcher.push_back(name + "=" + value);
        } else {
            small_.emplace(scene.folder, 1024 * 1024);
            if (small_->refused()) return;
            if (scene.way.disk == Disk::FewKiBFree || scene.way.disk == Disk::LittleFreeFilledDuringRequest) {
                failed_ = small_->fill(kFullFolderFiller, scene.way.disk == Disk::FewKiBFree ? 8192 : 32768);
                if (failed_) return;
            }
            scene.small = &*small_;
            options = small_->inside(options, seams);
        }
        options_ = std::move(options);
    }
    ~CellDisk() { scene_.small = nullptr; }
    CellDisk(const CellDisk&) = delete;
    CellDisk& operator=(const CellDisk&) = delete;

    // Why the machine gives no such disk, for the cell to skip with.
    [[nodiscard]] std::optional<std::string> refused() const { return small_ ? small_->refused() : std::nullopt; }
    // Why the disk could not be laid out.
    [[nodiscard]] const std::optional<std::string>& failed() const { return failed_; }
    [[nodiscard]] const RunOptions& options() const { return options_; }
    [[nodiscard]] fs::path folder() const { return small_ ? small_->path_of("") : scene_.folder; }
    // Whether the run had its disk: a FUSE share that could not be mounted fails the cell.
    [[nodiscard]] bool mounted(const RunResult& run) const {
        if (!fuse_share(scene_.way) || run.status != 97) return true;
        ADD_FAILURE() << "no FUSE share could be mounted here: " << run.err;
        return false;
    }

private:
    Scene& scene_;
    std::optional<SmallFileSystem> small_;
    std::optional<std::string> failed_;
    RunOptions options_;
};

// The names made in a folder (created there, or moved there) from the object's making on, as
// inotify tells them: a name made and removed again during a run is seen too.
class NamesMade {
public:
    explicit NamesMade(const fs::path& folder) : fd_(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
        if (fd_ < 0 || ::inotify_add_watch(fd_, folder.c_str(), IN_CREATE | IN_MOVED_TO) < 0) {
            problem_ = folder.string() + " cannot be watched: " + std::strerror(errno);
        }
    }
    ~NamesMade() {
        if (fd_ >= 0) ::close(fd_);
    }
    NamesMade(const NamesMade&) = delete;
    NamesMade& operator=(const NamesMade&) = delete;

    // Every name made so far, in order; or why they cannot all be told.
    std::variant<std::vector<std::string>, std::string> names() {
        alignas(inotify_event) char buffer[65536];
        while (!problem_) {
            const ssize_t got = ::read(fd_, buffer, sizeof buffer);
            if (got < 0 && errno == EAGAIN) break;
            if (got <= 0) {
                problem_ = std::string("the watch could not be read: ") + std::strerror(errno);
            }
            for (ssize_t at = 0; at < got;) {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
                if ((event->mask & IN_Q_OVERFLOW) != 0) problem_ = "the watch lost names";
                if (event->len > 0) names_.emplace_back(event->name);
                at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            }
        }
        if (problem_) return *problem_;
        return names_;
    }

private:
    int fd_;
    std::vector<std::string> names_;
    std::optional<std::string> problem_;
};

// What a watched cell holds to, whatever its outcome: no probe was made in the folder at any
// moment of the run, and the folder's marks were read once at most. Where a share hides the
// marks, a probe may ask before the save makes its file there (`target`), never after: from
// then on its temporary or reserve asks itself.
void expect_marks_read_and_no_probe(const Scene& scene, const SaveKind& kind, NamesMade& made) {
    const std::string& target = kind.target;
    const auto names = made.names();
    if (const auto* problem = std::get_if<std::string>(&names)) {
        ADD_FAILURE() << *problem;
        return;
    }
    const bool hidden = fuse_share(scene.way);
    bool written = false;
    for (const auto& name : std::get<std::vector<std::string>>(names)) {
        written = written || written_file(target, name);
        EXPECT_FALSE(probe(name) && (!hidden || written)) << name << " was made in the folder";
    }
    if (hidden) return;
    // Read once by a save that asks the folder, and logged: a log that is not there tells of no
    // read at all; never by one that does not.
    std::ifstream log(scene.marks_log());
    EXPECT_TRUE(log.is_open() || !kind.asks_the_folder)
        << "no read of the folder's marks was logged";
    std::size_t reads = 0;
    for (std::string line; std::getline(log, line);) reads += line == scene.folder.string() ? 1 : 0;
    EXPECT_EQ(reads, kind.asks_the_folder ? 1u : 0u)
        << "the folder's marks were read " << reads << " times";
}

// One cell: the kind of save `which` on the way of `row`, held to the outcome the table gives.
void expect_cell(const Row& row, Kind which, bool* lock_open_at_request = nullptr) {
    const SaveKind& kind = kind_of(which);
    const Outcome outcome = outcome_of(row, which);

    Scene scene(row.way);
    RunOptions options = set_up(scene, which,
                                outcome != Outcome::RefusedBeforeRequest &&
                                    outcome != Outcome::RefusedLeavingTheProbe &&
                                    outcome != Outcome::RefusedNamingTheFileMade);
    const HeldMark mark(scene, kind);
    if (mark.problem()) {
        std::cout << "[  SKIPPED ] " << row.way.name << ": " << *mark.problem() << "\n";
        return;
    }
    const CellDisk disk(scene, std::move(options));
    if (disk.refused()) {
        std::cout << "[  SKIPPED ] " << row.way.name << ": " << *disk.refused() << "\n";
        return;
    }
    if (disk.failed()) {
        ADD_FAILURE() << *disk.failed();
        return;
    }
    std::optional<NamesMade> made;
    if (row.way.watched) made.emplace(disk.folder());
    const RunResult run = run_harbrix(kind.line(scene), disk.options());
    if (!disk.mounted(run)) return;
    auto left = left_in(disk.folder());
    if (made) expect_marks_read_and_no_probe(scene, kind, *made);

    switch (outcome) {
        case Outcome::Whole:
        case Outcome::WholeLeavingTheTemporary: {
            EXPECT_EQ(run.status, 0) << run.err;
            RunResult said = run;
            for (const auto& [name, file] : left) {
                if (!temporary_beside(kind.target, name) || file.bytes != "\n") continue;
                // The temporary that asked is named in a note of its own line.
                const std::string note = "harbrix: note: the export file [" + scene.at(kind.target) +
                                         "] is written; the file " + scene.at(name) +
                                         " made beside it to ask its folder whether it lets a name "
                                         "go could not be removed, so it stays there (it holds "
                                         "none of the new content)\n";
                const auto at = said.err.find(note);
                EXPECT_NE(at, std::string::npos) << run.err;
                if (at != std::string::npos) said.err.erase(at, note.size());
            }
            const auto temporaries = std::erase_if(left, [&kind](const auto& named) {
                return temporary_beside(kind.target, named.first) && named.second.bytes == "\n";
            });
            EXPECT_EQ(temporaries, outcome == Outcome::WholeLeavingTheTemporary ? 1u : 0u);
            // No other note, but the one the host key's kind names of its own folder.
            if (which != KnownHosts) {
                EXPECT_EQ(said.err.find("harbrix: note:"), std::string::npos) << run.err;
            }
            kind.whole(scene, said, left);
            break;
        }
        case Outcome::RefusedBeforeRequest:
        case Outcome::RefusedLeavingTheProbe:
        case Outcome::RefusedNamingTheFileMade: {
            EXPECT_EQ(run.status, 2) << run.err;
            // What the save made that stays (the file made at the path, empty, or a reserve of
            // room) is named after the refusal's reason, which is then as ever.
            std::string err = run.err;
            if (outcome == Outcome::RefusedNamingTheFileMade) {
                const bool existed =
                    std::any_of(scene.before.begin(), scene.before.end(),
                                [&kind](const auto& was) { return was.first == kind.target; });
                const auto stayed = [&kind, existed](const std::string& name) {
                    return reserve(name) || (!existed && name == kind.target);
                };
                std::size_t named = 0;
                for (const auto& [name, file] : left) {
                    if (!stayed(name)) continue;
                    ++named;
                    if (name == kind.target) {
                        EXPECT_EQ(file.bytes, "") << name;
                    }
                    const std::string stays =
                        (reserve(name) ? "; its reserve of room " : "; the file made at ") +
                        scene.at(name) + " could not be removed, so it stays there";
                    const auto at = err.find(stays);
                    EXPECT_NE(at, std::string::npos) << run.err;
                    if (at != std::string::npos) err.erase(at, stays.size());
                }
                EXPECT_EQ(named, 1u);
                std::erase_if(left,
                              [&stayed](const auto& named_one) { return stayed(named_one.first); });
            }
            // A sign-in that finds it after the browser round has shown the address to open.
            const bool signing_in = which == Login || which == GrownLogin;
            EXPECT_TRUE(run.out.empty() || (signing_in && run.out.starts_with("Open this URL to sign in:")))
                << run.out;
            ASSERT_NE(row.refusal, nullptr) << "the row names no refusal";
            const std::string refusal =
                row.way.mark == Mark::None && outcome != Outcome::RefusedLeavingTheProbe
                    ? kind.refused(scene, row.refusal)
                    : move_refusal(scene, kind, row.refusal, left);
            EXPECT_TRUE(std::regex_match(err, std::regex(refusal))) << run.err;
            const auto sent = paths_sent(scene.api);
            EXPECT_TRUE(sent.empty() || sent == std::vector<std::string>{"/oauth/authorize"})
                << "sent " << sent.size() << " requests, the last " << sent.back();
            std::vector<std::string> probes;
            for (const auto& [name, file] : left) {
                if (!probe(name)) continue;
                probes.push_back(name);
                EXPECT_EQ(file.bytes, "\n") << name;
                EXPECT_NE(run.err.find(scene.at(name)), std::string::npos) << run.err;
            }
            EXPECT_EQ(probes.size(), outcome == Outcome::RefusedLeavingTheProbe ? 1u : 0u);
            std::erase_if(left, [](const auto& named) { return probe(named.first); });
            expect_as_before(scene, left, lock_of(which));
            break;
        }
        case Outcome::AsRedirectionLeavesIt:
        case Outcome::OldBytesKept:
            EXPECT_EQ(run.status, 2) << run.out;
            kind.left_as_by_redirection(scene, run, left, outcome == Outcome::OldBytesKept);
            break;
        case Outcome::FailedLeavingTheTemporary: {
            EXPECT_EQ(run.status, 2) << run.out;
            // The file of the save's own that stays (its temporary, or a new file made at its
            // path) is named, after the failure's own words (as a clause, or as a sentence after
            // one that ends with a full stop), which are then as ever.
            const bool existed =
                std::any_of(scene.before.begin(), scene.before.end(),
                            [&kind](const auto& was) { return was.first == kind.target; });
            const auto stayed = [&kind, existed](const std::string& name) {
                return temporary_beside(kind.target, name) || (!existed && name == kind.target);
            };
            RunResult said = run;
            std::size_t temporaries = 0;
            for (const auto& [name, file] : left) {
                if (!stayed(name)) continue;
                ++temporaries;
                const std::string what =
                    name == kind.target ? "the file made at " : "its temporary ";
                const std::string stays =
                    what + scene.at(name) + " could not be removed, so it stays there";
                std::string sentence = stays;
                sentence.front() = static_cast<char>(std::toupper(sentence.front()));
                bool named = false;
                for (const std::string& words : {"; " + stays, " " + sentence + "."}) {
                    if (const auto at = said.err.find(words); !named && at != std::string::npos) {
                        said.err.erase(at, words.size());
                        named = true;
                    }
                }
                EXPECT_TRUE(named) << run.err;
            }
            EXPECT_EQ(temporaries, 1u);
            std::erase_if(left, [&stayed](const auto& named) { return stayed(named.first); });
            kind.left_as_by_redirection(scene, said, left, true);
            break;
        }
        case Outcome::WholeNamingTheTemporary: {
            EXPECT_EQ(run.status, 0) << run.err;
            // What the save made that stays (a credential's temporary, a reserve of room) is
            // named in a note of its own line, and the run is otherwise as a whole one.
            const auto stayed = [&kind](const std::string& name) {
                return reserve(name) || (name != kind.target && written_file(kind.target, name));
            };
            std::string words;
            for (const auto& [name, file] : left) {
                if (stayed(name) && !reserve(name)) {
                    words += "; its temporary " + scene.at(name) +
                             " could not be removed, so it stays there (it may hold a copy of the "
                             "credential)";
                }
            }
            for (const auto& [name, file] : left) {
                if (reserve(name)) {
                    words += "; its reserve of room " + scene.at(name) +
                             " could not be removed, so it stays there";
                }
            }
            EXPECT_EQ(std::count_if(left.begin(), left.end(),
                                    [&stayed](const auto& named) { return stayed(named.first); }),
                      1);
            const std::string note =
                (kind.credential ? "harbrix: note: the credential is stored at "
                                 : "harbrix: note: the factor material is saved at ") +
                scene.at(kind.target) + words + "\n";
            RunResult said = run;
            const auto at = said.err.find(note);
            EXPECT_NE(at, std::string::npos) << run.err;
            if (at != std::string::npos) said.err.erase(at, note.size());
            std::erase_if(left, [&stayed](const auto& named) { return stayed(named.first); });
            kind.whole(scene, said, left);
            break;
        }
    }
    scene.api.verify();
    if (lock_open_at_request != nullptr) *lock_open_at_request = scene.lock_open_at_request;
}

// Every way for the kind of save `which`, each a cell of its own.
void expect_every_way(Kind which) {
    // The sign-in callback's port is the machine's: a login waits its turn.
    std::optional<CallbackPortTurn> turn;
    if (which == Login || which == GrownLogin) turn.emplace();
    for (const auto* table : {&rows(), &byte_quota_rows(), &undo_rows(), &share_rows()}) {
        for (const Row& row : *table) {
            SCOPED_TRACE(row.way.name);
            expect_cell(row, which);
        }
    }
}

// What a credential's save needs after its request is open before it: the profile's lock file
// is held open while the request is out, so that a process left with no descriptor to spare
// once the answer comes (a low descriptor limit) still takes the lock, and keeps what the
// request gave.
TEST(SaveWays, TheLockFileOfACredentialIsOpenBeforeItsRequest) {
    const CallbackPortTurn turn;
    for (const Kind which : {Renewal, Login, ImpersonationStart}) {
        SCOPED_TRACE(kinds().at(which).name);
        bool lock_open = false;
        expect_cell(rows().front(), which, &lock_open);
        EXPECT_TRUE(lock_open);
    }
}

// The cell of a save whose request goes out, ended by a catchable signal while the request
// waits for its answer: the process ends by the signal, and the folder holds what it held before
// (a lock the run made aside), nothing of the save left, whatever the share holds back.
void expect_cell_ended_by_a_signal(const Row& row, Kind which) {
    Scene scene(row.way);
    const CellDisk disk(scene, set_up(scene, which, true));
    if (disk.refused()) {
        std::cout << "[  SKIPPED ] " << row.way.name << ": " << *disk.refused() << "\n";
        return;
    }
    if (disk.failed()) {
        ADD_FAILURE() << *disk.failed();
        return;
    }
    scene.signalled = scene.files / "pid";
    auto running = start_harbrix(kind_of(which).line(scene), disk.options(), *scene.signalled);
    const RunResult run = running.get();
    if (!disk.mounted(run)) return;
    EXPECT_EQ(run.status, 128 + SIGTERM) << run.err;
    expect_as_before(scene, left_in(disk.folder()), lock_of(which));
    EXPECT_FALSE(paths_sent(scene.api).empty());
    // The stubs of what would have followed the answer go unused: only a request that none
    // expected fails the cell.
    ::testing::TestPartResultArray verified;
    {
        const ::testing::ScopedFakeTestPartResultReporter reporter(
            ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &verified);
        scene.api.verify();
    }
    for (int i = 0; i < verified.size(); ++i) {
        const std::string message = verified.GetTestPartResult(i).message();
        EXPECT_EQ(message.find("unexpected request"), std::string::npos) << message;
    }
}

// The ways of a share that holds a removal back, for the kind of save `which`, each a cell of
// its own; and each way without a mark whose request goes out, ended by a signal then.
void expect_every_removal_way(Kind which) {
    std::optional<CallbackPortTurn> turn;
    if (which == Login || which == GrownLogin) turn.emplace();
    for (const Row& row : removal_rows()) {
        SCOPED_TRACE(row.way.name);
        expect_cell(row, which);
    }
    for (const auto* table : {&rows(), &removal_rows()}) {
        for (const Row& row : *table) {
            const Outcome outcome = outcome_of(row, which);
            if (row.way.mark != Mark::None || outcome == Outcome::RefusedBeforeRequest ||
                outcome == Outcome::RefusedLeavingTheProbe) {
                continue;
            }
            SCOPED_TRACE(std::string(row.way.name) + ", ended by SIGTERM during the request");
            expect_cell_ended_by_a_signal(row, which);
        }
    }
}

// Whether the way's share gives back nothing it was given (its reads, or its opens for reading).
bool gives_back_nothing_written(const Way& way) {
    return share_takes(way, "--reads-of-written") || share_takes(way, "--read-opens-of-written");
}

// Every way of both tables for a kind that makes its new file only once the answer is in, and
// each way without a mark ended by a signal during the request. The known hosts file is read by
// the copy engine through the same share, so a share that gives back nothing it was given
// shows the engine's failure, not the save's: those cells are not run for it.
void expect_every_way_of_a_late_new_file(Kind which) {
    for (const auto* table : {&rows(), &removal_rows(), &undo_rows(), &share_rows()}) {
        for (const Row& row : *table) {
            if (which == KnownHosts && gives_back_nothing_written(row.way)) continue;
            SCOPED_TRACE(row.way.name);
            expect_cell(row, which);
            if (row.way.mark != Mark::None) continue;
            SCOPED_TRACE("ended by SIGTERM during the request");
            expect_cell_ended_by_a_signal(row, which);
        }
    }
}

TEST(SaveWaysOfRemoval, ADocumentAtANewPath) { expect_every_way_of_a_late_new_file(NewDocument); }

TEST(SaveWaysOfRemoval, ABillingDownloadToANewPath) { expect_every_way_of_a_late_new_file(BillingDownload); }

TEST(SaveWaysOfRemoval, AReplaceOfTheProgramsOwnFile) { expect_every_way_of_a_late_new_file(Replace); }

TEST(SaveWaysOfRemoval, ANewPrivateFileOfItsOwnTemporaryFolder) { expect_every_way_of_a_late_new_file(KnownHosts); }

TEST(SaveWaysOfRemoval, ANewPrivateFile) { expect_every_removal_way(NewPrivateFile); }

TEST(SaveWaysOfRemoval, TheCredentialOfARenewal) { expect_every_removal_way(Renewal); }

TEST(SaveWaysOfRemoval, TheCredentialOfLogin) { expect_every_removal_way(Login); }

TEST(SaveWaysOfRemoval, TheCredentialOfImpersonationStart) { expect_every_removal_way(ImpersonationStart); }

TEST(SaveWaysOfRemoval, ADocumentWrittenIntoAnExistingFile) { expect_every_removal_way(IntoExistingFile); }

TEST(SaveWaysOfRemoval, ADocumentOverTheUsersOwnFile) { expect_every_removal_way(OwnExistingFile); }

TEST(SaveWays, ANewPrivateFile) { expect_every_way(NewPrivateFile); }

TEST(SaveWays, TheCredentialOfARenewal) { expect_every_way(Renewal); }

TEST(SaveWays, TheCredentialOfLogin) { expect_every_way(Login); }

TEST(SaveWays, TheCredentialOfImpersonationStart) { expect_every_way(ImpersonationStart); }

TEST(SaveWays, ADocumentWrittenIntoAnExistingFile) { expect_every_way(IntoExistingFile); }

// A file with an attribute is written into as one of two links is, on the shares that refuse a
// step on the way.
TEST(SaveWays, ADocumentWrittenIntoAFileWithAnAttribute) {
    for (const Row& row : share_rows()) {
        SCOPED_TRACE(row.way.name);
        expect_cell(row, AttributedFile);
    }
}

// A file the user's path reaches through a symbolic link is written into, the link followed as
// `>` follows it (a read back at the path where /proc is missing too), as one of two links is,
// on the shares that refuse a step on the way.
TEST(SaveWays, ADocumentWrittenThroughALink) {
    for (const Row& row : share_rows()) {
        SCOPED_TRACE(row.way.name);
        expect_cell(row, LinkedFile);
    }
}

TEST(SaveWays, ADocumentOverTheUsersOwnFile) { expect_every_way(OwnExistingFile); }

// A file that cannot be read back is saved by its steps and its length alone, and where it is
// neither saved nor put back, the failure says only what is known of it.
TEST(SaveWays, AFileThatCannotBeReadIsToldByWhatWasWrittenAndItsLength) {
    for (const Row& row : unreadable_rows()) {
        SCOPED_TRACE(row.way.name);
        for (const Kind which : {NewPrivateFile, IntoExistingFile, OwnExistingFile, AttributedFile,
                                 NewDocument, BillingDownload}) {
            SCOPED_TRACE(kind_of(which).name);
            expect_cell(row, which);
        }
    }
}

// A share that moves a credential's temporary away at its close (a client that leaves only
// hidden names alone): the temporary cannot be moved into place, and the credential the API gave
// is written at its name as where the move is refused.
TEST(SaveWays, ACredentialWhoseTemporaryIsMovedAwayAtItsCloseIsWrittenAtItsName) {
    const CallbackPortTurn turn;
    const Row row = {{.name = "share_moving_a_temporary_at_its_close",
                      .disk = Disk::RefusingShare,
                      .refusals = {"--moves-temporaries-at-close"}},
                     {W, W, W, W, W, W, W, W}};
    for (const Kind which : {Renewal, Login, ImpersonationStart, GrownRenewal, GrownLogin}) {
        SCOPED_TRACE(kind_of(which).name);
        expect_cell(row, which);
    }
}

TEST(SaveWays, TheCredentialOfARenewalGrownPastItsNeed) { expect_every_way(GrownRenewal); }

TEST(SaveWays, TheCredentialOfLoginGrownPastItsNeed) { expect_every_way(GrownLogin); }

// A process with no descriptor left once the request has gone out (a low limit of descriptors):
// what the save needs after the request was opened before it.
const Row& no_descriptor_after_the_request() {
    static const Row row = {{"no_descriptor_left_after_the_request", {S::NoDescriptorsAfterRequest}},
                            {W, W, W, W, O, O, W, W}};
    return row;
}

void expect_no_descriptor_after_the_request(Kind which) {
    std::optional<CallbackPortTurn> turn;
    if (which == Login || which == GrownLogin) turn.emplace();
    SCOPED_TRACE(no_descriptor_after_the_request().way.name);
    expect_cell(no_descriptor_after_the_request(), which);
}

TEST(SaveWaysWithoutDescriptors, ANewPrivateFile) { expect_no_descriptor_after_the_request(NewPrivateFile); }
TEST(SaveWaysWithoutDescriptors, TheCredentialOfARenewal) { expect_no_descriptor_after_the_request(Renewal); }
TEST(SaveWaysWithoutDescriptors, TheCredentialOfLogin) { expect_no_descriptor_after_the_request(Login); }
TEST(SaveWaysWithoutDescriptors, TheCredentialOfImpersonationStart) {
    expect_no_descriptor_after_the_request(ImpersonationStart);
}
TEST(SaveWaysWithoutDescriptors, ADocumentWrittenIntoAnExistingFile) {
    expect_no_descriptor_after_the_request(IntoExistingFile);
}
TEST(SaveWaysWithoutDescriptors, ADocumentOverTheUsersOwnFile) { expect_no_descriptor_after_the_request(OwnExistingFile); }
TEST(SaveWaysWithoutDescriptors, TheCredentialOfARenewalGrownPastItsNeed) {
    expect_no_descriptor_after_the_request(GrownRenewal);
}
TEST(SaveWaysWithoutDescriptors, TheCredentialOfLoginGrownPastItsNeed) {
    expect_no_descriptor_after_the_request(GrownLogin);
}
TEST(SaveWaysWithoutDescriptors, ADocumentAtANewPath) { expect_no_descriptor_after_the_request(NewDocument); }
TEST(SaveWaysWithoutDescriptors, ABillingDownloadToANewPath) { expect_no_descriptor_after_the_request(BillingDownload); }
TEST(SaveWaysWithoutDescriptors, AReplaceOfTheProgramsOwnFile) {
    expect_no_descriptor_after_the_request(Replace);
}
TEST(SaveWaysWithoutDescriptors, ANewPrivateFileOfItsOwnTemporaryFolder) {
    expect_no_descriptor_after_the_request(KnownHosts);
}

}  // namespace
}  // namespace save_ways_test
}  // namespace harbrix::testing
