#include "dialog/simulator_dlg.h"

#include "app/about_dlg.h"
#include "app/resource.h"
#include "dialog/main_template.h"
#include "dialog/resource.h"
#include "labwindow/stats_window.h"
#include "picture/layout.h"
#include "platform/icon.h"
#include "platform/paint_dc.h"

namespace zavav {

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
    : CDialog(kMainDialogTemplate, parent), m_hIcon(LoadMainIcon()) {}

void CSimulatorDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Radio(pDX, IDC_SETS_EXCLUDED, m_setChoice);
    DDX_Text(pDX, IDC_PAGE_NUMBER, m_run.m_pageNumber);
    DDX_Text(pDX, IDC_COMMON_COUNTS, m_run.m_results.m_commonCounts);
    DDX_Text(pDX, IDC_MEASURE_L_COUNTS, m_run.m_results.m_measureLCounts);
    DDX_Text(pDX, IDC_MEASURE_R_COUNTS, m_run.m_results.m_measureRCounts);
    DDX_Text(pDX, IDC_UNLIKE_COUNT, m_run.m_results.m_unlikeCount);
    DDX_Text(pDX, IDC_UNLIKE_RATE, m_run.m_results.m_unlikeRate);
    DDX_Radio(pDX, IDC_MODEL_HIDDEN, m_modelChoice);
}

BOOL CSimulatorDlg::OnInitDialog() {
    CDialog::OnInitDialog();

    if (CMenu* menu = GetSystemMenu(FALSE)) {
        const char* about = LoadResourceString(IDS_ABOUTBOX);
        if (about[0] != '\0') {
            menu->AppendMenu(MF_SEPARATOR);
            menu->AppendMenu(MF_STRING, IDM_ABOUTBOX, about);
        }
        menu->AppendMenu(MF_STRING, IDM_STATISTICS, LoadResourceString(IDS_STATISTICS));
    }
    SetIcon(m_hIcon, TRUE);
    SetIcon(m_hIcon, FALSE);

    m_lastSetChoice = 0;
    m_lastModelChoice = 0;
    EnablePaging(FALSE);
    InitGlyphs(m_glyphs);
    m_setChoice = 0;
    m_modelChoice = 0;
    SetTimer(kOptionTimer, kOptionTimerMs);
    UpdateData(FALSE);
    return TRUE;  // the focus goes to the first tab stop, the run button
}

void CSimulatorDlg::OnSysCommand(UINT id, LPARAM param) {
    (void)param;
    if ((id & 0xFFF0) == IDM_ABOUTBOX) {
        CAboutDlg about(this);
        about.DoModal();
    } else if ((id & 0xFFF0) == IDM_STATISTICS) {
        OnStatistics();
    } else {
        Default();
    }
}

StatsWindow* CSimulatorDlg::StatisticsWindow() const {
    return m_statsWindow;
}

void CSimulatorDlg::OnStatistics() {
    UpdateData(TRUE);
    // A window of the dialog's own: Qt deletes it with the dialog, and the dialog's
    // modal loop does not block it.
    if (m_statsWindow == nullptr) {
        m_statsWindow = new StatsWindow(Widget(), Widget()->font());
    }
    m_statsWindow->ShowWithChoices({m_modelChoice, m_setChoice});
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
    dc.DrawIcon(x, y, m_hIcon);
}

HICON CSimulatorDlg::OnQueryDragIcon() {
    return m_hIcon;
}

PictureParts CSimulatorDlg::Parts() {
    return {*GetDlgItem(IDC_PICTURE)->DrawingSurface(), m_segments, m_glyphs, m_run.m_table};
}

void CSimulatorDlg::EnablePaging(BOOL enable) {
    GetDlgItem(IDC_PREV_PAGE)->EnableWindow(enable);
    GetDlgItem(IDC_NEXT_PAGE)->EnableWindow(enable);
}

void CSimulatorDlg::OnRun() {
    UpdateData(TRUE);
    EnablePaging(TRUE);
    // Reset, page 0 begun, model steps with their rows, statistics, flush; the
    // fields are written after the reset and after every statistic (StepDone).
    RunWithPicture(m_run, m_seedClock(), {m_modelChoice, m_setChoice}, Parts(), this);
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
    ShowPage(Parts(), m_run.m_page, m_modelChoice, [this] { UpdateData(FALSE); });
}

void CSimulatorDlg::OnPrevPage() {
    if (StepPageBack(m_run.m_page, m_run.m_pageNumber)) {
        ShowCurrentPage();
    }
}

void CSimulatorDlg::OnNextPage() {
    if (StepPageForward(m_run.m_page, m_run.m_pageNumber)) {
        ShowCurrentPage();
    }
}

void CSimulatorDlg::OnTimer(UINT_PTR id) {
    (void)id;
    UpdateData(TRUE);
    // The last-seen values are kept as bytes and widened without sign, so "none
    // selected" (-1) differs from every value the timer can have stored.
    if (static_cast<uint32_t>(m_setChoice) != m_lastSetChoice ||
        static_cast<uint32_t>(m_modelChoice) != m_lastModelChoice) {
        m_lastSetChoice = static_cast<uint8_t>(m_setChoice);
        m_lastModelChoice = static_cast<uint8_t>(m_modelChoice);
        EnablePaging(FALSE);
        if (m_modelChoice == kModelQuantum) {
            m_run.m_results.m_commonCounts.Clear();
            UpdateData(FALSE);
        }
    }
    Default();
}

}  // namespace zavav
