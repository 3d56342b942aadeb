#pragma once

#include "commands/ScanProgress.h"

#include <QCoreApplication>
#include <QElapsedTimer>

class QProgressBar;

// AXProgress1 during a scan: keeps the scan's own value, shows it capped at the
// maximum with the number of files found so far, and repaints itself now and
// then while the scan holds the event loop, so the window serves no input.
class ScanProgressBar : public ScanProgress {
    Q_DECLARE_TR_FUNCTIONS(ScanProgressBar)

public:
    explicit ScanProgressBar(QProgressBar& bar);

    void show() override;
    int value() const override { return m_value; }
    void setValue(int value) override;
    void setFound(int files) override;
    void hide() override;

private:
    void repaintNow();

    QProgressBar& m_bar;
    int m_value = 0;
    int m_found = 0;
    QElapsedTimer m_sinceRepaint;
};
