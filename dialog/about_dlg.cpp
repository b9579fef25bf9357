/*
 * Lays out the About box as constant tables, which the constructor in the header hands to CDialog;
 * the class itself adds just its link in the chain of message maps.
 */
#include "dialog/about_dlg.h"

#include "dialog/resource.h"
#include "platform/translatable.h"
#include "version.h"

namespace zavav {

namespace {

using K = ControlKind;

constexpr char kVersionLine[] = "Zavav Version " ZAVAV_VERSION_SHORT;

// The icon's row holds the function LoadMainIcon rather than a handle, so this compile-time table
// loads nothing itself.
constexpr ControlTemplate kAboutControls[] = {
    {kNoId, K::kStaticIcon, nullptr, {11, 17, 20, 20}, kVisible, LoadMainIcon},
    {kNoId, K::kStaticText, kVersionLine, {40, 10, 119, 8}, kVisible | kGroup | kNoPrefix},
    {kNoId, K::kStaticText, kCopyright, {40, 25, 119, 8}, kVisible | kGroup},
    {IDOK, K::kDefPushButton, "OK", {178, 7, 50, 14}, kVisible | kGroup | kTabStop},
};

}  // namespace

const DialogTemplate kAboutDialogTemplate = {
    ZAVAV_TRANSLATABLE("Dialog", "Zavavのﾊﾞｰｼﾞｮﾝ情報"),
    "ＭＳ Ｐゴシック",
    9,
    235,
    55,
    false,
    kAboutControls,
};

// No rows of its own: everything goes to the dialog's defaults.
const MessageMap CAboutDlg::kMessageMap = {&CDialog::kMessageMap, {}};

const MessageMap* CAboutDlg::GetMessageMap() const {
    return &kMessageMap;
}

}  // namespace zavav
