#include "Tracking/Tracker.h"
