// A core unit that reaches up into the composition root: the check must refuse it.
#include "app/Screens.h"
