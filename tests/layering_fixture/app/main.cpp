#include <cstdio>

#include "ui/Screen.h"
