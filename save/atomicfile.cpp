#include "save/atomicfile.h"
