#pragma once

#include <string>

namespace zavav {

// The lock beside a database ("FILE.lock") that keeps a second server off it. The
// system lets go of it when the process ends in any way, SIGKILL included; readers
// of the database never take it.
class LockFile {
  public:
    LockFile() = default;
    ~LockFile();
    LockFile(const LockFile&) = delete;
    LockFile& operator=(const LockFile&) = delete;

    // Takes the lock of `databasePath`; returns an empty string, or why not in one line.
    std::string Take(const std::string& databasePath);

  private:
    int m_fd = -1;
};

}  // namespace zavav
