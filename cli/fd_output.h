#pragma once

#include <array>
#include <streambuf>

namespace zavav {

// An output buffer over a file descriptor that remembers why a write failed, so
// that a failure on standard output can be reported with the system's reason
// ("No space left on device") rather than pass for success.
class FdOutputBuffer : public std::streambuf {
  public:
    explicit FdOutputBuffer(int fd);
    ~FdOutputBuffer() override;

    // The errno of the first failed write, 0 while every write succeeded.
    int Error() const { return m_error; }

    // Whether the descriptor takes writes at all, found without writing: a closed one,
    // or one open only for reading, fails now, as its first write would; the reason is
    // kept for Error(). A full disk or a reader that leaves shows only when written to.
    bool Writable();

  protected:
    int_type overflow(int_type c) override;
    int sync() override;

  private:
    bool Drain();

    int m_fd;
    int m_error = 0;
    std::array<char, 8192> m_buffer;
};

}  // namespace zavav
