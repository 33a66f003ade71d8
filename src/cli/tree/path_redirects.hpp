#pragma once
// `harbrix path-redirects`: the company's ordered path redirects. The drafts are JSON documents
// named by path; the handler reads and checks them. declare_path_redirects declares its
// subcommands; the top-level table then sets its about text and settings.

#include <filesystem>

#include "cli/record_decl.hpp"

namespace harbrix::cli {
namespace path_redirects {

struct Show {};

struct Preview {
    std::filesystem::path file;
};

// Replacing the saved rules is a write.
struct Apply {
    std::filesystem::path file;
};

}  // namespace path_redirects

// Holds nothing but the choice, so it declares no argument group.
struct PathRedirects {};

void declare_path_redirects(Command& command);
extern const TopLevelCommand kPathRedirectsCommand;

}  // namespace harbrix::cli
