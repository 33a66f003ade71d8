#pragma once
// `harbrix reference`: the Markdown command reference, from the command tree and the carried
// operation table.

#include <string>

#include "cli/cli.hpp"
#include "reference/operation_map.hpp"
#include "core/result.hpp"
#include "platform/io.hpp"

namespace harbrix {

// The whole document for the tree under `root` and the rows of the operation table.
std::string render_reference_document(const cli::Command& root,
                                      const std::vector<command_map::OperationMapRow>& rows);

Status run_reference_command(platform::Context& context, const cli::Cli& cli);

}  // namespace harbrix
