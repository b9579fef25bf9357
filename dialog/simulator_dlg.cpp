#include "dialog/simulator_dlg.h"

#include "dialog/about_dlg.h"
#include "dialog/main_template.h"
#include "dialog/page_text.h"
#include "dialog/radio_choices.h"
#include "dialog/resource.h"
#include "picture/layout.h"
#include "platform/clipboard.h"
#include "platform/icon.h"
#include "platform/paint_dc.h"
#include "platform/translation.h"
#include "platform/win_app.h"

namespace zavav {

namespace {

// What a screen reader calls the controls that have no text of their own: the
// fields by their labels, the arrows by what they do.
struct AccessibleName {
    int id;
    const char* name;
};
constexpr AccessibleName kAccessibleNames[] = {
    {IDC_PICTURE, ZAVAV_TRANSLATABLE("Dialog", "試行の表")},
    {IDC_PREV_PAGE, ZAVAV_TRANSLATABLE("Dialog", "前のページ")},
    {IDC_NEXT_PAGE, ZAVAV_TRANSLATABLE("Dialog", "次のページ")},
    {IDC_PAGE_NUMBER, ZAVAV_TRANSLATABLE("Dialog", "ページ")},
    {IDC_COMMON_COUNTS, ZAVAV_TRANSLATABLE("Dialog", "変数の出現回数")},
    {IDC_MEASURE_L_COUNTS, ZAVAV_TRANSLATABLE("Dialog", "左の観測方法")},
    {IDC_MEASURE_R_COUNTS, ZAVAV_TRANSLATABLE("Dialog", "右の観測方法")},
    {IDC_UNLIKE_COUNT, ZAVAV_TRANSLATABLE("Dialog", "異スピンの出現回数")},
    {IDC_UNLIKE_RATE, ZAVAV_TRANSLATABLE("Dialog", "異スピンの出現確率")},
};

// What the numbers of a count field are. The row of column numbers drawn above
// it is left out of a screen reader's tree; this says the same in words.
struct AccessibleDescription {
    int id;
    const char* text;
};
constexpr AccessibleDescription kColumnDescriptions[] = {
    {IDC_COMMON_COUNTS, ZAVAV_TRANSLATABLE("Dialog", "指示セット 1〜8 が出た回数、左から順に")},
    {IDC_MEASURE_L_COUNTS, ZAVAV_TRANSLATABLE("Dialog", "観測方法 1〜3 が出た回数、左から順に")},
    {IDC_MEASURE_R_COUNTS, ZAVAV_TRANSLATABLE("Dialog", "観測方法 1〜3 が出た回数、左から順に")},
};

// The keys of the system menu's items: Ctrl and a letter of the item's name.
struct MenuShortcut {
    UINT command;
    const char* key;
};
constexpr MenuShortcut kMenuShortcuts[] = {
    {IDM_ABOUTBOX, "Ctrl+I"},
    {IDM_STATISTICS, "Ctrl+T"},
    {IDM_EXPLORER, "Ctrl+E"},
    {IDM_DEVICE, "Ctrl+D"},
    {IDM_COPY_COMMAND, "Ctrl+Shift+C"},  // Ctrl+C copies a field's text
};

}  // namespace

std::string RunCommand(uint32_t seed, RunChoices choices) {
    return "zavav-cli run --seed " + std::to_string(seed) + " --model " +
           std::string(ModelName(choices.model)) + " --sets " + std::string(SetsName(choices.sets));
}

const MessageMapEntry CSimulatorDlg::kMessageEntries[] = {
    OnMessage<&CSimulatorDlg::OnSysCommand>(WM_SYSCOMMAND),
    OnMessage<&CSimulatorDlg::OnPaint>(WM_PAINT),
    OnMessage<&CSimulatorDlg::OnQueryDragIcon>(WM_QUERYDRAGICON),
    OnCommand<&CSimulatorDlg::OnRun>(IDC_RUN),
    OnCommand<&CSimulatorDlg::OnPrevPage>(IDC_PREV_PAGE),
    OnCommand<&CSimulatorDlg::OnNextPage>(IDC_NEXT_PAGE),
    OnMessage<&CSimulatorDlg::OnTimer>(WM_TIMER),
};
const MessageMap CSimulatorDlg::kMessageMap = {&CDialog::kMessageMap, kMessageEntries};

const MessageMap* CSimulatorDlg::GetMessageMap() const {
    return &kMessageMap;
}

CSimulatorDlg::CSimulatorDlg(CWnd* parent)
    : CDialog(kMainDialogTemplate, parent), m_icon(LoadMainIcon()) {}

void CSimulatorDlg::DoDataExchange(CDataExchange* dx) {
    DDX_Radio(dx, IDC_SETS_EXCLUDED, m_setChoice);
    DDX_Text(dx, IDC_PAGE_NUMBER, m_page);
    DDX_Text(dx, IDC_COMMON_COUNTS, m_run.results.commonCounts);
    DDX_Text(dx, IDC_MEASURE_L_COUNTS, m_run.results.measureLCounts);
    DDX_Text(dx, IDC_MEASURE_R_COUNTS, m_run.results.measureRCounts);
    DDX_Text(dx, IDC_UNLIKE_COUNT, m_run.results.unlikeCount);
    DDX_Text(dx, IDC_UNLIKE_RATE, m_run.results.unlikeRate);
    DDX_Radio(dx, IDC_MODEL_HIDDEN, m_modelChoice);
}

BOOL CSimulatorDlg::OnInitDialog() {
    CDialog::OnInitDialog();

    if (CMenu* menu = GetSystemMenu(FALSE)) {
        const char* about = LoadResourceString(IDS_ABOUTBOX);
        if (about[0] != '\0') {
            menu->AppendMenu(MF_SEPARATOR);
            menu->AppendMenu(MF_STRING, IDM_ABOUTBOX, about);
        }
        for (const ToolItem& tool : m_tools) {
            menu->AppendMenu(MF_STRING, tool.command, tool.text);
        }
        // Grayed until a run has something to reproduce.
        menu->AppendMenu(MF_STRING | MF_GRAYED, IDM_COPY_COMMAND,
                         LoadResourceString(IDS_COPY_COMMAND));
        for (const MenuShortcut& s : kMenuShortcuts) {
            menu->SetShortcut(s.command, s.key);
        }
    }
    SetIcon(m_icon, TRUE);
    SetIcon(m_icon, FALSE);
    for (const AccessibleName& a : kAccessibleNames) {
        GetDlgItem(a.id)->SetAccessibleName(DialogText(a.name));
    }
    for (const AccessibleDescription& a : kColumnDescriptions) {
        GetDlgItem(a.id)->SetAccessibleDescription(DialogText(a.text));
    }
    GetDlgItem(IDC_PICTURE)->SetAccessibleDescription(NoRunText());

    m_lastSetChoice = 0;
    m_lastModelChoice = 0;
    EnablePaging(false);
    InitGlyphs(m_glyphs);
    m_setChoice = 0;
    m_modelChoice = 0;
    SetTimer(kOptionTimer, kOptionTimerMs);
    UpdateData(FALSE);
    return TRUE;  // the focus goes to the first tab stop, the run button
}

void CSimulatorDlg::OnSysCommand(UINT id, LPARAM) {
    if ((id & 0xFFF0) == IDM_ABOUTBOX) {
        CAboutDlg about(this);
        about.DoModal();
    } else if ((id & 0xFFF0) == IDM_COPY_COMMAND) {
        if (CanCopyCommand()) {
            SetClipboardText(RunCommand(m_runSeed, m_runChoices));
        }
    } else {
        for (const ToolItem& tool : m_tools) {
            if ((id & 0xFFF0) == tool.command) {
                UpdateData(TRUE);
                tool.open(View());
                return;
            }
        }
        Default();
    }
}

void CSimulatorDlg::AddToolWindow(UINT command, const char* text, ToolOpener open) {
    m_tools.push_back({command, text, std::move(open)});
}

DialogView CSimulatorDlg::View() const {
    return {Widget(), Choices(), m_run, m_ran, m_runSeed, m_runChoices, m_page};
}

void CSimulatorDlg::OnPaint() {
    if (!IsIconic()) {
        Default();
        return;
    }
    CPaintDC dc(this);
    SendMessage(WM_ICONERASEBKGND, dc.GetSafeHdc());
    const int cxIcon = GetSystemMetrics(SM_CXICON);
    const int cyIcon = GetSystemMetrics(SM_CYICON);
    CRect rect;
    GetClientRect(&rect);
    const int x = (rect.Width() - cxIcon + 1) / 2;
    const int y = (rect.Height() - cyIcon + 1) / 2;
    dc.DrawIcon(x, y, m_icon);
}

HICON CSimulatorDlg::OnQueryDragIcon() {
    return m_icon;
}

RunChoices CSimulatorDlg::Choices() const {
    return ChoicesFromRadios(m_modelChoice, m_setChoice);
}

TablePicture CSimulatorDlg::Picture() {
    return {*GetDlgItem(IDC_PICTURE)->DrawingSurface(), m_segments, m_glyphs, m_run.table};
}

void CSimulatorDlg::EnablePaging(bool enable) {
    const BOOL state = enable ? TRUE : FALSE;
    GetDlgItem(IDC_PREV_PAGE)->EnableWindow(state);
    GetDlgItem(IDC_NEXT_PAGE)->EnableWindow(state);
}

void CSimulatorDlg::OnRun() {
    UpdateData(TRUE);
    EnablePaging(true);
    // A run shows page 0. Reset, page 0 begun, model steps with their rows,
    // statistics, flush; the fields are written after the reset and after every
    // statistic (StepDone).
    m_page = 0;
    m_ran = true;
    m_runSeed = m_seedClock();
    m_runChoices = Choices();
    RunWithPicture(m_run, m_runSeed, m_runChoices, Picture(), this);
    GetSystemMenu(FALSE)->EnableMenuItem(IDM_COPY_COMMAND,
                                         CanCopyCommand() ? MF_ENABLED : MF_GRAYED);
    DescribePage();
    for (const RunListener& listener : m_runListeners) {
        listener(View());
    }
}

void CSimulatorDlg::StepDone(RunStep step) {
    switch (step) {
        case RunStep::kResetRun:
        case RunStep::kCountUnlike:
        case RunStep::kCountCommon:
        case RunStep::kCountMeasureL:
        case RunStep::kCountMeasureR:
            UpdateData(FALSE);
            break;
        default:
            break;
    }
}

void CSimulatorDlg::ShowCurrentPage() {
    ShowPage(Picture(), m_page, Choices().model, [this] { UpdateData(FALSE); });
    DescribePage();
}

void CSimulatorDlg::DescribePage() {
    // The arrows page only through the run shown, so the choices on the screen
    // are the run's.
    GetDlgItem(IDC_PICTURE)
        ->SetAccessibleDescription(PageText(m_run.table, m_page, Choices().model));
}

void CSimulatorDlg::OnPrevPage() {
    if (StepPageBack(m_page)) {
        ShowCurrentPage();
    }
}

void CSimulatorDlg::OnNextPage() {
    if (StepPageForward(m_page)) {
        ShowCurrentPage();
    }
}

void CSimulatorDlg::OnTimer(UINT_PTR) {
    UpdateData(TRUE);
    // The last-seen values are kept as bytes and widened without sign, so "none
    // selected" (-1) differs from every value the timer can have stored.
    if (static_cast<uint32_t>(m_setChoice) != m_lastSetChoice ||
        static_cast<uint32_t>(m_modelChoice) != m_lastModelChoice) {
        m_lastSetChoice = static_cast<uint8_t>(m_setChoice);
        m_lastModelChoice = static_cast<uint8_t>(m_modelChoice);
        EnablePaging(false);
        if (Choices().model == Model::kQuantum) {
            m_run.results.commonCounts.Clear();
            UpdateData(FALSE);
        }
    }
}

}  // namespace zavav
