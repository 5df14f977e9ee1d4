// Entry points of the Vfader control module.
#include "VfaderCtrl.h"

AX_EXPORT_CONTROL_MODULE(vfader::module)
