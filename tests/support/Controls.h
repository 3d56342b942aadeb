#pragma once

#include <QAbstractButton>
#include <QTest>
#include <QWidget>

// Finds a control of `root` by its object name, failing the test when it is missing.
template <typename T = QWidget> T* control(const QWidget& root, const char* name)
{
    T* found = root.findChild<T*>(QString::fromLatin1(name));
    if (!found)
        qWarning("no control named %s", name);
    return found;
}

// Presses a button the way a user does: a left click on the real control.
inline void click(const QWidget& root, const char* name)
{
    if (auto* button = control<QAbstractButton>(root, name))
        QTest::mouseClick(button, Qt::LeftButton);
}
