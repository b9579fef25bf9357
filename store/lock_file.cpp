#include "store/lock_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace zavav {

LockFile::~LockFile() {
    if (m_fd >= 0) {
        close(m_fd);
    }
}

std::string LockFile::Take(const std::string& databasePath) {
    const std::string path = databasePath + ".lock";
    m_fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (m_fd < 0) {
        return "cannot open the lock file " + path + ": " + std::strerror(errno);
    }
    if (flock(m_fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        close(m_fd);
        m_fd = -1;
        if (error == EWOULDBLOCK) {
            return "another zavav-server is using " + databasePath + " (its lock " + path +
                   " is held); stop that one, or give this one another --db";
        }
        return "cannot lock " + path + ": " + std::strerror(error);
    }
    return "";
}

}  // namespace zavav
