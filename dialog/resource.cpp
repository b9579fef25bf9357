/*
 * Holds the program's icon and the menu texts, looked up by id and still untranslated.
 */
#include "dialog/resource.h"

#include "platform/icon.h"
#include "platform/translatable.h"

namespace zavav {

namespace {
#include "dialog/icons/zavav-16.xpm"
#include "dialog/icons/zavav-32.xpm"
}  // namespace

// Loaded on the first call and kept, so all callers share one handle and none may destroy it.
HICON LoadMainIcon() {
    static const HICON icon = LoadIconFromXpm(zavav_icon_32, zavav_icon_16);
    return icon;
}

const char* LoadResourceString(int id) {
    switch (id) {
        case IDS_ABOUTBOX:
            return ZAVAV_TRANSLATABLE("Dialog", "Zavav のﾊﾞｰｼﾞｮﾝ情報(&A)...");
        case IDS_STATISTICS:
            return ZAVAV_TRANSLATABLE("Dialog", "統計(&S)...");
        case IDS_EXPLORER:
            return ZAVAV_TRANSLATABLE("Dialog", "探究(&E)...");
        case IDS_DEVICE:
            return ZAVAV_TRANSLATABLE("Dialog", "装置(&D)...");
        case IDS_COPY_COMMAND:
            return ZAVAV_TRANSLATABLE("Dialog", "実行のコマンドをコピー(&M)");
        // Empty rather than null, so OnInitDialog can test the first character straight away.
        default:
            return "";
    }
}

}  // namespace zavav
