#pragma once

#include "devicecopy/CopyChoices.h"

#include <QtGlobal>
#include <functional>
#include <optional>

// The window's part in a copy of the list to a player or a device, as the
// commands see it: the dialog of the choices, the progress dialog, and the
// list kept from changing while the copy runs.
class DeviceCopyView {
public:
    virtual ~DeviceCopyView() = default;
    // The choices the user makes, starting from `choices`; nullopt when cancelled.
    virtual std::optional<CopyChoices> askChoices(const CopyChoices& choices) = 0;
    // Shown without totals while the songs are looked at; its Cancel calls `cancel`.
    virtual void showProgress(std::function<void()> cancel) = 0;
    virtual void setTotals(int songs, quint64 bytes) = 0;
    // `secondsLeft` is -1 while it cannot be told.
    virtual void setProgress(int songsDone, quint64 bytesDone, int secondsLeft) = 0;
    virtual void hideProgress() = 0;
    // While locked, nothing may change the list; it may still be looked at.
    virtual void setListLocked(bool locked) = 0;
};
