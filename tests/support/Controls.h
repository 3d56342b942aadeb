#pragma once

#include <QAbstractButton>
#include <QTest>
#include <QWidget>

// Finds a control of `root` by its object name. A name that finds nothing
// fails the test, so a renamed control can never let a negative test pass;
// the null that comes back then must not be used.
template <typename T = QWidget> T* control(const QWidget& root, const char* name)
{
    T* found = root.findChild<T*>(QString::fromLatin1(name));
    if (!found) {
        const QByteArray why = QByteArray("no control named ") + name +
                               " of the kind asked for in " + root.objectName().toUtf8();
        QTest::qFail(why.constData(), __FILE__, __LINE__);
    }
    return found;
}

// Presses a button the way a user does: a left click on the real control.
inline void click(const QWidget& root, const char* name)
{
    if (auto* button = control<QAbstractButton>(root, name))
        QTest::mouseClick(button, Qt::LeftButton);
}
