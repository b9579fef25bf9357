#include "cli/fd_output.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace zavav {

FdOutputBuffer::FdOutputBuffer(int fd) : m_fd(fd) {
    setp(m_buffer.data(), m_buffer.data() + m_buffer.size());
}

FdOutputBuffer::~FdOutputBuffer() {
    Drain();
}

bool FdOutputBuffer::Drain() {
    const char* next = pbase();
    while (m_error == 0 && next < pptr()) {
        const ssize_t n = write(m_fd, next, static_cast<size_t>(pptr() - next));
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            m_error = n < 0 ? errno : EIO;
            break;
        }
        next += n;
    }
    setp(m_buffer.data(), m_buffer.data() + m_buffer.size());
    return m_error == 0;
}

bool FdOutputBuffer::Writable() {
    if (m_error == 0) {
        const int flags = m_fd < 0 ? -1 : fcntl(m_fd, F_GETFL);
        if (flags == -1) {
            m_error = m_fd < 0 ? EBADF : errno;
        } else if ((flags & O_ACCMODE) == O_RDONLY) {
            m_error = EBADF;  // what write() says of such a descriptor
        }
    }
    return m_error == 0;
}

FdOutputBuffer::int_type FdOutputBuffer::overflow(int_type c) {
    if (!Drain()) {
        return traits_type::eof();
    }
    if (!traits_type::eq_int_type(c, traits_type::eof())) {
        *pptr() = traits_type::to_char_type(c);
        pbump(1);
    }
    return traits_type::not_eof(c);
}

int FdOutputBuffer::sync() {
    return Drain() ? 0 : -1;
}

}  // namespace zavav
