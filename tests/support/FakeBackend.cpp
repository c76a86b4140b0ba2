#include "support/FakeBackend.h"
