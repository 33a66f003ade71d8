#pragma once
// `harbrix path-redirects`: the company's ordered path redirects. The drafts are JSON documents
// named by path; the handler reads and checks them. declare_path_redirects declares its
// subcommands; the top-level table then sets its about text and settings.

#include <filesystem>
#include <variant>

#include "cli/declare.hpp"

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

using PathRedirectsCommand =
    std::variant<path_redirects::Show, path_redirects::Preview, path_redirects::Apply>;

// Holds nothing but the choice, so it declares no argument group.
struct PathRedirects {
    PathRedirectsCommand command;
};

void declare_path_redirects(Declare<PathRedirects>& command);

}  // namespace harbrix::cli
