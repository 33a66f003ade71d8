#pragma once
// `harbrix reference`: the Markdown command reference, from the command tree and the carried
// operation table.

#include <string>

#include "cli/model.hpp"
#include "cli/tree/reference.hpp"
#include "core/global_options.hpp"
#include "core/result.hpp"
#include "platform/io.hpp"
#include "reference/operation_map.hpp"

namespace harbrix {

// The whole document for the tree under `root` and the rows of the operation table.
std::string render_reference_document(const cli::Command& root,
                                      const std::vector<command_map::OperationMapRow>& rows);

Status run_reference(platform::Context& context, const GlobalOptions& globals,
                     const cli::Reference& args);

}  // namespace harbrix
