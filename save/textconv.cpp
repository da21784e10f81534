#include "save/textconv.h"
