/*
 * Keeps a pointer to the application object and runs the program around it: the constructor
 * registers the object and AfxWinMain looks it up, so it must exist before AfxWinMain is called,
 * which otherwise returns 1.
 */
#include "platform/win_app.h"

#include <QApplication>

#include "platform/translation.h"

namespace zavav {

namespace {
CWinApp* g_app = nullptr;
}

CWinApp::CWinApp() {
    g_app = this;
}

CWinApp::~CWinApp() {
    if (g_app == this) {
        g_app = nullptr;
    }
}

void CWinApp::OnHelp() {
    ++m_helpRequests;
    WinHelp();
}

CWinApp* AfxGetApp() {
    return g_app;
}

int AfxWinMain(int argc, char** argv) {
    QApplication application(argc, argv);
    InstallTranslation();  // the language was chosen before the application started
    CWinApp* app = AfxGetApp();
    if (app == nullptr) {
        return 1;
    }
    if (app->InitInstance()) {
        QApplication::exec();
    }
    // Cleared while the QApplication still exists; the application object itself outlives this
    // function's toolkit.
    app->m_pMainWnd = nullptr;
    return 0;
}

}  // namespace zavav
