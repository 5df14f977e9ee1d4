#include "CVxDATA.h"

void CVxDATA::InitData()
{
}
