#include "common/Regex.h"
