#include "frmsetup.h"
