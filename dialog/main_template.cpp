/*
 * Describes the main window as one constant table of controls, which CSimulatorDlg passes to
 * CDialog and then reaches by the ids in resource.h. Row order carries meaning. In each radio pair
 * the row with kGroup comes first and gets index 0, the other 1, and ChoicesFromRadios turns those
 * indices into the run's choices: swapping the two set rows would make index 0 admit the wrong
 * sets. The run button is the first row with both kVisible and kTabStop, so it takes the first
 * focus; a visible tab stop placed above it would take that over.
 */
#include "dialog/main_template.h"

#include "dialog/resource.h"
#include "platform/translatable.h"
#include "version.h"

namespace zavav {

namespace {

using K = ControlKind;

// Leaves out kVisible on purpose: the number fields that stay hidden use these flags as they are,
// and the shown ones add kVisible in their own rows. Putting it here would bring the hidden fields
// onto the screen. Read-only fields keep their tab stop, so the keyboard can still reach a result
// and copy it.
constexpr unsigned kEditFlags = kTabStop | kReadOnly | kBorder | kAutoScroll;
// A group runs from one row with kGroup to the row before the next, so a label with this flag also
// closes whatever group stands above it. The set buttons' group ends this way at the first label
// after the run button. The model buttons have no such label below them; the hidden "int edit03"
// row closes theirs with a kGroup of its own.
constexpr unsigned kLabel = kVisible | kGroup;

// Controls without kVisible are part of the dialog too: they are created with
// their ids but stay hidden, take no focus and have no handlers. They are OK and
// ｷｬﾝｾﾙ (ids 1 and 2, whose commands Enter and Escape give all the same), a クリア
// button, a test button, four unlabelled buttons, and five number fields with
// three labels.
constexpr ControlTemplate kMainControls[] = {
    {1, K::kDefPushButton, "OK", {585, 315, 25, 14}, kTabStop},
    {2, K::kPushButton, ZAVAV_TRANSLATABLE("Dialog", "ｷｬﾝｾﾙ"), {585, 300, 25, 14}, kTabStop},
    {IDC_PICTURE, K::kWhiteRect, nullptr, {5, 45, 575, 205}, kVisible},
    {1000, K::kPushButton, ZAVAV_TRANSLATABLE("Dialog", "クリア"), {495, 260, 35, 15}, kTabStop},
    {1002, K::kPushButton, nullptr, {615, 255, 15, 15}, kTabStop},
    {1003, K::kEdit, nullptr, {550, 265, 30, 15}, kEditFlags},
    {kNoId, K::kStaticText, "edit1 double", {550, 255, 40, 10}, kGroup},
    {1004, K::kPushButton, nullptr, {615, 275, 15, 15}, kTabStop},
    {kNoId, K::kStaticText, "int edit02 ", {530, 290, 30, 10}, kGroup},
    {1005, K::kEdit, nullptr, {530, 300, 35, 15}, kEditFlags},
    {1006, K::kPushButton, nullptr, {620, 300, 10, 15}, kTabStop},
    {1007, K::kPushButton, nullptr, {620, 320, 10, 15}, kTabStop},
    {kNoId,
     K::kGroupBox,
     ZAVAV_TRANSLATABLE("Dialog", "隠れた変数の選択"),
     {395, 260, 80, 35},
     kVisible},
    {IDC_SETS_EXCLUDED,
     K::kAutoRadioButton,
     ZAVAV_TRANSLATABLE("Dialog", "１と５を使用しない"),
     {400, 270, 65, 8},
     kVisible | kGroup},
    {IDC_SETS_ALL,
     K::kAutoRadioButton,
     ZAVAV_TRANSLATABLE("Dialog", "１と５を使用する"),
     {400, 280, 60, 10},
     kVisible},
    {1012, K::kPushButton, "test", {410, 15, 25, 10}, kTabStop},
    {1013, K::kEdit, nullptr, {220, 315, 25, 12}, kEditFlags},
    {1014, K::kEdit, nullptr, {445, 15, 25, 12}, kEditFlags},
    {IDC_RUN,
     K::kPushButton,
     ZAVAV_TRANSLATABLE("Dialog", "実行"),
     {10, 10, 35, 20},
     kVisible | kTabStop},
    {kNoId, K::kStaticText, ZAVAV_TRANSLATABLE("Dialog", "共通変数"), {585, 90, 35, 10}, kLabel},
    {kNoId, K::kStaticText, ZAVAV_TRANSLATABLE("Dialog", "測定（L）"), {585, 110, 30, 10}, kLabel},
    {kNoId, K::kStaticText, ZAVAV_TRANSLATABLE("Dialog", "測定（R）"), {585, 130, 25, 10}, kLabel},
    {kNoId, K::kStaticText, ZAVAV_TRANSLATABLE("Dialog", "変数（L）"), {585, 150, 30, 10}, kLabel},
    {kNoId, K::kStaticText, ZAVAV_TRANSLATABLE("Dialog", "変数（R）"), {585, 170, 25, 8}, kLabel},
    {kNoId,
     K::kStaticText,
     ZAVAV_TRANSLATABLE("Dialog", "スピン（L）"),
     {585, 190, 30, 10},
     kLabel},
    {kNoId,
     K::kStaticText,
     ZAVAV_TRANSLATABLE("Dialog", "スピン（R）"),
     {585, 210, 35, 10},
     kLabel},
    {kNoId, K::kStaticText, ZAVAV_TRANSLATABLE("Dialog", "異スピン"), {585, 230, 25, 10}, kLabel},
    {IDC_PREV_PAGE, K::kPushButton, "<", {55, 10, 25, 15}, kVisible | kTabStop},
    {IDC_NEXT_PAGE, K::kPushButton, ">", {105, 10, 25, 15}, kVisible | kTabStop},
    {IDC_PAGE_NUMBER, K::kEdit, nullptr, {85, 10, 15, 15}, kVisible | kEditFlags | kCentred},
    {1019, K::kEdit, nullptr, {550, 330, 20, 15}, kEditFlags | kCentred},
    {kNoId,
     K::kStaticText,
     ZAVAV_TRANSLATABLE("Dialog", "変数の出現回数"),
     {10, 270, 50, 8},
     kLabel},
    {kNoId, K::kStaticText, "1    2    3    4    5    6    7    8", {65, 260, 95, 8}, kLabel},
    {IDC_COMMON_COUNTS, K::kEdit, nullptr, {65, 270, 110, 10}, kVisible | kEditFlags},
    {kNoId, K::kStaticText, ZAVAV_TRANSLATABLE("Dialog", "左の観測方法"), {10, 295, 45, 8}, kLabel},
    {kNoId, K::kStaticText, "1     2     3", {65, 285, 34, 8}, kLabel},
    {IDC_MEASURE_L_COUNTS, K::kEdit, nullptr, {65, 295, 40, 10}, kVisible | kEditFlags},
    {kNoId, K::kStaticText, ZAVAV_TRANSLATABLE("Dialog", "右の観測方法"), {10, 320, 45, 8}, kLabel},
    {kNoId, K::kStaticText, "1     2     3", {65, 310, 35, 8}, kLabel},
    {IDC_MEASURE_R_COUNTS, K::kEdit, nullptr, {65, 320, 40, 10}, kVisible | kEditFlags},
    {kNoId,
     K::kStaticText,
     ZAVAV_TRANSLATABLE("Dialog", "異スピンの出現回数"),
     {205, 260, 65, 8},
     kLabel},
    {IDC_UNLIKE_COUNT, K::kEdit, nullptr, {270, 260, 20, 10}, kVisible | kEditFlags},
    {kNoId,
     K::kStaticText,
     ZAVAV_TRANSLATABLE("Dialog", "異スピンの出現確率"),
     {205, 275, 65, 8},
     kLabel},
    {IDC_UNLIKE_RATE, K::kEdit, nullptr, {270, 275, 20, 10}, kVisible | kEditFlags},
    {kNoId,
     K::kGroupBox,
     ZAVAV_TRANSLATABLE("Dialog", "隠れた変数の使用"),
     {315, 260, 75, 35},
     kVisible},
    {IDC_MODEL_HIDDEN,
     K::kAutoRadioButton,
     ZAVAV_TRANSLATABLE("Dialog", "使用する"),
     {320, 270, 40, 8},
     kVisible | kGroup},
    {IDC_MODEL_QUANTUM,
     K::kAutoRadioButton,
     ZAVAV_TRANSLATABLE("Dialog", "使用しない"),
     {320, 280, 45, 8},
     kVisible},
    {kNoId, K::kStaticText, "int edit03", {220, 305, 30, 10}, kGroup},
};

}  // namespace

// The caption is built from adjacent string literals, joined at compile time into the title, one
// space and the version, so both macros must expand to literals; just the title is marked for
// translation. The size, 634 by 348, has to hold the hidden controls too: button 1006 reaches 620
// + 10 = 630 across, and field 1019 reaches 330 + 15 = 345 down.
const DialogTemplate kMainDialogTemplate = {
    ZAVAV_TRANSLATABLE("Dialog", "ベルの不等式シミュレータ") " " ZAVAV_VERSION_SHORT,
    "ＭＳ Ｐゴシック",
    9,
    634,
    348,
    true,
    kMainControls,
};

}  // namespace zavav
