/*
 * Pulls in the battle floor header and only declares UIManager, whose definition isn't needed
 * here.
 */
#pragma once
#include "battle/Floor.h"
class UIManager;
