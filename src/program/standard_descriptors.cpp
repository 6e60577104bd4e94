#include "program/standard_descriptors.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace matka {

ClosedDescriptors open_closed_standard_descriptors() {
    ClosedDescriptors closed;
    for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
        if (fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
        (fd == STDIN_FILENO ? closed.input : fd == STDOUT_FILENO ? closed.output : closed.errors) = true;
        // The lowest free number: this one, since the ones below are open.
        int opened = open("/dev/null", fd == STDIN_FILENO ? O_RDONLY : O_WRONLY);
        if (opened != fd && opened >= 0) {
            dup2(opened, fd);
            close(opened);
        }
    }
    return closed;
}

}  // namespace matka
