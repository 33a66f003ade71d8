#pragma once
// What a save that opens its path for writing (created when missing, truncated when present)
// may find at that path, laid out in scratch folders, and what the user must find there after
// the save: one table for every such save, so that each is held to the same open.
//
//   for (const auto& c : save_target_cases()) {
//       SaveTarget target(c.kind, folder / "out.pdf", outside);
//       target.plant();
//       auto run = run_harbrix({..., "--out", target.path().string()});
//       target.expect_run(run, {.out = "Wrote ...", .bytes = bytes, .refused = "harbrix: ..."});
//   }

#include <atomic>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "support/run_harbrix.hpp"

namespace harbrix::testing {

enum class SaveTargetKind {
    NewPath,        // nothing there
    PrivateFile,    // a file of mode 0600 with longer content
    Link,           // a relative link to a file of mode 0640 in the other folder
    DanglingLink,   // a relative link to a name in the other folder that nothing holds
    Fifo,           // a FIFO that the test reads from
    Folder,         // an empty folder
    MissingParent,  // a path whose folder is not there
};

// What a run of the save must show: its standard output and the bytes saved when the kind
// saves, its failure (status 2) when it is refused.
struct SaveExpectation {
    std::string out;
    std::string bytes;
    unsigned new_mode = 0644;
    std::string refused;
};

struct SaveTargetCase {
    const char* name;
    SaveTargetKind kind;
};

// Every kind, each once.
const std::vector<SaveTargetCase>& save_target_cases();

class SaveTarget {
public:
    // `path` is what the save is told to write; `outside` is another folder of the test's, where
    // the links point.
    SaveTarget(SaveTargetKind kind, std::filesystem::path path, std::filesystem::path outside);
    ~SaveTarget();
    SaveTarget(const SaveTarget&) = delete;
    SaveTarget& operator=(const SaveTarget&) = delete;

    [[nodiscard]] const std::filesystem::path& path() const { return path_; }
    // Whether the save must succeed (every kind but a folder and a missing folder).
    [[nodiscard]] bool saves() const;

    // Lays the kind out at the path; before the run, or from a fake's request during it.
    void plant();
    // The save wrote `bytes` as the open would have: into the file the path names (one made
    // new with `new_mode`, one already there keeping its mode), the link still a link, the
    // FIFO still a FIFO and its reader given every byte; no temporary left in either folder.
    void expect_saved(const std::string& bytes, unsigned new_mode);
    // The save was refused: a folder still there and empty, a missing folder still missing
    // (when the folder around them is still there at all), no temporary left in either folder.
    void expect_refused();
    // The run and what it left, as the kind wants them (one of the two above).
    void expect_run(const RunResult& run, const SaveExpectation& expected);

private:
    void stop_reader();
    void expect_no_temporaries() const;

    SaveTargetKind kind_;
    std::filesystem::path path_;
    std::filesystem::path outside_;
    std::thread reader_;
    std::atomic<bool> stop_{false};
    std::string received_;
};

// The names in `folder` that are a save's temporary (`<name>.tmp.<pid>.<hex>`).
std::vector<std::string> temporaries_in(const std::filesystem::path& folder);

}  // namespace harbrix::testing
