#pragma once
// Asking a tool (a package manager, the installed launcher) for one short answer: it runs with
// nothing on its standard input and error, within a time limit kept on the command's clock, in
// the folder of tools_folder.

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/io.hpp"

namespace harbrix::update {

// The folders of the command's PATH in order, split at ":", the entries that are not absolute
// skipped (an empty one or "." means the current folder).
std::vector<std::filesystem::path> search_folders(const platform::Context& context);

// The program a child is started as: `name` itself when it holds a "/", else the first
// executable regular file of that name in search_folders. Nothing when no folder holds one.
std::optional<std::filesystem::path> find_program(const platform::Context& context,
                                                  std::string_view name);

// The folder the package managers and the launcher run in: the home folder, else "/". Never
// the caller's own, whose settings files (a project's .npmrc or .yarnrc) would steer them, or
// name another program for them to run.
std::string tools_folder(const platform::Context& context);

struct ToolAnswer {
    int exit_code = 0;
    // What it wrote to its standard output, read once it ended, at most the limit asked for.
    std::string output;
};

// Runs the tool and waits for its end, checking every 20 ms; at `limit` its process group is
// killed. Nothing when it could not be started, ran out of time, ended by a signal, or its
// output could not be read.
std::optional<ToolAnswer> run_tool_within(platform::Context& context, const std::string& tool,
                                          const std::vector<std::string>& args,
                                          std::chrono::milliseconds limit, std::size_t max_bytes);

// The tool's answer within 2 seconds: its first 4096 bytes of output, trimmed of white space.
// Nothing for a non-zero exit status, output that is not UTF-8, or only white space.
std::optional<std::string> query_tool_output(platform::Context& context, const std::string& tool,
                                             const std::vector<std::string>& args);

}  // namespace harbrix::update
