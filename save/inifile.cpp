#include "save/inifile.h"
