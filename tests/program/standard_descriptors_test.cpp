/*
 * A forked child closes its standard input and error, has them reopened, and reports the result to
 * the parent only through its exit status.
 */
#include "program/standard_descriptors.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

namespace matka {
namespace {

// In a child, since it closes the test's own standard descriptors.
TEST(StandardDescriptors, ClosedOnesBecomeDevNullAndTheNextFileGetsThree) {
    pid_t pid = fork();
    if (pid == 0) {
        close(STDIN_FILENO);
        close(STDERR_FILENO);
        open_closed_standard_descriptors();
        char byte;
        // End of file gives 0, a closed descriptor -1.
        bool input_ends = read(STDIN_FILENO, &byte, 1) == 0;
        bool errors_open = write(STDERR_FILENO, "", 0) == 0;
        // open takes the lowest free number, so a gap left at 0 or 2 would show here.
        int next = open("/dev/null", O_RDONLY);
        // _exit keeps the child from running the test program's exit handlers.
        _exit(input_ends && errors_open && next > STDERR_FILENO ? 0 : 1);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace
}  // namespace matka
