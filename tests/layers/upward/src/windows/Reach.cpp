// A window that reaches into a drill: the check must refuse it.
#include "drills/shortcodes/Formjm.h"
