#pragma once

#include <string>
#include <string_view>

namespace zavav {

// The extension of a path's last name, lowercased and without its dot ("PNG" in
// "a/b.c/Chart.PNG" gives "png"); empty when the name has none.
std::string FileExtension(std::string_view path);

// Whether the path, links followed, is a device or FIFO: such a target takes the
// bytes as they come, whatever its name says.
bool IsDeviceOrPipe(const std::string& path);

}  // namespace zavav
