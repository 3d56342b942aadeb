#pragma once

// The progress bar of the drive scan as the scan sees it. The value is the
// scan's own and may pass the maximum of 100; the bar shows it capped.
class ScanProgress {
public:
    virtual ~ScanProgress() = default;
    // Visible, minimum 0, maximum 100, value 0.
    virtual void show() = 0;
    virtual int value() const = 0;
    virtual void setValue(int value) = 0;
    // How many MP3 files the scan has found so far.
    virtual void setFound(int files) = 0;
    virtual void hide() = 0;
};
