#pragma once
#include <QWidget>
class frmCadenzo : public QWidget {
    Q_OBJECT
};
