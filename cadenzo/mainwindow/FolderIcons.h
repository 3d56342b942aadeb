#pragma once

#include <QIcon>

class QWidget;

// The icon of a folder row in a list: the icon theme's where it has one, else
// the list's style's. Made once for each style and icon theme.
const QIcon& folderIcon(const QWidget& list, bool open);
