#include "platform/icon.h"

#include <QPixmap>

#include "platform/icon_resource.h"

namespace zavav {

HICON LoadIconFromXpm(const char* const* large, const char* const* small) {
    auto* resource = new IconResource;  // lives as long as the program, as resources do
    resource->large = QPixmap(large);
    resource->icon.addPixmap(resource->large);
    resource->icon.addPixmap(QPixmap(small));
    return resource;
}

int GetSystemMetrics(int index) {
    return index == SM_CXICON || index == SM_CYICON ? 32 : 0;
}

}  // namespace zavav
