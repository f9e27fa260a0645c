#include "support/RunFrontline.h"
