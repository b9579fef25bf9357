#include "files/safe_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <vector>

namespace zavav {

namespace {

std::string Failure(const std::string& path, int error) {
    return "cannot write '" + path +
           "': " + (error != 0 ? std::strerror(error) : "the contents could not be written");
}

std::string Folder(const std::string& path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : path.substr(0, slash);
}

// The path with every symlink at its end followed, so that the file a link points
// to is replaced and the link stays. A dangling link gives the path it names.
bool FollowLinks(std::string& path, int& error) {
    for (int hops = 0; hops < 40; ++hops) {
        struct stat st;
        if (lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) {
            return true;
        }
        std::vector<char> target(static_cast<size_t>(st.st_size > 0 ? st.st_size : PATH_MAX) + 1);
        const ssize_t n = readlink(path.c_str(), target.data(), target.size());
        if (n < 0 || static_cast<size_t>(n) >= target.size()) {
            error = n < 0 ? errno : ENAMETOOLONG;
            return false;
        }
        const std::string next(target.data(), static_cast<size_t>(n));
        path = next.front() == '/' ? next : Folder(path) + "/" + next;
    }
    error = ELOOP;
    return false;
}

// The mode a new file gets from open(): 0666 less the umask, read without
// changing it (umask() would race with other threads).
mode_t NewFileMode() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("Umask:", 0) == 0) {
            return 0666 & ~static_cast<mode_t>(std::strtoul(line.c_str() + 6, nullptr, 8));
        }
    }
    return 0644;
}

// Runs produce on an open descriptor and closes it; returns 0 or the error.
int ProduceInto(int fd, const std::function<bool(std::FILE*)>& produce, bool sync) {
    std::FILE* file = fdopen(fd, "wb");
    if (file == nullptr) {
        const int error = errno;
        close(fd);
        return error;
    }
    errno = 0;
    bool ok = produce(file);
    int error = ok ? 0 : errno;
    if (std::fflush(file) != 0 || std::ferror(file)) {
        ok = false;
        error = error != 0 ? error : errno;
    }
    if (ok && sync && fsync(fileno(file)) != 0) {
        ok = false;
        error = errno;
    }
    if (std::fclose(file) != 0 && ok) {
        ok = false;
        error = errno;
    }
    return ok ? 0 : (error != 0 ? error : EIO);
}

}  // namespace

std::string WriteFileSafely(const std::string& path,
                            const std::function<bool(std::FILE*)>& produce) {
    std::string target = path;
    int error = 0;
    if (path.empty()) {
        return Failure(path, ENOENT);
    }
    if (!FollowLinks(target, error)) {
        return Failure(path, error);
    }
    struct stat st;
    const bool exists = stat(target.c_str(), &st) == 0;
    if (exists && S_ISDIR(st.st_mode)) {
        return Failure(path, EISDIR);
    }
    if (exists && !S_ISREG(st.st_mode)) {
        // A device or FIFO cannot be replaced by a file; it takes the bytes itself.
        const int fd = open(target.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
        if (fd < 0) {
            return Failure(path, errno);
        }
        error = ProduceInto(fd, produce, false);
        return error == 0 ? std::string() : Failure(path, error);
    }

    // Short, so that a target whose name takes all 255 bytes still has room beside it.
    std::string temporary = Folder(target) + "/.zvXXXXXX";
    const int fd = mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) {
        return Failure(path, errno);
    }
    const mode_t mode = exists ? (st.st_mode & 07777) : NewFileMode();
    if (exists && geteuid() == 0) {
        (void)!fchown(fd, st.st_uid, st.st_gid);  // as root, the owner stays too
    }
    if (fchmod(fd, mode) != 0) {
        error = errno;
        close(fd);
        unlink(temporary.c_str());
        return Failure(path, error);
    }
    error = ProduceInto(fd, produce, true);
    if (error == 0 && rename(temporary.c_str(), target.c_str()) != 0) {
        error = errno;
    }
    if (error != 0) {
        unlink(temporary.c_str());
        return Failure(path, error);
    }
    // The rename itself reaches the disk with its folder.
    const int folder = open(Folder(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        (void)fsync(folder);
        close(folder);
    }
    return {};
}

std::string WriteFileSafely(const std::string& path, std::string_view contents) {
    return WriteFileSafely(path, [contents](std::FILE* file) {
        return std::fwrite(contents.data(), 1, contents.size(), file) == contents.size();
    });
}

}  // namespace zavav
