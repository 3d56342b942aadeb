#include "frmCadenzo.h"
