#pragma once
#include "hero/Hero.h"
