// The library's process-wide state as a whole. Every variable that lives for the whole process
// (the scanners, the protocol chosen, the result file, the feedback folder, the pending I/O
// status, the console chosen, the arguments, the program's name) is put back by the one
// function here, so that a new variable is added to it once and a test that runs many checks
// in one process resets all of them. Portable C++.
#ifndef CHECKLIB_PROCESS_STATE_H_
#define CHECKLIB_PROCESS_STATE_H_

namespace checklib::detail {

// Puts every process-wide variable back as it is at process start, closing the scanners' files
// the way process exit would. Leaves the System table alone: that is the caller's to choose.
void ResetProcessState();

}  // namespace checklib::detail

#endif  // CHECKLIB_PROCESS_STATE_H_
