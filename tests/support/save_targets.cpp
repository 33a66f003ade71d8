#include "support/save_targets.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <utility>

#include "support/test_files.hpp"

namespace harbrix::testing {
namespace save_targets {
namespace {

namespace fs = std::filesystem;

const std::string kOlder = "an older and longer file, kept until the save replaces it";

unsigned mode_of(const fs::path& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return 0;
    return info.st_mode & 07777;
}

void plant_file(const fs::path& path, unsigned mode) {
    write_file(path, kOlder);
    ::chmod(path.c_str(), mode);
}

}  // namespace
}  // namespace save_targets

const std::vector<SaveTargetCase>& save_target_cases() {
    static const std::vector<SaveTargetCase> cases = {
        {"a new path", SaveTargetKind::NewPath},
        {"an existing private file", SaveTargetKind::PrivateFile},
        {"a link to a file", SaveTargetKind::Link},
        {"a dangling link", SaveTargetKind::DanglingLink},
        {"a FIFO", SaveTargetKind::Fifo},
        {"a folder", SaveTargetKind::Folder},
        {"a path in a missing folder", SaveTargetKind::MissingParent},
    };
    return cases;
}

SaveTarget::SaveTarget(SaveTargetKind kind, std::filesystem::path path, std::filesystem::path outside)
    : kind_(kind), path_(std::move(path)), outside_(std::move(outside)) {}

SaveTarget::~SaveTarget() { stop_reader(); }

bool SaveTarget::saves() const { return kind_ != SaveTargetKind::Folder && kind_ != SaveTargetKind::MissingParent; }

void SaveTarget::plant() {
    using namespace save_targets;
    const fs::path folder = path_.parent_path();
    if (kind_ == SaveTargetKind::MissingParent) {
        fs::remove(folder);
        return;
    }
    fs::create_directories(folder);
    fs::create_directories(outside_);
    switch (kind_) {
        case SaveTargetKind::NewPath:
        case SaveTargetKind::MissingParent:
            break;
        case SaveTargetKind::PrivateFile:
            plant_file(path_, 0600);
            break;
        case SaveTargetKind::Link:
            plant_file(outside_ / "linked", 0640);
            fs::create_symlink(fs::relative(outside_ / "linked", folder), path_);
            break;
        case SaveTargetKind::DanglingLink:
            fs::create_symlink(fs::relative(outside_ / "made", folder), path_);
            break;
        case SaveTargetKind::Folder:
            fs::create_directory(path_);
            break;
        case SaveTargetKind::Fifo: {
            ASSERT_EQ(::mkfifo(path_.c_str(), 0600), 0);
            // Opened without waiting for a writer, so that a save which never opens the FIFO
            // cannot leave the reader stuck: it takes what comes until told to stop, and then
            // whatever a writer that has finished left in the pipe.
            const int fd = ::open(path_.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
            ASSERT_GE(fd, 0);
            reader_ = std::thread([this, fd] {
                char buffer[4096];
                const auto drain = [&] {
                    ssize_t got = 0;
                    while ((got = ::read(fd, buffer, sizeof buffer)) > 0) {
                        received_.append(buffer, static_cast<std::size_t>(got));
                    }
                };
                while (!stop_.load()) {
                    pollfd watch{fd, POLLIN, 0};
                    if (::poll(&watch, 1, 50) <= 0) continue;
                    drain();
                    // The writer is done (only a writer that came and went sets it).
                    if ((watch.revents & POLLHUP) != 0) break;
                }
                drain();
                ::close(fd);
            });
            break;
        }
    }
}

void SaveTarget::stop_reader() {
    if (!reader_.joinable()) return;
    stop_.store(true);
    reader_.join();
}

void SaveTarget::expect_saved(const std::string& bytes, unsigned new_mode) {
    using namespace save_targets;
    switch (kind_) {
        case SaveTargetKind::NewPath:
            EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(path_)));
            EXPECT_EQ(read_file(path_), bytes);
            EXPECT_EQ(mode_of(path_), new_mode);
            break;
        case SaveTargetKind::PrivateFile:
            EXPECT_EQ(read_file(path_), bytes);
            EXPECT_EQ(mode_of(path_), 0600u);
            break;
        case SaveTargetKind::Link:
            EXPECT_TRUE(fs::is_symlink(fs::symlink_status(path_)));
            EXPECT_EQ(read_file(outside_ / "linked"), bytes);
            EXPECT_EQ(mode_of(outside_ / "linked"), 0640u);
            break;
        case SaveTargetKind::DanglingLink:
            EXPECT_TRUE(fs::is_symlink(fs::symlink_status(path_)));
            EXPECT_EQ(read_file(outside_ / "made"), bytes);
            EXPECT_EQ(mode_of(outside_ / "made"), new_mode);
            break;
        case SaveTargetKind::Fifo:
            // The writer has closed by the end of the run: all it wrote is read or in the pipe.
            stop_reader();
            EXPECT_EQ(received_, bytes);
            EXPECT_EQ(fs::symlink_status(path_).type(), fs::file_type::fifo);
            break;
        case SaveTargetKind::Folder:
        case SaveTargetKind::MissingParent:
            ADD_FAILURE() << "a save that must be refused";
            break;
    }
    expect_no_temporaries();
}

void SaveTarget::expect_refused() {
    using namespace save_targets;
    const fs::path folder = path_.parent_path();
    if (kind_ == SaveTargetKind::Folder && fs::exists(folder)) {
        EXPECT_TRUE(fs::is_directory(fs::symlink_status(path_)));
        EXPECT_TRUE(fs::is_empty(path_));
    }
    if (kind_ == SaveTargetKind::MissingParent) {
        EXPECT_FALSE(fs::exists(folder));
    }
    expect_no_temporaries();
}

void SaveTarget::expect_run(const RunResult& run, const SaveExpectation& expected) {
    if (saves()) {
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.out, expected.out);
        expect_saved(expected.bytes, expected.new_mode);
    } else {
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.err, expected.refused);
        expect_refused();
    }
}

void SaveTarget::expect_no_temporaries() const {
    for (const auto& folder : {path_.parent_path(), outside_}) {
        EXPECT_EQ(temporaries_in(folder), std::vector<std::string>{}) << folder;
    }
}

std::vector<std::string> temporaries_in(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    std::error_code missing;
    for (const auto& entry : std::filesystem::directory_iterator(folder, missing)) {
        const std::string name = entry.path().filename().string();
        if (name.find(".tmp.") != std::string::npos) names.push_back(name);
    }
    return names;
}

}  // namespace harbrix::testing
