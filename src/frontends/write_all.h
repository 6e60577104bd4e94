// All of a text on a descriptor, for the front ends that write their output
// with write(2) rather than stdio: again after a signal or a partial write,
// and after waiting when the descriptor was left non-blocking.
#pragma once

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <string_view>

namespace matka {

// 0 when all was written, or the error that stopped it.
inline int write_all(int fd, std::string_view text) {
    std::size_t done = 0;
    while (done < text.size()) {
        ssize_t count = ::write(fd, text.data() + done, text.size() - done);
        if (count > 0) {
            done += static_cast<std::size_t>(count);
        } else if (count < 0 && errno == EINTR) {
        } else if (count < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            pollfd writable = {fd, POLLOUT, 0};
            (void)poll(&writable, 1, -1);
        } else {
            return count < 0 ? errno : EIO;
        }
    }
    return 0;
}

}  // namespace matka
