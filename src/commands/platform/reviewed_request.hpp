#pragma once
// The road of every operator write whose body is a reviewed request document: the description
// comes from the command line alone, the gate decides, and only a confirmed send opens the file.
// A dry run or a refusal never touches it, so an operator can check what a command would do
// before the document exists. The body sent is the parsed record written afresh (declared
// order, unknown members dropped), never the file's bytes.
//
// Included by the handler files of the platform group only: it brings in the call frame.

#include <filesystem>
#include <string>
#include <string_view>
#include <utility>

#include "api/client/frame.hpp"
#include "api/render_error.hpp"
#include "cli/inputs.hpp"
#include "core/global_options.hpp"
#include "write/gated_write.hpp"

namespace harbrix {

struct ReviewedRequestFile {
    std::string_view word;  // names the file in its three refusals
    const std::string& path;  // as typed, shown unchanged in those refusals
};

// `parse` reads the document (text to Result<Request>); `segments` gives the operation's path
// values once the file has parsed (a Result, so a check that belongs after the file, such as
// the company option, can still refuse before anything is sent); `phrase` names the call in
// its API failures; `print` prints the WriteOutcome of the answer.
template <class Op, class Parse, class Segments, class Print>
Status run_reviewed_request_write(platform::Context& context, const GlobalOptions& globals,
                                  const ApiClient& client, Text description,
                                  ReviewedRequestFile file, Parse&& parse, Segments&& segments,
                                  const Text& phrase, Print&& print) {
    return run_gated_write(
        context, globals, std::move(description),
        [&]() -> Result<typename Op::Answer> {
            HARBRIX_TRY(auto request, cli::read_typed_request_file(file.word, std::filesystem::path(file.path), parse,
                                                                   platform::Links::Follow));
            HARBRIX_TRY(typename Op::PathArgs path, segments());
            auto answer = client::call<Op>(client, path, {}, &request);
            if (!answer) return render_api_error(answer.error(), phrase);
            return std::move(*answer);
        },
        std::forward<Print>(print));
}

}  // namespace harbrix
