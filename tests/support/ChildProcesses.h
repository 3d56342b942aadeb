#pragma once

#include <QList>

// The processes this process started that the system still lists: running, or
// ended and not yet waited for.
QList<int> childProcesses();
