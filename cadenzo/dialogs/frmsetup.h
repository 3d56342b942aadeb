#pragma once
#include <QDialog>
class frmsetup : public QDialog {
    Q_OBJECT
};
