#include "extras/logo.h"

int Logo_go() { return 0; }
