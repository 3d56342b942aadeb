/*
 * Holds a scan's value and file count and copies them to the bar in repaintNow(), which paints
 * synchronously. Between show() and hide(), setValue() repaints only once 50 ms have passed since
 * the last paint.
 */
#include "mainwindow/ScanProgressBar.h"

#include <QLocale>
#include <QProgressBar>
#include <algorithm>

namespace {

constexpr qint64 kRepaintEveryMs = 50;

QString filesText(int files)
{
    QLocale locale;
    locale.setNumberOptions({}); // thousands grouped, even in the C locale
    return ScanProgressBar::tr("%1 files").arg(locale.toString(files));
}

} // namespace

ScanProgressBar::ScanProgressBar(QProgressBar& bar)
    : m_bar(bar)
{
}

void ScanProgressBar::show()
{
    m_value = 0;
    m_found = 0;
    m_bar.setMinimum(0);
    m_bar.setMaximum(100);
    m_bar.setValue(0);
    m_bar.setTextVisible(true);
    m_bar.setFormat(filesText(0));
    m_bar.show();
    repaintNow();
}

void ScanProgressBar::setValue(int value)
{
    m_value = value;
    if (m_sinceRepaint.hasExpired(kRepaintEveryMs))
        repaintNow();
}

// Stored only; the text catches up at the next repaint.
void ScanProgressBar::setFound(int files)
{
    m_found = files;
}

void ScanProgressBar::hide()
{
    m_bar.setValue(std::min(m_value, m_bar.maximum()));
    m_bar.hide();
}

void ScanProgressBar::repaintNow()
{
    // QProgressBar ignores values above its maximum, so 130 is shown as 100 while value() still
    // returns 130.
    m_bar.setValue(std::min(m_value, m_bar.maximum()));
    m_bar.setFormat(filesText(m_found));
    // Paints at once without returning to the event loop, which would serve input.
    m_bar.repaint();
    m_sinceRepaint.start();
}
