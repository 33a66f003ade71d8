#pragma once
// The ways standard output takes no answer, each a shell line that runs "$0" "$@" into it and
// then tells the exit status on standard error as "status N": a full device, a standard output
// closed before the start, and a pipe whose reader has already gone. Run them with bash, in a
// folder of the test's own (the reader-gone way makes a fifo there).

#include <string>
#include <vector>

namespace harbrix::testing {

struct LostAnswerWay {
    std::string shell;
    // The system's words for the refused write.
    std::string words;
    // A reader gone takes a read's answer quietly; the other ways lose it.
    bool reader_gone = false;
};

inline std::vector<LostAnswerWay> lost_answer_ways() {
    // The pipe's second stage closes its end before it lets the first one start harbrix
    // through the fifo, so the write always meets a broken pipe.
    return {{"\"$0\" \"$@\" > /dev/full; echo \"status $?\" >&2", "No space left on device"},
            {"\"$0\" \"$@\" >&-; echo \"status $?\" >&2", "Bad file descriptor"},
            {"mkfifo gate; { read -r _ < gate; \"$0\" \"$@\"; } | "
             "{ exec 0<&-; echo > gate; }; echo \"status ${PIPESTATUS[0]}\" >&2",
             "Broken pipe", true}};
}

}  // namespace harbrix::testing
