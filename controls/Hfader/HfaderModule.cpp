// Entry points of the Hfader control module.
#include "HfaderCtrl.h"

AX_EXPORT_CONTROL_MODULE(hfader::module)
