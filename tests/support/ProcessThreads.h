#pragma once

// The threads this process runs now, besides those Qt keeps in its pool. A joined thread leaves the
// count a moment after its join returns, so a test waits for the count (QTRY_COMPARE).
int threadsOfThisProcess();
