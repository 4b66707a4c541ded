#pragma once

#include "editor_ui.h"

#include <QByteArray>

#include <chrono>
#include <cstdio>

// The editor's seam for benchmarks: answers every question with "no" and
// prints errors, so that a run never waits for a dialog.
class SilentUi : public EditorUi {
public:
    void message(const QString&) override {}
    void error(const QString& text) override { std::fprintf(stderr, "error: %s\n", qPrintable(text)); }
    Answer confirm(const QString&, bool) override { return Answer::No; }
    bool executeOpen(FileDialogState&) override { return false; }
    bool executeSave(FileDialogState&) override { return false; }
    int execDialog(QDialog&) override { return 0; }
    int openWithDesktop(const std::string&) override { return 42; }
};

// Seconds since the given moment.
inline double seconds(std::chrono::steady_clock::time_point since)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// Benchmarks run headless unless a platform is chosen.
inline void useOffscreenByDefault()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
}
